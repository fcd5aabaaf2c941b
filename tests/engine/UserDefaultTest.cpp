// The user-default store: typed values with defaults, conversions, enumeration, persistence across
// a relaunch and across a kill, and an unreadable file.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// Each test works on its own file inside a scratch directory. The store is one shared instance
// that tests replace by destroying it or by setting another path, so the pointer kept here must be
// fetched again after either step.
class PlatformUserDefault : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before the first getInstance, so the instance opens the scratch file.
        // The assertion matters because a fatal failure in SetUp keeps the test body from running
        // on a closed store.
        path = dir.path() + "UserDefault.sqlite";
        UserDefault::setStorePath(path);
        store = UserDefault::getInstance();
        ASSERT_TRUE(store->isOpen());
    }
    // Members are destroyed after TearDown, so the store is turned away from the scratch file
    // while its directory still exists.
    void TearDown() override { UserDefault::setStorePath(""); }

    // As if the app were started again.
    UserDefault* relaunch() {
        // The path is not set again, so the new instance has to find the earlier values in the
        // same file. Reassigning the member keeps tests off the destroyed object.
        UserDefault::destroyInstance();
        return store = UserDefault::getInstance();
    }

    platform_test::ScratchDir dir;
    std::string path;
    UserDefault* store = nullptr;
};

}  // namespace

// The calls without a second argument show the built-in defaults: false, 0 and 0.0.
TEST_F(PlatformUserDefault, AbsentKeysAnswerTheirDefaults) {
    EXPECT_FALSE(store->getBoolForKey("options.ghost"));
    EXPECT_TRUE(store->getBoolForKey("options.soundEnabled", true));
    EXPECT_EQ(0, store->getIntegerForKey("rank.rank"));
    EXPECT_EQ(900, store->getIntegerForKey("CoinRecoverySec", 900));
    EXPECT_FLOAT_EQ(-1.0f, store->getFloatForKey("jackpot.1.save", -1.0f));
    EXPECT_DOUBLE_EQ(0.0, store->getDoubleForKey("CoinRecoveryStartTime"));
    EXPECT_EQ("x", store->getStringForKey("Coin", "x"));
    EXPECT_EQ(-1, store->getInt64ForKey("Coin", -1));
    // The key was read twice just above with defaults. It must still be absent, so a read may not
    // store the default it returns.
    EXPECT_FALSE(store->hasKey("Coin"));
}

TEST_F(PlatformUserDefault, ValuesSurviveARelaunchWithTheirTypes) {
    // Far above the int range of about 2.1 billion, so the value survives only if it is stored and
    // read as 64 bits.
    const int64_t largest = 999999999999999LL;
    ASSERT_TRUE(store->setBoolForKey("options.soundEnabled", false));
    ASSERT_TRUE(store->setIntegerForKey("rank.rank", INT_MIN));
    ASSERT_TRUE(store->setFloatForKey("jackpot.percentage", 0.25f));
    ASSERT_TRUE(store->setDoubleForKey("CoinRecoveryStartTime", 1700000123.456));
    // The text mixes a three-byte UTF-8 character, both kinds of quote and a piece of SQL. It has
    // to come back byte for byte, which would fail if values were pasted into the statement text.
    ASSERT_TRUE(store->setStringForKey("userId", "u-\xe3\x81\x82'\"; DROP TABLE entries;--"));
    ASSERT_TRUE(store->setStringForKey("empty", ""));
    ASSERT_TRUE(store->setInt64ForKey("big", largest));
    ASSERT_TRUE(store->setStringForKey("Coin", "-1"));

    relaunch();
    EXPECT_FALSE(store->getBoolForKey("options.soundEnabled", true));
    EXPECT_EQ(INT_MIN, store->getIntegerForKey("rank.rank"));
    EXPECT_FLOAT_EQ(0.25f, store->getFloatForKey("jackpot.percentage"));
    EXPECT_DOUBLE_EQ(1700000123.456, store->getDoubleForKey("CoinRecoveryStartTime"));
    EXPECT_EQ("u-\xe3\x81\x82'\"; DROP TABLE entries;--", store->getStringForKey("userId"));
    // A stored empty string is not the same as an absent key: the key exists, and the read below
    // returns the empty text instead of the given default.
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ("", store->getStringForKey("empty", "default"));
    EXPECT_EQ(largest, store->getInt64ForKey("big"));
    EXPECT_EQ("-1", store->getStringForKey("Coin", "x"));
}

