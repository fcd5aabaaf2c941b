// The account's server flows whose outcome the player sees through the Java component: the alerts
// of the chip gift, the update prompt decided by comparing versions as text, and the delays of
// the local notifications.
#include "BackupTestSupport.h"

#include "screens/MessageScene.h"
#include "util/LocalizedString.h"

#include <string>

namespace {

using namespace backup_test;

// A string as the component's journal writes it.
std::string quoted(const std::string& text) {
    // The result must match the journal character for character, so a quote or backslash gets a
    // backslash before it and a line break becomes the two characters \n: a"b turns into "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}
// The full journal entry of one showAlert call, so a comparison with it also pins the arguments
// around the message.
std::string alert(const std::string& message) { return "showAlert(null, " + quoted(message) + ", \"\", \"OK\")"; }
std::string filled(const char* key, const std::string& value) {
    // Only the first %s is replaced; a text without one comes back unchanged.
    std::string text = LocalizedString(key);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

class AccountBridgeAuditTest : public BackupFixture {
protected:
    // The update prompt test weighs each minimum version against this 1.9.
    std::string properties() const override { return BackupFixture::properties() + "app.version=1.9\n"; }
    void SetUp() override {
        BackupFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be checked here before the store is used.
        if (HasFatalFailure()) return;
        store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 1);
    }
};

TEST_F(AccountBridgeAuditTest, GiftShowsTheAlertOfItsOutcome) {
    const std::string failure = LocalizedString("通信に失敗しました。\n時間をおいて再度お試しください。");
    // Every case starts at 1234500; coin is the balance expected afterwards and stores the number
    // of STORE requests. Alerts count in hundreds: 1500 reads as 15 and 1234500 as 12,345. When
    // the emptying fails the request has gone out, yet the balance stays, so a gift still in its
    // slot is not credited.
    struct Case {
        const char* name;
        std::string load;
        int loadStatus;
        int storeStatus;
        long long coin;
        std::string alert;
        size_t stores;
    } cases[] = {
        {"a gift of 15 chips", slot("5", "1500"), 200, 200, 1236000, filled("%sチップ付与しました。", "15"), 1},
        {"an empty list", ok("\"list\":[]"), 200, 200, 1234500, filled("現在%sチップ保持しています。", "12,345"), 0},
        {"no list at all", ok(), 200, 200, 1234500, filled("現在%sチップ保持しています。", "12,345"), 0},
        {"the slot read fails", slot("5", "1500"), 500, 200, 1234500, failure, 0},
        {"the emptying fails", slot("5", "1500"), 200, 500, 1234500, failure, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Answers and requests of the previous case must go, or sentCount would include its
            // STORE.
            std::lock_guard<std::mutex> lock(mutex);
            answers.clear();
            requests.clear();
        }
        script(std::string(LOAD) + "#5", c.load, c.loadStatus);
        script(STORE, ok(), c.storeStatus);
        registerPlayer("12345678", 1234500);
        // Cleared after the registration, so only what addCoinFromServer causes is counted.
        jvm_test::clearJournal();
        GameUser::getInstance()->addCoinFromServer();
        ASSERT_TRUE(runUntil([] { return jvm_test::callsOf("showAlert") > 0; })) << jvm_test::journalText();
        EXPECT_EQ(1, jvm_test::callsOf("showAlert"));
        EXPECT_TRUE(jvm_test::journalHas(alert(c.alert))) << jvm_test::journalText();
        EXPECT_EQ(c.coin, GameUser::getInstance()->getCoin());
        EXPECT_EQ(c.stores, sentCount(STORE));
        if (c.stores) {
            // The slot is emptied by storing 0, and that store must be the last request sent.
            EXPECT_EQ("0", formValue(sent().back().second, "game_data"));
        }
    }
}

TEST_F(AccountBridgeAuditTest, UpdatePromptComparesVersionsAsText) {
    // The installed 1.9 is compared character by character: 1.10 loses at its third character,
    // 1.9.1 is longer with the same start and so sorts after, and an empty minimum sorts before
    // everything. An equal version does not prompt.
    struct Case {
        const char* minimum;
        bool prompted;
    } cases[] = {
        {"1.10", false},  // sorts before 1.9 as text
        {"1.9", false},  {"1.9.1", true}, {"2.0", true}, {"", false},
    };
    registerPlayer("12345678", 100000);
    // The prompt's picture among them: nothing the prompt shows may be missing.
    engine::SpriteFrameCache::getInstance()->setMissingFrameHandler(
        [](const std::string& name) { ADD_FAILURE() << "missing frame " << name; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        // The wait below also ends on a popup in sPopups, so one left from an earlier case would
        // end it too soon.
        clearQueues();
        {
            std::lock_guard<std::mutex> lock(mutex);
            answers.clear();
        }
        script(PARAMS, ok(std::string("\"version\":{\"minVersionAndroid\":\"") + c.minimum +
                          "\",\"text_en\":\"Please update\",\"text_ja\":\"Please update\"}"));
        int calls = 0;
        GameUser::getInstance()->loadAppParams([&](bool) { ++calls; });
        ASSERT_TRUE(runUntil([&] { return calls > 0 || !MyHelpers::sPopups.empty(); }));
        // A few more frames, so that a callback arriving after the popup would still be counted.
        step(5);
        EXPECT_EQ(c.prompted ? 0 : 1, calls);  // the prompt keeps the player
        EXPECT_EQ(c.prompted, shown<MessageScene>() != nullptr);
    }
}

TEST_F(AccountBridgeAuditTest, NotificationsAreDueWhenTheLastChipHasRecoveredAndRemindersAfterTheirHours) {
    store()->setIntegerForKey(StoreKeys::COIN_RECOVERY_SEC, 900);
    store()->setIntegerForKey(StoreKeys::RECOVERY_MAX_COIN, 4000);
    const long long server = MyHelpers::strDateTimeTo19700101Sec("2026-12-31 10:00:00");
    store()->setDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, double(server - 800));  // 100 s to the next step
    store()->setFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(0), 24);
    store()->setStringForKey(StoreKeys::UNUSE_MESSAGE_EN(0), "Come back");
    // 72.5 is exact as a float, so the delay comes out as exactly 72.5 * 3600 = 261000 seconds.
    store()->setFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(1), 72.5f);
    store()->setStringForKey(StoreKeys::UNUSE_MESSAGE_EN(1), "We miss you");
    const std::string full = quoted(LocalizedString("チップが溜まった。ポーカーしようよ"));
    // One coin returns every 900 seconds and the first is due in 100. From 3000, 1000 are missing:
    // 100 + 999 * 900 = 899200. From 3999 only the first wait remains. A full balance or disabled
    // notifications leave just the cancel.
    struct Case {
        long long coin;
        bool notifications;
        std::vector<std::string> expected;
    } cases[] = {
        {3000, true, {"cancelAllLocalNotification(1, 10)", "sendLocalNotification(899200.0, 1, " + full + ")"}},
        {3999, true, {"cancelAllLocalNotification(1, 10)", "sendLocalNotification(100.0, 1, " + full + ")"}},
        {4000, true, {"cancelAllLocalNotification(1, 10)"}},
        {3000, false, {"cancelAllLocalNotification(1, 10)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + (c.notifications ? " on" : " off"));
        registerPlayer("12345678", c.coin);
        GameOptions::getInstance()->notificationEnabled = c.notifications;
        GameUser* user = GameUser::getInstance();
        // Sets the server time to the instant held in server, which puts the recovery start 800
        // seconds back.
        user->updateServerTime(nullptr, "2026-12-31", "10:00:00");
        jvm_test::clearJournal();
        user->scheduleCoinNotification();
        std::vector<std::string> calls;
        // This fragment matches both the cancel and the send entries; other journal entries are
        // ignored.
        for (const std::string& entry : jvm_test::journal())
            if (entry.find("LocalNotification(") != std::string::npos) calls.push_back(entry);
        // Comparing whole lists also checks that the cancel comes first and that nothing extra is
        // sent.
        EXPECT_EQ(c.expected, calls);
    }

    // The last case above left notifications off.
    GameOptions::getInstance()->notificationEnabled = true;
    jvm_test::clearJournal();
    GameUser::getInstance()->scheduleUnuseNotification();
    std::vector<std::string> calls;
    for (const std::string& entry : jvm_test::journal())
        if (entry.find("LocalNotification(") != std::string::npos) calls.push_back(entry);
    // Reminder 0 goes out under id 1 and reminder 1 under id 2, with hours turned into seconds: 24
    // * 3600 = 86400.
    EXPECT_EQ((std::vector<std::string>{"cancelAllLocalNotification(1, 10)",
                                        "sendLocalNotification(86400.0, 1, \"Come back\")",
                                        "sendLocalNotification(261000.0, 2, \"We miss you\")"}),
              calls);
}

}  // namespace
