// The cloud backup and takeover end to end: the desktop Java component (its cloud is a folder of
// the test) and the reference game server (vp-server, started as a process on a free port over
// a SQLite file of the test), with the player registered through the account's own registration.
// Device A registers, puts its balance on the server and backs up; device B takes the data over
// with the server's balance; device A then locks itself at its next taken-over check.
#include "BackupTestSupport.h"
#include "support/ReferenceServerProcess.h"

#include "screens/MessageScene.h"
#include "screens/PopupRestoreId.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"

#include "engine/EditBox.h"

namespace {

using namespace backup_test;

const char* const kShortFailure =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\nもう一度はじめからやり直してください。";
const char* const kLocked = "プレイデータが引き継ぎ済みです。\nご利用のデバイスでは利用できません。";
const char* const kRankingKey = "rAnkKey42";

class BackupEndToEndTest : public BackupFixture {
protected:
    void SetUp() override {
        BackupFixture::SetUp();
        if (HasFatalFailure()) return;
#ifndef VP_SERVER_PATH
        GTEST_SKIP() << "the reference server (target vp-server) is not part of this build";
#else
        if (!std::filesystem::exists(VP_SERVER_PATH))
            GTEST_SKIP() << "the reference server is not built: " << VP_SERVER_PATH;
        test_support::ReferenceServerProcess::Options options;
        options.program = VP_SERVER_PATH;
        options.databasePath = (jvm_test::testDir() / "server.sqlite").string();
        options.appliId = APPLI;
        options.accessKey = KEY;
        options.rankingAccessKey = kRankingKey;
#ifdef VP_CONTENTS_DIR
        options.contentsPath = VP_CONTENTS_DIR;  // the designs the document links
#endif
        const int serverPort = reference.start(options, [this] {
            // A served request wakes runUntil like an arrived answer does.
            std::lock_guard<std::mutex> lock(mutex);
            ++queued;
            arrived.notify_all();
        });
        ASSERT_GT(serverPort, 0) << reference.output();
        // The game's settings as the fixture has them, with both origins on the reference server.
        const std::string origin = "http://127.0.0.1:" + std::to_string(serverPort);
        Settings settings;
        ASSERT_TRUE(settings.parse(R"({"server": {"wapiBaseUrl": ")" + origin + R"(", "rankingBaseUrl": ")" + origin +
                                   R"(", "appliId": ")" + APPLI + R"(", "accessKey": ")" + KEY +
                                   R"(", "rankingAccessKey": ")" + kRankingKey + R"("},
                                   "salts": {"coin": "tEstCoin1", "userId": "tEstUser1", "ad": "tEstAdPl1"}})"));
        Settings::set(settings);
#endif
    }

    void TearDown() override {
        engine::HttpClient::destroyInstance();
        reference.stop();
        // Every request the game sent was understood and done by the reference server.
        for (const std::string& line : reference.requestLines()) {
            EXPECT_NE(std::string::npos, line.find("\"status\":200")) << line;
            // Protocol answers carry a "ret"; content files (the design previews) do not.
            if (line.find("\"path\":\"/design/") == std::string::npos) {
                EXPECT_NE(std::string::npos, line.find("\"ret\":0")) << line;
            }
        }
        // Nothing went to the fixture's scripted server.
        EXPECT_TRUE(sent().empty());
        BackupFixture::TearDown();
    }

    BackupRestore* flow() { return BackupRestore::getInstance(); }
    static GameUser* user() { return GameUser::getInstance(); }

    // runUntil, confirming every message popup the app parameters bring on the way (the welcome
    // message of a fresh store).
    bool runPastMessages(const std::function<bool()>& done) {
        return runUntil([&] {
            if (auto* message = shown<MessageScene>()) message->onClickOK(nullptr);
            return done();
        });
    }

    // The registration of the profile screen on the current device, through to the first grant
    // of the app parameters; answers the new id.
    std::string registerHere(const std::string& nickname) {
        auto answered = std::make_shared<int>(-1);
        user()->regUser(nickname, "", [answered](bool ok) { *answered = ok; });
        const bool finished = runPastMessages([&] { return *answered != -1 && user()->getCoin() > 0; });
        EXPECT_TRUE(finished) << reference.output();
        EXPECT_EQ(1, *answered);
        return user()->getUserId();
    }

    // The balance upload; true when the server took it.
    bool uploadBalance() {
        auto answered = std::make_shared<int>(-1);
        user()->uploadCoin([answered](bool ok) { *answered = ok; });
        return runUntil([&] { return *answered != -1; }) && *answered == 1;
    }

    // A taken-over check on the current device; -1 when it never answered.
    int check(bool force) {
        auto answered = std::make_shared<int>(-1);
        flow()->checkRestored(force, [answered](bool ok) { *answered = ok; });
        runUntil([&] { return *answered != -1; });
        return *answered;
    }

    // Device A: registered at the server with its balance there, some play data on top, checked
    // once, backed up. Answers the id.
    std::string deviceABacksUp() {
        useStore("device-a.sqlite");
        const std::string id = registerHere("Ace");
        if (id.empty()) return id;
        user()->addCoin(nullptr, 12345);
        EXPECT_TRUE(uploadBalance()) << reference.output();
        serverBalance = user()->getCoin();
        user()->addCoin(nullptr, 100);  // played on after the upload: the server's balance is older
        store()->setIntegerForKey(StoreKeys::RANK_RANK, 7);
        store()->setIntegerForKey(StoreKeys::RANK_COIN, 1234);
        store()->setBoolForKey("options.soundEnabled", false);
        store()->setIntegerForKey("myr.keep", 9);
        store()->synchronize();
        GameUser::restart();
        // Nothing taken over yet: the server has no marker for this id.
        EXPECT_EQ(1, check(true));

        BackupFlow::startBackupFlow();
        EXPECT_TRUE(press(BackupFlow::CHOICE_YES));
        EXPECT_TRUE(runUntilPopupWithTag(BackupFlow::USER_ID_LABEL_TAG)) << jvm_test::journalText();
        EXPECT_EQ(MyHelpers::addNumberComma(id), labelText(shownPopup(), BackupFlow::USER_ID_LABEL_TAG))
            << jvm_test::journalText();
        press(0);
        step(12);
        return id;
    }

    // The takeover offer answered "take over" on the current device, the id typed into the id
    // popup.
    void takeOverWithId(const std::string& typed) {
        BackupFlow::startRestoreFlow([this](bool again) { doneCalls.push_back(again); });
        ASSERT_TRUE(press(BackupFlow::TAKE_OVER));
        ASSERT_TRUE(runUntil([] { return shown<PopupRestoreId>() != nullptr; })) << labelText(shownPopup(), 10);
        engine::EditBox* field = shown<PopupRestoreId>()->getEditBox();
        field->openKeyboard();
        field->insertText(typed);
        shown<PopupRestoreId>()->onClickOK(nullptr);
    }

    // The message of the shown failure popup (its close button is tagged 12), once it is shown.
    std::string failureShown() {
        if (!runUntil([] {
                MyBaseScene* popup = shownPopup();
                return dynamic_cast<PopupMenuCCB*>(popup) && MyHelpers::findByTag(popup, 12);
            }))
            return "(no failure popup)";
        return labelText(shownPopup(), BackupFlow::MESSAGE_LABEL_TAG);
    }

    test_support::ReferenceServerProcess reference;
    long long serverBalance = 0;
    std::vector<bool> doneCalls;
};

