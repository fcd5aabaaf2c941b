// Engine Values: conversions between kinds, nesting and copying.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(PlatformValue, ConversionsBetweenKinds) {
    // One row holds a value and what each of the four conversions must give for it.
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut toward zero, so -2.9 gives -2 and not -3. Text yields its leading number:
    // " 42abc" gives 42, "abc" gives 0. Truth does not follow that number: "abc" is true, while
    // "", "0" and "FALSE" are false. A float widens to a double slightly above 0.1 but still
    // prints as "0.1".
    const Case cases[] = {
        {Value(12), 12, 12.0, true, "12"},
        {Value(0), 0, 0.0, false, "0"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(2.5), 2, 2.5, true, "2.5"},
        {Value(-2.9), -2, -2.9, true, "-2.9"},
        {Value(0.1f), 0, static_cast<double>(0.1f), true, "0.1"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value("12"), 12, 12.0, true, "12"},
        {Value("2.9"), 2, 2.9, true, "2.9"},
        {Value(" 42abc"), 42, 42.0, true, " 42abc"},
        {Value("abc"), 0, 0.0, true, "abc"},
        {Value(""), 0, 0.0, false, ""},
        {Value("0"), 0, 0.0, false, "0"},
        {Value("FALSE"), 0, 0.0, false, "FALSE"},
        {Value(), 0, 0.0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        // Adds the value's description to a failure, since the rows share the same four checks.
        SCOPED_TRACE(c.value.getDescription());
        EXPECT_EQ(c.asInt, c.value.asInt());
        EXPECT_DOUBLE_EQ(c.asDouble, c.value.asDouble());
        EXPECT_EQ(c.asBool, c.value.asBool());
        EXPECT_EQ(c.asString, c.value.asString());
    }
}

TEST(PlatformValue, LargeNumbersSaturateOrWidenInsteadOfWrapping) {
    // Converting a double beyond the int range with a plain cast is undefined in C++, so the value
    // is clamped first: 1e12 ends at INT_MAX and -1e12 at INT_MIN. NaN has no nearest int and
    // gives 0.
    EXPECT_EQ(INT_MAX, Value(1e12).asInt());
    EXPECT_EQ(INT_MIN, Value(-1e12).asInt());
    EXPECT_EQ(0, Value(std::numeric_limits<double>::quiet_NaN()).asInt());
    EXPECT_EQ(INT_MAX, Value("99999999999").asInt());
    // The same text that saturates as an int keeps its full amount when read as 64 bits.
    EXPECT_EQ(99999999999LL, Value("99999999999").asInt64());
    // A 64-bit amount beyond int kept as a number of its own kind, not cut to 32 bits.
    Value big(static_cast<int64_t>(5000000000LL));
    EXPECT_EQ(5000000000LL, big.asInt64());
    // A 64-bit argument that fits an int becomes an ordinary INTEGER, so the kind depends on the
    // amount and not on the argument's type.
    EXPECT_EQ(Value::Type::INTEGER, Value(static_cast<int64_t>(-1)).getType());
}

TEST(PlatformValue, DoublesPrintShortestRoundTrip) {
    for (double d : {0.1, 1.0 / 3.0, 123456.789, 1e-7, 1700000000.123}) {
        // The comparison is exact, not within a tolerance: the printed text must hold enough
        // digits to parse back to the very same double, even for 1/3.
        EXPECT_EQ(d, Value(Value(d).asString()).asDouble()) << Value(d).asString();
    }
    EXPECT_EQ("0.1", Value(0.1).asString());
    // A whole number prints without a decimal point.
    EXPECT_EQ("60", Value(60.0f).asString());
}

TEST(PlatformValue, NestedContainersCopyDeeplyAndCompare) {
    ValueMap frame;
    frame["x"] = 3;
    frame["name"] = "crd_h_12";
    ValueMap root;
    root["frames"] = Value(ValueVector{Value(frame), Value(2.5)});

    Value original(root);
    Value copy = original;
    // The write goes through map, vector and map again. If any of these levels were shared between
    // the two values, the original would change too.
    copy.asValueMap()["frames"].asValueVector()[0].asValueMap()["x"] = 4;

    EXPECT_EQ(3, original.asValueMap().at("frames").asValueVector()[0].asValueMap().at("x").asInt());
    EXPECT_EQ(4, copy.asValueMap().at("frames").asValueVector()[0].asValueMap().at("x").asInt());
    EXPECT_NE(original, copy);
    // Putting the 3 back makes the values equal again, so equality compares contents and not
    // identity.
    copy.asValueMap()["frames"].asValueVector()[0].asValueMap()["x"] = 3;
    EXPECT_EQ(original, copy);
}

TEST(PlatformValue, ContainerAccessOnOtherKinds) {
    const Value number(5);
    // On a const value of another kind, the container accessors answer an empty container, so
    // reading code can go on without checking the kind first.
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());

    // Assigning an element of a value to the value itself must not read freed memory.
    Value holder(ValueVector{Value("inner")});
    holder = holder.asValueVector()[0];
    EXPECT_EQ("inner", holder.asString());

    Value moved(ValueMap{{"k", Value(1)}});
    Value target = std::move(moved);
    EXPECT_TRUE(moved.isNull());  // NOLINT(bugprone-use-after-move): a moved-from value is null
    EXPECT_EQ(1, target.asValueMap().at("k").asInt());
}
