// MyUserDefault: 64-bit values as decimal text, defaults of absent keys, one backup notice per
// write, persistence across a relaunch, keys by prefix, and the Java-side existence test.
#include "util/MyUserDefault.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/UserDefault.h"
#include "util/StoreKeys.h"

namespace {

class MyUserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->createDirectory(VP_TEST_WORK_DIR);
        // One file per test: CTest runs the tests of this program in parallel processes.
        path = std::string(VP_TEST_WORK_DIR) + "/MyUserDefaultTest." +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite";
        removeStore();
        engine::UserDefault::setStorePath(path);
        store()->setBackupNotice([this] { ++notices; });
    }
    void TearDown() override {
        store()->setBackupNotice(nullptr);
        engine::UserDefault::destroyInstance();
        removeStore();
        engine::UserDefault::setStorePath("");
    }
    void removeStore() {
        engine::UserDefault::destroyInstance();
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    }
    // What a relaunch does: the engine store is closed and opened again from its file.
    static void relaunch() { engine::UserDefault::destroyInstance(); }

    static MyUserDefault* store() { return MyUserDefault::getInstance(); }

    std::string path;
    int notices = 0;
};

TEST_F(MyUserDefaultTest, LongLongSurvivesWriteAndReadAsDecimalText) {
    struct Case {
        long long value;
        const char* text;
    };
    const Case cases[] = {
        {-1, "-1"},
        {0, "0"},
        {9999999999999999LL, "9999999999999999"},  // the largest balance
        {LLONG_MAX, "9223372036854775807"},
        {LLONG_MIN, "-9223372036854775808"},
        {4294967296LL, "4294967296"},  // beyond 32 bits
    };
    for (const Case& c : cases) {
        store()->setLongLongForKey(StoreKeys::COIN, c.value);
        EXPECT_EQ(store()->getLongLongForKey(StoreKeys::COIN, 7), c.value) << c.text;
        // The stored form is the text, so older stores and the backup document read the same.
        EXPECT_EQ(store()->getStringForKey(StoreKeys::COIN), c.text);
    }
}

TEST_F(MyUserDefaultTest, LongLongReadsMarkerAndTextAsSpecified) {
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::COIN, StoreKeys::COIN_DEFAULT), -1);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, 42), 42);

    struct Case {
        const char* stored;
        long long expected;
    };
    const Case cases[] = {
        {"x", 55},       // the absent marker gives the caller's default
        {"abc", 0},      // no digits
        {"", 0},         // empty text is not the marker
        {"12abc", 12},   // leading digits only
        {"  -34", -34},  // leading blanks and a sign
        {"+8", 8},
        {"X", 0},                             // the marker is case-sensitive
        {"99999999999999999999", LLONG_MAX},  // beyond 64 bits: the limit, not garbage
        {"-99999999999999999999", LLONG_MIN},
    };
    for (const Case& c : cases) {
        store()->setStringForKey(StoreKeys::PLAY_GOT_CENT, c.stored);
        EXPECT_EQ(store()->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, 55), c.expected) << '"' << c.stored << '"';
    }
}

TEST_F(MyUserDefaultTest, LongLongReadsNumbersWrittenWithOtherSetters) {
    // The restore writes numbers back as 32-bit ints, also under 64-bit keys.
    store()->setIntegerForKey(StoreKeys::PLAY_GOT_CENT, 500);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, -1), 500);
    store()->setIntegerForKey(StoreKeys::COIN, -1);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::COIN, 99), -1);
}

TEST_F(MyUserDefaultTest, AbsentKeysAnswerNeutralValuesOrTheDefaultGiven) {
    const std::string key = "absent.key";
    EXPECT_FALSE(store()->getBoolForKey(key));
    EXPECT_EQ(store()->getIntegerForKey(key), 0);
    EXPECT_EQ(store()->getFloatForKey(key), 0.0f);
    EXPECT_EQ(store()->getDoubleForKey(key), 0.0);
    EXPECT_EQ(store()->getStringForKey(key), "");

    EXPECT_TRUE(store()->getBoolForKey(key, true));
    EXPECT_EQ(store()->getIntegerForKey(key, StoreKeys::RANK_MAX_DEFAULT), 100);
    EXPECT_EQ(store()->getFloatForKey(key, StoreKeys::JACKPOT_UPDATE_SEC_DEFAULT), 60.0f);
    EXPECT_EQ(store()->getDoubleForKey(key, 2.5), 2.5);
    EXPECT_EQ(store()->getStringForKey(key, "fallback"), "fallback");

    // A stored value wins over the default, including false and 0.
    store()->setBoolForKey(StoreKeys::AD_BANNER, false);
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::AD_BANNER, StoreKeys::AD_BANNER_DEFAULT));
    store()->setIntegerForKey(StoreKeys::POKER_GAME_ID, 0);
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::POKER_GAME_ID, StoreKeys::POKER_GAME_ID_DEFAULT), 0);
}