TEST_F(BackupEndToEndTest, TakeoverBringsTheServersBalanceAndLocksTheOldDevice) {
    const std::string id = deviceABacksUp();
    ASSERT_FALSE(id.empty()) << reference.output();
    const std::string storeRequest = Constant::WAPI::WAPI_STORE_USER;
    const size_t storesBefore = reference.served(storeRequest);

    // Device B: a fresh store with one backed-up key of its own.
    useStore("device-b.sqlite");
    store()->setIntegerForKey("myr.keep", 5);
    store()->synchronize();
    takeOverWithId(id);
    ASSERT_TRUE(runUntil([] {
        MyBaseScene* popup = shownPopup();
        return dynamic_cast<PopupMenuCCB*>(popup) && MyHelpers::findByTag(popup, BackupFlow::MESSAGE_LABEL_TAG);
    }));
    // The confirmation names the id and the nickname the server registered.
    const std::string confirm = labelText(shownPopup(), BackupFlow::MESSAGE_LABEL_TAG);
    ASSERT_NE(std::string::npos, confirm.find("Ace")) << confirm << reference.output();
    EXPECT_NE(std::string::npos, confirm.find(id)) << confirm;
    ASSERT_TRUE(press(BackupFlow::CHOICE_YES));
    // Done once the server has stored the restore marker.
    ASSERT_TRUE(runPastMessages([&] { return reference.served(storeRequest) == storesBefore + 1; }))
        << labelText(shownPopup(), 10) << reference.output();
    step(10);

    EXPECT_EQ(id, user()->getUserId());
    EXPECT_EQ(serverBalance, user()->getCoin());  // not the backed-up balance of device A
    EXPECT_EQ(serverBalance, store()->getLongLongForKey(StoreKeys::COIN, -2));
    EXPECT_EQ(7, user()->getRank());
    EXPECT_EQ(1234, store()->getIntegerForKey(StoreKeys::RANK_COIN));
    EXPECT_FALSE(store()->getBoolForKey("options.soundEnabled", true));
    EXPECT_EQ(5, store()->getIntegerForKey("myr.keep"));  // the device's own value stays
    EXPECT_TRUE(doneCalls.empty());                       // a completed takeover never answers
    const std::string marker = store()->getStringForKey(StoreKeys::PLAY_RESTORED);
    ASSERT_FALSE(marker.empty());

    // The new device holds the server's marker: it goes on; a restarted account still has the id.
    EXPECT_EQ(1, check(true));
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false));
    GameUser::restart();
    EXPECT_EQ(id, user()->getUserId());
    clearQueues();

    // Device A, half an hour after its last check: its next check finds the data moved away.
    useStore("device-a.sqlite");
    engine::Clock::advance(BackupRestore::RESTORE_CHECK_INTERVAL_SEC);
    EXPECT_EQ(0, check(false)) << reference.output();
    EXPECT_TRUE(store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false));
    ASSERT_NE(nullptr, shown<PopupMenuCCB>());
    EXPECT_EQ(LocalizedString(kLocked), labelText(shownPopup(), BackupFlow::MESSAGE_LABEL_TAG));
}