// Values are written with one type and read with another. Reading leaves the stored kind alone,
// which is why the kinds can still be checked after the conversions.
TEST_F(PlatformUserDefault, ReadingWithAnotherTypeConverts) {
    store->setStringForKey("s.num", "12");
    store->setStringForKey("s.real", "2.5");
    store->setStringForKey("s.word", "hello");
    store->setIntegerForKey("i", 7);
    store->setBoolForKey("b", true);
    store->setDoubleForKey("d", 3.75);
    store->setInt64ForKey("l", 5000000000LL);

    EXPECT_EQ(12, store->getIntegerForKey("s.num"));
    EXPECT_DOUBLE_EQ(2.5, store->getDoubleForKey("s.real"));
    // Text without a leading number reads as 0.
    EXPECT_EQ(0, store->getIntegerForKey("s.word"));
    EXPECT_EQ("7", store->getStringForKey("i"));
    EXPECT_TRUE(store->getBoolForKey("i"));
    // A bool has two faces: as text it is "true", as a number it is 1.
    EXPECT_EQ("true", store->getStringForKey("b"));
    EXPECT_EQ(1, store->getIntegerForKey("b"));
    // The fraction is cut, not rounded: 3.75 gives 3 and not 4.
    EXPECT_EQ(3, store->getIntegerForKey("d"));
    EXPECT_EQ("3.75", store->getStringForKey("d"));
    EXPECT_EQ("5000000000", store->getStringForKey("l"));
    EXPECT_EQ(5000000000LL, store->getInt64ForKey("l"));
    EXPECT_EQ(12, store->getInt64ForKey("s.num"));

    // Exporters see each value with its own kind.
    EXPECT_EQ(engine::Value(7), store->getValueForKey("i"));
    EXPECT_EQ(engine::Value(true), store->getValueForKey("b"));
    EXPECT_EQ(engine::Value(3.75), store->getValueForKey("d"));
    EXPECT_EQ(engine::Value("12"), store->getValueForKey("s.num"));
    // A 64-bit integer is handed out as a text Value, unlike the plain integer 7 above, which
    // stays a number. Code that exports values must expect digits in a string here.
    EXPECT_EQ(engine::Value("5000000000"), store->getValueForKey("l"));
    EXPECT_TRUE(store->getValueForKey("absent").isNull());

    // Writing another type replaces the old value and its type.
    store->setIntegerForKey("s.word", 3);
    EXPECT_EQ("3", store->getStringForKey("s.word"));
}

// The keys are near misses of each other, so a prefix match that is too wide picks up a neighbour:
// "optionsX" lacks the dot of "options.", and "axb" would match "a_" if the underscore stood for
// any character.
TEST_F(PlatformUserDefault, KeysEnumerateByPrefixAndDelete) {
    for (const char* key :
         {"options.cardNo", "options.ranking", "optionsX", "rank.rank", "rank%", "ranking", "a_b", "axb"}) {
        store->setIntegerForKey(key, 1);
    }
    EXPECT_EQ((std::vector<std::string>{"options.cardNo", "options.ranking"}), store->getKeysWithPrefix("options."));
    // The result is sorted by byte, not by order of insertion: "%" comes before ".", and "."
    // before the letter "i".
    EXPECT_EQ((std::vector<std::string>{"rank%", "rank.rank", "ranking"}), store->getKeysWithPrefix("rank"));
    // "_" and "%" are plain characters, not wildcards.
    EXPECT_EQ((std::vector<std::string>{"a_b"}), store->getKeysWithPrefix("a_"));
    EXPECT_EQ(8u, store->getAllKeys().size());
    EXPECT_TRUE(store->getKeysWithPrefix("zzz").empty());

    EXPECT_TRUE(store->deleteValueForKey("rank.rank"));
    // The return value tells whether a key was there, so deleting it a second time answers false.
    EXPECT_FALSE(store->deleteValueForKey("rank.rank"));
    EXPECT_FALSE(store->hasKey("rank.rank"));
    EXPECT_EQ(5, store->getIntegerForKey("rank.rank", 5));
}

