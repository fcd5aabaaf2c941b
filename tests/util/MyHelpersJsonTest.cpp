// MyHelpers JSON access: member reading with defaults on the engine tree and on picojson values,
// object paths, and copying a document into the key-value store.
#include "util/MyHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/PlatformTestSupport.h"
#include "engine/UserDefault.h"
#include "util/MyUserDefault.h"

namespace {

// The caller owns the tree, and the raw pointers the tests take from it are valid only while the
// returned pointer lives. A parse failure is reported with its text, but the test goes on with a
// null root.
std::unique_ptr<engine::Json> tree(const std::string& text) {
    auto root = engine::Json::parseUnique(text);
    EXPECT_NE(root, nullptr) << text;
    return root;
}

// picojson::parse returns its error text, and an empty text means success.
picojson::value pico(const std::string& text) {
    picojson::value v;
    const std::string error = picojson::parse(v, text);
    EXPECT_TRUE(error.empty()) << error;
    return v;
}

// One answer with every kind a server sends, and the results both readers must give.
const char* const kAnswer = R"({
    "n": 12.9, "neg": -3.7, "s": "42", "sNeg": "-8", "sJunk": "12abc", "sBlank": " 5", "sFloat": "2.5",
    "time": "01:00:30.5", "big": 1e12, "sBig": "99999999999", "b": true, "nil": null, "arr": [1], "obj": {},
    "text": "hello"
})";

// One table serves the engine tree and the picojson reader, so a rule changed in one of them alone
// fails its test.
struct IntCase {
    const char* name;
    int expected;
};
// The tests pass -1 as the default, so -1 here means that the member was refused. Numbers are cut
// toward zero (12.9 gives 12, -3.7 gives -3) and limited to the int range (1e12 gives INT_MAX).
// Text must be a whole int from first to last character: "12abc", " 5" and "2.5" are refused, and
// "99999999999" gives the default instead of being limited.
const IntCase kIntCases[] = {
    {"n", 12},        {"neg", -3},  {"s", 42}, {"sNeg", -8}, {"sJunk", -1}, {"sBlank", -1}, {"sFloat", -1},
    {"big", INT_MAX}, {"sBig", -1}, {"b", -1}, {"nil", -1},  {"arr", -1},   {"obj", -1},    {"missing", -1},
};

struct DoubleCase {
    const char* name;
    double expected;
};
// Text may hold a plain number or a time: "01:00:30.5" is 3600 + 0 + 30.5 = 3630.5 seconds.
// Booleans, null, objects and text with a leading blank or trailing letters give the default.
const DoubleCase kDoubleCases[] = {
    {"n", 12.9},    {"neg", -3.7}, {"s", 42},   {"sFloat", 2.5}, {"time", 3630.5}, {"sJunk", -1},
    {"sBlank", -1}, {"b", -1},     {"nil", -1}, {"obj", -1},     {"missing", -1},
};

TEST(MyHelpersJsonTest, EngineTreeMembersReadWithTheirRules) {
    auto root = tree(kAnswer);
    for (const IntCase& c : kIntCases) EXPECT_EQ(MyHelpers::Json_getInt(root.get(), c.name, -1), c.expected) << c.name;
    for (const DoubleCase& c : kDoubleCases)
        EXPECT_DOUBLE_EQ(MyHelpers::Json_getDouble(root.get(), c.name, -1), c.expected) << c.name;
    EXPECT_EQ(MyHelpers::Json_getString(root.get(), "text", "-"), "hello");
    EXPECT_EQ(MyHelpers::Json_getString(root.get(), "s", "-"), "42");
    // A number read as text is written out in full without an exponent, while an object gives the
    // default.
    EXPECT_EQ(MyHelpers::Json_getString(root.get(), "big", "-"), "1000000000000");
    EXPECT_EQ(MyHelpers::Json_getString(root.get(), "obj", "-"), "-");
}

TEST(MyHelpersJsonTest, PicojsonMembersReadWithTheSameRules) {
    const picojson::value v = pico(kAnswer);
    // This is a reference into v, so v must outlive it.
    const picojson::object& object = v.get<picojson::object>();
    for (const IntCase& c : kIntCases) EXPECT_EQ(MyHelpers::Json_getInt(object, c.name, -1), c.expected) << c.name;
    for (const DoubleCase& c : kDoubleCases)
        EXPECT_DOUBLE_EQ(MyHelpers::Json_getDouble(object, c.name, -1), c.expected) << c.name;
    EXPECT_EQ(MyHelpers::Json_getString(object, "text", "-"), "hello");
    EXPECT_EQ(MyHelpers::Json_getString(object, "arr", "-"), "-");
}

// Only the engine tree is tested here, because a picojson object is a map and cannot hold one name
// twice.
TEST(MyHelpersJsonTest, FirstUsableMemberOfARepeatedNameAnswers) {
    auto root = tree(R"({"ranking": "none", "ranking": 7, "ranking": 9, "score": null, "score": "1.5"})");
    // "none" cannot be read as an int, so the search goes on to 7 and stops there; the later 9 has
    // no effect.
    EXPECT_EQ(MyHelpers::Json_getInt(root.get(), "ranking", -1), 7);
    // The null is passed over in the same way, and the text "1.5" answers.
    EXPECT_DOUBLE_EQ(MyHelpers::Json_getDouble(root.get(), "score", 0), 1.5);
}