TEST_F(BackupEndToEndTest, AWrongIdIsRefusedAndTheServerKeepsNoMarker) {
    const std::string id = deviceABacksUp();
    ASSERT_FALSE(id.empty()) << reference.output();
    const size_t servedBefore = reference.requestLines().size();

    useStore("device-c.sqlite");
    const std::string other = std::to_string(std::stoll(id) % 99999999 + 1);
    // A digit short, and another number.
    for (const std::string& typed : {id.substr(0, id.size() - 1), other}) {
        SCOPED_TRACE(typed);
        doneCalls.clear();
        takeOverWithId(typed);
        EXPECT_EQ(LocalizedString(kShortFailure), failureShown());
        ASSERT_TRUE(press(12));
        EXPECT_EQ(std::vector<bool>{true}, doneCalls);  // the offer comes again
        step(12);
    }
    // Refused before any request: the device stays unregistered, the server unchanged.
    EXPECT_EQ(servedBefore, reference.requestLines().size()) << reference.output();
    EXPECT_EQ("", user()->getUserId());
    EXPECT_FALSE(store()->isExistKey(StoreKeys::RANK_RANK));
    EXPECT_FALSE(store()->isExistKey(StoreKeys::PLAY_RESTORED));

    // Device A may go on: no marker was stored for its id.
    useStore("device-a.sqlite");
    EXPECT_EQ(1, check(true));
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false));
}

}  // namespace