TEST_F(MyUserDefaultTest, EveryWriteSendsExactlyOneBackupNoticeAndReadsSendNone) {
    struct Step {
        const char* name;
        std::function<void()> call;
        int notices;
    };
    const std::string key = StoreKeys::RANK_RANK;
    const std::vector<Step> steps = {
        {"setBool", [&] { store()->setBoolForKey(key, true); }, 1},
        {"setInteger", [&] { store()->setIntegerForKey(key, 3); }, 1},
        {"setFloat", [&] { store()->setFloatForKey(key, 1.5f); }, 1},
        {"setDouble", [&] { store()->setDoubleForKey(key, 2.5); }, 1},
        {"setString", [&] { store()->setStringForKey(key, "v"); }, 1},
        {"setLongLong", [&] { store()->setLongLongForKey(key, 1LL << 40); }, 1},
        {"synchronize", [&] { store()->synchronize(); }, 1},
        {"saveLocal", [&] { store()->saveLocal(); }, 0},
        {"getters",
         [&] {
             store()->getBoolForKey(key);
             store()->getIntegerForKey(key, 1);
             store()->getFloatForKey(key);
             store()->getDoubleForKey(key, 1.0);
             store()->getStringForKey(key);
             store()->getLongLongForKey(key, 0);
             store()->getKeysWithPrefix("rank");
         },
         0},
        {"isExistKey", [&] { store()->isExistKey(key); }, 0},
    };
    for (const Step& step : steps) {
        notices = 0;
        step.call();
        EXPECT_EQ(notices, step.notices) << step.name;
    }
}

TEST_F(MyUserDefaultTest, ValuesSurviveARelaunch) {
    store()->setBoolForKey(StoreKeys::OPTIONS_SOUND_ENABLED, false);
    store()->setIntegerForKey(StoreKeys::RANK_RANK, 12);
    store()->setFloatForKey(StoreKeys::JACKPOT_SAVE(3), 12.25f);
    store()->setDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, 1767139200.5);
    store()->setStringForKey(StoreKeys::USER_ID, "12345");
    store()->setLongLongForKey(StoreKeys::COIN, 9999999999999999LL);
    store()->synchronize();
    // Written after the checkpoint: a setter's write is durable on its own.
    store()->setLongLongForKey(StoreKeys::MYR_TOTAL_BET, 123456789012LL);

    relaunch();

    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::OPTIONS_SOUND_ENABLED, true));
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::RANK_RANK), 12);
    EXPECT_EQ(store()->getFloatForKey(StoreKeys::JACKPOT_SAVE(3), -1.0f), 12.25f);
    EXPECT_EQ(store()->getDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME), 1767139200.5);
    EXPECT_EQ(store()->getStringForKey(StoreKeys::USER_ID), "12345");
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::COIN, -1), 9999999999999999LL);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::MYR_TOTAL_BET, 0), 123456789012LL);
}

TEST_F(MyUserDefaultTest, KeysByPrefixAreCaseSensitiveAndFlat) {
    store()->setIntegerForKey(StoreKeys::RANK_RANK, 1);
    store()->setIntegerForKey(StoreKeys::RANKING_MIN_COIN, 2);
    store()->setStringForKey(StoreKeys::RANK_LOCK_GAMES, "6,7");
    store()->setLongLongForKey(StoreKeys::COIN, 5);
    store()->setStringForKey(StoreKeys::COIN_DIGIT, "d");
    store()->setIntegerForKey(StoreKeys::COIN_RECOVERY_SEC, 900);
    store()->setIntegerForKey(StoreKeys::RECOVERY_COIN, 25);  // lower-case: not under "Coin"

    EXPECT_EQ(store()->getKeysWithPrefix("rank"),
              (std::vector<std::string>{"rank.lockGames", "rank.rank", "rankingMinCoin"}));
    EXPECT_EQ(store()->getKeysWithPrefix("Coin"), (std::vector<std::string>{"Coin", "Coin.digit", "CoinRecoverySec"}));
    EXPECT_EQ(store()->getKeysWithPrefix("rank."), (std::vector<std::string>{"rank.lockGames", "rank.rank"}));
    EXPECT_TRUE(store()->getKeysWithPrefix("poker.").empty());
}

TEST_F(MyUserDefaultTest, IsExistKeyIsFalseWithoutTheJavaSide) {
    // No Java VM in this process: the platform method cannot be found, so even a stored key
    // that the getters read is reported as not existing.
    if (engine::JniHelper::getJavaVM()) GTEST_SKIP() << "a Java VM is running in this process";
    store()->setStringForKey(StoreKeys::USER_ID, "777");
    ASSERT_EQ(store()->getStringForKey(StoreKeys::USER_ID), "777");
    EXPECT_FALSE(store()->isExistKey(StoreKeys::USER_ID));
    EXPECT_FALSE(store()->isExistKey("never.written"));
}

TEST(StoreKeysTest, PatternsFillTheirNumbersAndNames) {
    EXPECT_EQ(StoreKeys::JACKPOT_SAVE(3), "jackpot.3.save");
    EXPECT_EQ(StoreKeys::UNUSE_MESSAGE_HOUR(0), "unuseMessage.hour.0");
    EXPECT_EQ(StoreKeys::PAY_PRODUCT(12), "pay.p.12");
    EXPECT_EQ(StoreKeys::MYR_BEST(-1), "myr.best.-1");
    EXPECT_EQ(StoreKeys::DOWNLOADED("card_back_", 2), "downloaded.card_back_.2");
    // A name that itself holds "%d" is not filled in again.
    EXPECT_EQ(StoreKeys::HIGH_SCORE("score%d", 1), "score%d.1");
    EXPECT_EQ(StoreKeys::MESSAGE_KEY("initialMessage"), StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE);
}

TEST(StoreKeysTest, BackupPrefixesAreTheThirteenInTheirOrder) {
    const std::vector<std::string> prefixes(std::begin(StoreKeys::BACKUP_PREFIXES),
                                            std::end(StoreKeys::BACKUP_PREFIXES));
    EXPECT_EQ(prefixes,
              (std::vector<std::string>{"rank", "ranking", "worldRanking", "jackpot", "Coin", "userId", "digit", "play",
                                        "poker.", "options.", "shared", "myr.", "daily.present.day"}));
}

}  // namespace