TEST(MyHelpersJsonTest, MissingOrWrongShapedInputGivesTheDefault) {
    // A null node is allowed and acts like a missing member, so callers may hand over the result
    // of a failed parse.
    EXPECT_EQ(MyHelpers::Json_getInt(nullptr, "ret", -1), -1);
    EXPECT_DOUBLE_EQ(MyHelpers::Json_getDouble(nullptr, "ret", 0.5), 0.5);
    EXPECT_EQ(MyHelpers::Json_getString(nullptr, "ret", "d"), "d");
    auto array = tree("[1, 2]");
    EXPECT_EQ(MyHelpers::Json_getInt(array.get(), "ret", -1), -1);
    auto nested = tree(R"({"myBest": {"ranks": {"ranking": 3}}})");
    EXPECT_EQ(MyHelpers::Json_getInt(nested.get(), "ranking", -1), -1);  // members are not searched below
    // To reach a deeper member the caller steps down itself and reads from the inner node.
    EXPECT_EQ(MyHelpers::Json_getInt(nested->get("myBest")->get("ranks"), "ranking", -1), 3);
}

TEST(MyHelpersJsonTest, ObjectPathsAnswerAnEmptyObjectWhenAStepIsMissing) {
    const picojson::value v = pico(R"({"user": {"User": {"id": "u1"}, "list": [1], "name": "x"}})");
    // The result is held by value here, separate from the document it was read from.
    picojson::object user = MyHelpers::picojsonGetObject(v, "user/User");
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(MyHelpers::Json_getString(user, "id", ""), "u1");
    EXPECT_EQ(MyHelpers::picojsonGetObject(v, "").size(), 1u);  // the root itself
    // The paths fail in different ways: a missing last step, an array, a string, a string below a
    // found object, a missing first step, and an empty step between two slashes.
    for (const char* path : {"user/Nobody", "user/list", "user/name", "user/User/id", "nothing/User", "user//User"})
        EXPECT_TRUE(MyHelpers::picojsonGetObject(v, path).empty()) << path;
    EXPECT_TRUE(MyHelpers::picojsonGetObject(picojson::value(3.0), "user").empty());
}

// Gives each test an empty store in its own scratch directory and counts the backup notices, which
// show how often the store was written or synchronised.
class MyHelpersStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStorePath(dir.path() + "store.sqlite");
        // The lambda holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed; the singleton could otherwise call into a dead object.
        MyUserDefault::getInstance()->setBackupNotice([this] { ++notices; });
    }
    void TearDown() override {
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStorePath("");
    }
    static MyUserDefault* store() { return MyUserDefault::getInstance(); }
    platform_test::ScratchDir dir;
    int notices = 0;
};

TEST_F(MyHelpersStoreTest, DocumentMembersAreStoredByKindAndTheStoreIsSynchronised) {
    store()->setStringForKey("keep.text", "old");
    // Storing the old text above has already raised the counter, so it starts again from 0 for the
    // document alone.
    notices = 0;
    const picojson::value doc = pico(R"({
        "flag": true, "coins": 1234.9, "neg": -2.9, "huge": 1e20, "name": "player", "list": [1, 2],
        "map": {"a": 1}, "none": null, "keep.text": "new"})");
    MyHelpers::json2MyUserDefault(doc, true);

    EXPECT_TRUE(store()->getBoolForKey("flag", false));
    EXPECT_EQ(store()->getIntegerForKey("coins", 0), 1234);  // truncated toward zero
    EXPECT_EQ(store()->getIntegerForKey("neg", 0), -2);
    // 1e20 does not fit an int and is limited to INT_MAX.
    EXPECT_EQ(store()->getIntegerForKey("huge", 0), INT_MAX);
    EXPECT_EQ(store()->getStringForKey("name", ""), "player");
    EXPECT_EQ(store()->getStringForKey("keep.text", ""), "new");
    // Arrays, objects and null are skipped without creating a key, so the default comes back.
    EXPECT_EQ(store()->getStringForKey("list", "absent"), "absent");
    EXPECT_EQ(store()->getStringForKey("map", "absent"), "absent");
    EXPECT_EQ(store()->getStringForKey("none", "absent"), "absent");
    // The six are flag, coins, neg, huge, name and keep.text; list, map and none add no notice.
    EXPECT_EQ(notices, 6 + 1);  // six values written, then the synchronisation
}

TEST_F(MyHelpersStoreTest, ADocumentThatIsNoObjectStoresNothing) {
    platform_test::LogCapture log;
    MyHelpers::json2MyUserDefault(pico("[1, 2]"), true);
    // A default-constructed picojson value is null.
    MyHelpers::json2MyUserDefault(picojson::value(), true);
    // The synchronisation is asked for in both calls, yet no notice comes: the document is refused
    // before anything is written or synchronised.
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(log.contains("not an object"));
}

}  // namespace
