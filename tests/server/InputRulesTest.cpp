// Boundaries of the input checks and of the form-body parser.
#include <gtest/gtest.h>

#include "FormBody.h"
#include "InputRules.h"

namespace vpserver {
namespace {

// Feeds literal inputs to the InputRules checks and to FormBody::parse directly, with no server or
// storage behind them. A refusal comes back as false or as an empty optional, never as an error
// code, so the tests tell good from bad by that alone. The tables and loops stream the input into
// the failure message, which names the row that broke.
TEST(ServerInputRules, UserIdsAreOneToEightDigitsWithoutLeadingZero) {
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"1", 1},
        {"99999999", 99999999},
        {"123456789", std::nullopt},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"01234567", std::nullopt},
        {"-1", std::nullopt},
        {"12 3", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(InputRules::userId(text), expected) << text;
}

TEST(ServerInputRules, IntegersAreStrictDecimalsInRange) {
    const std::tuple<const char*, int64_t, int64_t, std::optional<int64_t>> cases[] = {
        {"0", 0, 10, 0},
        {"10", 0, 10, 10},
        {"11", 0, 10, std::nullopt},
        {"-1", 0, 10, std::nullopt},
        {"-5", -9, 9, -5},
        {"+5", -9, 9, std::nullopt},
        {"05", 0, 10, std::nullopt},
        {" 5", 0, 10, std::nullopt},
        {"5 ", 0, 10, std::nullopt},
        {"", 0, 10, std::nullopt},
        {"-", -9, 9, std::nullopt},
        {"9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX},
        {"9223372036854775808", INT64_MIN, INT64_MAX, std::nullopt},
        {"-9223372036854775808", INT64_MIN, INT64_MAX, INT64_MIN},
    };
    // The last rows sit on the edges of int64_t. 9223372036854775808 is one past INT64_MAX and
    // must be refused, not wrapped, yet the same digits with a minus are exactly INT64_MIN and
    // must pass.
    for (const auto& [text, lo, hi, expected] : cases) {
        EXPECT_EQ(InputRules::integer(text, lo, hi), expected) << text;
    }
}

TEST(ServerInputRules, ScoresAreFiniteDecimalsWithinTheLimit) {
    EXPECT_EQ(InputRules::number("1234", 1e15), 1234.0);
    EXPECT_EQ(InputRules::number("1234.500000", 1e15), 1234.5);
    EXPECT_EQ(InputRules::number("-3", 1e15), -3.0);
    // 2000000000000000 is well formed but twice the limit of 1e15; the other entries fail on their
    // form alone, even 1e5, whose value would fit.
    for (const char* bad : {"", "1e5", "inf", "nan", "0x10", "1.5.", "2000000000000000", "12x"}) {
        EXPECT_FALSE(InputRules::number(bad, 1e15)) << bad;
    }
}

TEST(ServerInputRules, TextCountsCodePointsAndRefusesControlsAndBrokenUtf8) {
    // Each of these kana takes three bytes in UTF-8, so 48 bytes pass a limit of 16.
    EXPECT_TRUE(InputRules::text("あいうえおかきくけこさしすせそた", 16));     // 16 code points
    EXPECT_FALSE(InputRules::text("あいうえおかきくけこさしすせそたち", 16));  // 17
    EXPECT_TRUE(InputRules::text("Zoë 🂡", 16));
    EXPECT_TRUE(InputRules::text("", 16));
    for (const char* bad :
         {"a\tb", "a\x7f", "\xc2\x85", "\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        EXPECT_FALSE(InputRules::text(bad, 16)) << bad;
    }
}

TEST(ServerInputRules, KeysMatchOnlyExactlyAndAnUnsetKeyMatchesNothing) {
    EXPECT_TRUE(InputRules::sameKey("Dv2iE9mE2hP9vP8h", "Dv2iE9mE2hP9vP8h"));
    // One character short, one too many, one differing in case: a comparison by prefix or without
    // case would let one through.
    EXPECT_FALSE(InputRules::sameKey("Dv7kQ2mX9pL4sR8", "Dv2iE9mE2hP9vP8h"));
    EXPECT_FALSE(InputRules::sameKey("Dv2iE9mE2hP9vP8ht", "Dv2iE9mE2hP9vP8h"));
    EXPECT_FALSE(InputRules::sameKey("dv7kQ2mX9pL4sR8t", "Dv2iE9mE2hP9vP8h"));
    EXPECT_FALSE(InputRules::sameKey("", ""));
}

TEST(ServerFormBody, DecodesTheGamesEncodingAndKeepsAmpersandsInsideValues) {
    // Fields are split before they are decoded, so %26 becomes part of the nickname instead of
    // starting a new field.
    auto form = FormBody::parse("appli_id=7&nickname=Taro%20%26%20Co&contry=&flag&plus=a+b&u=%c3%a9");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->get("appli_id"), "7");
    EXPECT_EQ(form->get("nickname"), "Taro & Co");
    EXPECT_EQ(form->get("contry"), "");
    EXPECT_EQ(form->get("flag"), "");
    EXPECT_EQ(form->get("plus"), "a b");
    EXPECT_EQ(form->get("u"), "\xc3\xa9");
    // A missing name differs from an empty value: "contry" and "flag" give "", this gives no
    // value.
    EXPECT_FALSE(form->get("missing"));
    EXPECT_TRUE(FormBody::parse("") && !FormBody::parse("")->has("x"));
}

TEST(ServerFormBody, RefusesBrokenBodies) {
    // A repeated name is refused outright, so neither value silently wins.
    for (const char* bad : {"a=1&a=2", "a=%", "a=%4", "a=%4g", "=1", "a=%00", "%zz=1"}) {
        EXPECT_FALSE(FormBody::parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace vpserver
