// The JSON tree reader: member access, iteration order, kinds and malformed text.
#include <gtest/gtest.h>

#include <climits>

#include "PlatformTestSupport.h"
#include "engine/Json.h"

using engine::Json;

// Parses short JSON texts and checks how the tree answers by member name, by index, by iteration
// and as a single value, and that bad text gives null. parseUnique returns an owning pointer that
// frees the tree, while the raw pointer from parse must be handed to Json::release. Nodes reached
// through get and at are not freed separately, so the root has to outlive them.
TEST(PlatformJson, ReadsMembersOfEveryKind) {
    auto root = Json::parseUnique(R"({"ret":0,"date":"2024-05-01","time":"12:34:56.5",
        "coin":123456789012,"rate":0.25,"ok":true,"none":null,
        "list":[1,"two",{"three":3}],"nested":{"name":"\u3042"}})");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->isObject());
    // The default differs from the stored 0, so a member that was not found would show.
    EXPECT_EQ(0, root->getInt("ret", -1));
    EXPECT_EQ("2024-05-01", root->getString("date"));
    EXPECT_EQ(123456789012LL, root->getInt64("coin"));
    EXPECT_EQ(INT_MAX, root->getInt("coin"));  // saturates rather than wrapping
    EXPECT_DOUBLE_EQ(0.25, root->getDouble("rate"));
    EXPECT_TRUE(root->getBool("ok"));
    // A null member still has a node of its own, unlike an absent name, for which get returns
    // nullptr.
    EXPECT_TRUE(root->get("none")->isNull());
    EXPECT_EQ("\xe3\x81\x82", root->get("nested")->getString("name"));

    const Json* list = root->get("list");
    ASSERT_TRUE(list && list->isArray());
    ASSERT_EQ(3u, list->size());
    EXPECT_EQ(1, list->at(0)->asInt());
    EXPECT_EQ("two", list->at(1)->asString());
    EXPECT_EQ(3, list->at(2)->getInt("three"));
    // Indexes 0 to 2 are valid; one past the end gives null.
    EXPECT_EQ(nullptr, list->at(3));
}

TEST(PlatformJson, MissingOrMistypedMembersGiveDefaults) {
    auto root = Json::parseUnique(R"({"n":"12","s":5,"b":"true"})");
    ASSERT_TRUE(root);
    EXPECT_EQ(-1, root->getInt("n", -1));  // a string is not a number here
    EXPECT_EQ("dflt", root->getString("s", "dflt"));
    EXPECT_FALSE(root->getBool("b", false));
    EXPECT_EQ(7, root->getInt("absent", 7));
    EXPECT_EQ(nullptr, root->get("absent"));
    // Members of a non-object.
    auto array = Json::parseUnique("[1]");
    // get looks up names only, so "0" does not reach the first element of an array.
    EXPECT_EQ(nullptr, array->get("0"));
    // The element is the number 1, which has no members, so the result is the default 0 and not
    // the number itself.
    EXPECT_EQ(0, array->at(0)->getInt("x"));
}

TEST(PlatformJson, ObjectMembersIterateInDocumentOrderWithDuplicatesKept) {
    auto root = Json::parseUnique(R"({"z":1,"a":2,"m":3,"a":4})");
    ASSERT_TRUE(root);
    std::vector<std::string> names;
    std::vector<int> values;
    for (const Json& member : *root) {
        names.push_back(member.getName());
        values.push_back(member.asInt());
    }
    EXPECT_EQ((std::vector<std::string>{"z", "a", "m", "a"}), names);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), values);
    EXPECT_EQ(2, root->getInt("a"));  // the first of the two
}

TEST(PlatformJson, MalformedTextIsNullWithALogLine) {
    for (const std::string text :
         {"", "   ", "{", "{\"a\":}", "[1,2", "nope", "{\"a\":1} trailing", "<html>502</html>"}) {
        platform_test::LogCapture log;
        Json* tree = Json::parse(text);
        EXPECT_EQ(nullptr, tree) << text;
        EXPECT_FALSE(log.lines.empty()) << text;
        Json::release(tree);  // releasing null is harmless
    }
    // Text that is not NUL-terminated is read only up to its length.
    const char bytes[] = {'{', '"', 'a', '"', ':', '1', '}', 'X', 'X'};
    // The first 7 bytes are exactly {"a":1}. Reading on would meet the X and fail as trailing text
    // does above.
    Json* tree = Json::parse(bytes, 7);
    ASSERT_NE(nullptr, tree);
    EXPECT_EQ(1, tree->getInt("a"));
    Json::release(tree);
}

TEST(PlatformJson, ScalarRoots) {
    auto number = Json::parseUnique("-2.9");
    ASSERT_TRUE(number);
    // The fraction is cut off toward zero; rounding would give -3.
    EXPECT_EQ(-2, number->asInt());
    // Kinds are not converted into each other: a number read as a string is empty, and a string
    // read as a number is 0.
    EXPECT_EQ("", number->asString());
    auto text = Json::parseUnique("\"x\"");
    EXPECT_EQ("x", text->asString());
    EXPECT_EQ(0, text->asInt());
}