TEST_F(PlatformUserDefault, ACompletedWriteSurvivesAKill) {
    store->setStringForKey("Coin", "123456");
    store->setStringForKey("Coin", "654321");
    // What a kill leaves on disk: the files as they are now, with the store still open.
    const std::string copy = dir.path() + "killed.sqlite";
    // The main file alone may lack the newest writes: in SQLite's write-ahead mode, committed
    // pages can still sit in the "-wal" file. SQLite finds that log by name, so its copy must
    // carry the name of the copied database plus the same suffix.
    fs::copy_file(path, copy);
    if (fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal");

    // Opening the copy makes SQLite replay the copied log. The second of the two writes must win,
    // although the first store was never closed before the copy was taken.
    UserDefault::setStorePath(copy);
    store = UserDefault::getInstance();
    EXPECT_EQ("654321", store->getStringForKey("Coin"));
}

// The value is read once on the same instance, showing that a flush leaves the store usable, and
// once after a relaunch, showing that it is on disk.
TEST_F(PlatformUserDefault, FlushKeepsValuesAndFoldsTheLog) {
    store->setIntegerForKey("k", 42);
    store->flush();
    EXPECT_EQ(42, store->getIntegerForKey("k"));
    relaunch();
    EXPECT_EQ(42, store->getIntegerForKey("k"));
}

TEST_F(PlatformUserDefault, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    UserDefault::destroyInstance();
    const std::string broken = dir.path() + "garbage.sqlite";
    // The temporary stream closes at the end of this statement, so all 8192 bytes are on disk
    // before the store opens the file. They do not begin with the SQLite header.
    std::ofstream(broken) << std::string(8192, 'G');
    // The capture has to exist before getInstance, because the message is logged while the file is
    // being opened.
    platform_test::LogCapture log;
    UserDefault::setStorePath(broken);
    store = UserDefault::getInstance();
    ASSERT_TRUE(store->isOpen());
    EXPECT_TRUE(store->getAllKeys().empty());
    EXPECT_TRUE(fs::exists(broken + ".broken"));
    EXPECT_TRUE(log.contains("unreadable"));
    // The replacement must be a working store, so a write and a read follow the check that it is
    // empty.
    EXPECT_TRUE(store->setIntegerForKey("k", 1));
    EXPECT_EQ(1, store->getIntegerForKey("k"));
}

TEST_F(PlatformUserDefault, StoreThatCannotOpenAnswersDefaults) {
    platform_test::LogCapture log;
    // SQLite can create a missing file but not missing directories, so this open fails.
    // getInstance still returns an object: its writes answer false and its reads answer the
    // caller's default, so callers need no null check.
    UserDefault::setStorePath(dir.path() + "no/such/dir/store.sqlite");
    store = UserDefault::getInstance();
    EXPECT_FALSE(store->isOpen());
    EXPECT_FALSE(store->setIntegerForKey("k", 1));
    EXPECT_EQ(9, store->getIntegerForKey("k", 9));
    EXPECT_TRUE(store->getAllKeys().empty());
    EXPECT_FALSE(log.lines.empty());
}
