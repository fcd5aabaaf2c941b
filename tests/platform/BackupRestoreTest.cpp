// The cloud backup and takeover, run for real through the desktop Java component (its cloud is a
// folder of the test) and a scripted game server: a full backup then takeover onto a fresh
// device, the id check, malformed and hostile documents, the taken-over check with its throttle
// and the permanent lock.
#include "BackupTestSupport.h"

#include "engine/EditBox.h"
#include "screens/PopupRestoreId.h"
#include "ui/Toast.h"
#include "util/LocalizedString.h"

#include <picojson.h>

namespace {

using namespace backup_test;

// Expected when the id is wrong, the profile is missing or the player declines. The Japanese text
// is the key given to LocalizedString, so the tests translate it before comparing.
const char* const kShortFailure =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\nもう一度はじめからやり直してください。";
// Expected when the cloud document cannot be used; in contrast to the short text it asks for a
// retry with a better connection.
const char* const kDocumentFailure =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\n \n通信が不安定な場合は電波の良い環境で\nもう一度やり直してください。";

// Each store file stands for a device, the test's cloud folder carries the document between
// devices, and a scripted server answers by route. Popups are driven by pressing tagged buttons
// and running frames until the expected one shows.
class BackupRestoreTest : public BackupFixture {
protected:
    BackupRestore* flow() { return BackupRestore::getInstance(); }

    // Device A: a registered player with some play data under backup prefixes, and one key
    // outside them.
    void fillDeviceA() {
        registerPlayer("12345678", 5000);
        store()->setIntegerForKey(StoreKeys::RANK_RANK, 7);
        store()->setIntegerForKey(StoreKeys::RANK_COIN, 1234);
        store()->setBoolForKey("options.soundEnabled", false);
        store()->setIntegerForKey("myr.keep", 9);
        store()->setStringForKey("other.secret", "not backed up");
        store()->synchronize();
        GameUser::restart();
    }

    // The backup dialog, answered "back up"; waits for the completion or failure popup.
    void backUp() {
        BackupFlow::startBackupFlow();
        ASSERT_TRUE(press(BackupFlow::CHOICE_YES));
        // The failure popup carries a label with this tag too, so the wait ends either way;
        // callers tell the two apart by the label's text.
        ASSERT_TRUE(runUntilPopupWithTag(BackupFlow::USER_ID_LABEL_TAG)) << jvm_test::journalText();
    }

    // Starts the takeover on the current device and answers "take over"; runs to the id popup
    // or to a failure popup.
    void startTakeover() {
        BackupFlow::startRestoreFlow([this](bool again) { doneCalls.push_back(again); });
        ASSERT_TRUE(press(BackupFlow::TAKE_OVER));
        ASSERT_TRUE(runUntil([] {
            MyBaseScene* popup = shownPopup();
            // The close button, tag 12, marks the failure popup. Accepting it here lets the
            // malformed-document test use this helper, since there the id popup does not come.
            return shown<PopupRestoreId>() || (popup && MyHelpers::findByTag(popup, 12));
        }));
    }
    void enterId(const std::string& id) {
        PopupRestoreId* popup = shown<PopupRestoreId>();
        ASSERT_NE(popup, nullptr);
        popup->getEditBox()->setText(id);
        popup->onClickOK(nullptr);
    }
    // The failure popup's message, once it is shown.
    std::string failureShown() {
        // A function that answers a value cannot use the ASSERT macros, so a timeout is turned
        // into a text that no expected message equals and that shows up in the failed comparison.
        if (!runUntil([] {
                MyBaseScene* popup = shownPopup();
                return dynamic_cast<PopupMenuCCB*>(popup) && MyHelpers::findByTag(popup, 12);
            }))
            return "(no failure popup)";
        return labelText(shownPopup(), BackupFlow::MESSAGE_LABEL_TAG);
    }
    // The profile serves the confirmation popup; the app parameters, the balance under game_key 3
    // and the upload of the restore marker complete the takeover. The part of a route after #
    // picks the answer by game_key.
    void scriptTakeoverServer(const std::string& balance) {
        script("profile", ok(R"("user":{"User":{"id":"12345678","nickname":"Ace","country":"JPN"}})"));
        script(PARAMS, ok());
        script(std::string(LOAD) + "#3", slot("3", balance));
        script(STORE, ok());
    }

    // What the takeover flow answered: true to offer it again, false for a fresh start. It stays
    // empty when a takeover completes.
    std::vector<bool> doneCalls;
};

TEST_F(BackupRestoreTest, BackupThenTakeoverOnAFreshDeviceRebuildsStoreAccountAndBalance) {
    fillDeviceA();
    backUp();
    MyBaseScene* complete = shownPopup();
    EXPECT_EQ("12,345,678", labelText(complete, BackupFlow::USER_ID_LABEL_TAG));
    EXPECT_EQ(PLAYER, labelText(complete, BackupFlow::EMAIL_LABEL_TAG));
    ASSERT_TRUE(std::filesystem::exists(cloudDir() / "cover.png"));

    // The document in the cloud holds the backup keys only.
    picojson::value document;
    ASSERT_TRUE(picojson::parse(document, readFile(cloudDir() / "backup.json")).empty());
    ASSERT_TRUE(document.is<picojson::object>());
    const picojson::object& members = document.get<picojson::object>();
    EXPECT_EQ("12345678", members.at("userId").to_str());
    EXPECT_EQ(7, members.at("rank.rank").get<double>());
    EXPECT_EQ(0u, members.count("other.secret"));

    // The player's new device: already has one backed-up key of its own.
    press(0);
    step(12);
    useStore("device-b.sqlite");
    store()->setIntegerForKey("myr.keep", 5);
    store()->synchronize();
    EXPECT_EQ("", GameUser::getInstance()->getUserId());
    scriptTakeoverServer("250000");

    startTakeover();
    enterId("12345678");
    // Tag 10 is the message label, which failure popups have as well; the wait alone does not
    // prove success, the id and nickname in the text do.
    ASSERT_TRUE(runUntilPopupWithTag(10));
    // The confirmation names the id and the profile's nickname.
    const std::string confirm = labelText(shownPopup(), BackupFlow::MESSAGE_LABEL_TAG);
    EXPECT_NE(std::string::npos, confirm.find("12345678")) << confirm;
    EXPECT_NE(std::string::npos, confirm.find("Ace")) << confirm;
    ASSERT_TRUE(press(BackupFlow::CHOICE_YES));
    // The marker upload closes the takeover, so this wait covers the restore before it; the extra
    // frames let its answer be handled.
    ASSERT_TRUE(runUntil([this] { return sentCount(STORE) == 1; }));
    step(10);

    GameUser* user = GameUser::getInstance();
    EXPECT_EQ("12345678", user->getUserId());
    EXPECT_EQ(250000, user->getCoin());  // the server's balance, not the backed-up 5000
    EXPECT_EQ(7, user->getRank());
    EXPECT_EQ(1234, store()->getIntegerForKey(StoreKeys::RANK_COIN));
    // The default is the opposite of the backed-up value, so a key that was not restored would
    // fail here.
    EXPECT_FALSE(store()->getBoolForKey("options.soundEnabled", true));
    EXPECT_EQ(5, store()->getIntegerForKey("myr.keep"));  // the device's own value stays
    EXPECT_FALSE(store()->isExistKey("other.secret"));
    EXPECT_EQ("2026-12-31", store()->getStringForKey(GameUser::DAILY_BONUS_KEY));
    EXPECT_TRUE(jvm_test::journalHas("savePreference(\"rankingUserId\", \"12345678\")")) << jvm_test::journalText();

    // The server's restore marker is the device's takeover moment.
    const std::string marker = store()->getStringForKey(StoreKeys::PLAY_RESTORED);
    ASSERT_FALSE(marker.empty());
    for (const auto& [route, body] : sent()) {
        if (route != STORE) continue;
        EXPECT_EQ(
            (std::vector<std::string>{"appli_id", "game_key", "access_key", "user_id", "game_data", "app_version"}),
            formNames(body));
        EXPECT_EQ("4", formValue(body, "game_key"));
        EXPECT_EQ("12345678", formValue(body, "user_id"));
        // formValue gives the value as sent, still encoded, so the stored marker is encoded for
        // the comparison.
        EXPECT_EQ(MyHelpers::urlEncode(marker), formValue(body, "game_data"));
    }
    EXPECT_EQ(0u, sentCount(std::string(LOAD) + "#4"));          // no check during the takeover
    EXPECT_TRUE(doneCalls.empty());                              // a completed takeover never answers
    EXPECT_NE(nullptr, MyHelpers::findByTag(shownPopup(), 10));  // the completion popup
}

TEST_F(BackupRestoreTest, HostileAndFractionalMembersOfADocument) {
    // A document edited by hand: only keys under a backup prefix reach the store, numbers are
    // stored truncated.
    writeFile(cloudDir() / "backup.json",
              R"({"userId":"12345678","rank.rank":3,"jackpot.percentage":0.75,"options.ghost":true,
                  "evil.key":"x","ContentsManager.card":"../../etc"})");
    scriptTakeoverServer("100");
    startTakeover();
    enterId("12345678");
    ASSERT_TRUE(runUntilPopupWithTag(10));
    ASSERT_TRUE(press(BackupFlow::CHOICE_YES)) << labelText(shownPopup(), 10);
    // The lambda only builds the failure text: the routes asked so far and the popup's message.
    // gtest evaluates it just when the wait fails.
    ASSERT_TRUE(runUntil([this] { return sentCount(STORE) == 1; })) << [this] {
        std::string routes;
        for (const auto& r : sent()) routes += r.first + " ";
        return routes + labelText(shownPopup(), 10);
    }();

    // 0.75 is cut to 0. The default of -1 tells that stored 0 from a key that never arrived.
    EXPECT_EQ(0, store()->getIntegerForKey("jackpot.percentage", -1));
    EXPECT_TRUE(store()->getBoolForKey("options.ghost", false));
    EXPECT_FALSE(store()->isExistKey("evil.key"));
    EXPECT_FALSE(store()->isExistKey("ContentsManager.card"));
    EXPECT_EQ(3, GameUser::getInstance()->getRank());
    EXPECT_EQ(100, GameUser::getInstance()->getCoin());
}

TEST_F(BackupRestoreTest, MalformedDocumentsEndInTheFailurePopupAndChangeNothing) {
    // In order: an object cut off in the middle, an array, a bare string, an empty file, and an
    // object whose number exceeds the double range. The last has valid JSON syntax, yet the whole
    // document is refused and not just the member.
    for (const std::string text : {"{\"userId\": \"1234", "[1,2,3]", "\"12345678\"", "", "{\"rank.rank\": 1e999}"}) {
        SCOPED_TRACE(text);
        doneCalls.clear();
        writeFile(cloudDir() / "backup.json", text);
        startTakeover();
        EXPECT_EQ(LocalizedString(kDocumentFailure), failureShown());
        EXPECT_FALSE(flow()->hasRestoreDocument());
        EXPECT_TRUE(jvm_test::journalHas("log(\"Google+ restore: the document is not a JSON object\")"));
        EXPECT_EQ("", GameUser::getInstance()->getUserId());
        // One call for each round, which holds only because the journal is cleared at the end of
        // the loop. A refused document must not leave the player signed in.
        EXPECT_EQ(jvm_test::callsOf("signOutGoogle"), 1) << jvm_test::journalText();
        // Closing the popup offers the takeover again.
        ASSERT_TRUE(press(12));
        EXPECT_EQ(std::vector<bool>{true}, doneCalls);
        step(12);
        jvm_test::clearJournal();
    }
    // Checked over all five rounds: a bad document is refused before the profile is asked for.
    EXPECT_TRUE(sent().empty());
}

TEST_F(BackupRestoreTest, StartingFreshAnswersFalseWithoutSigningIn) {
    BackupFlow::startRestoreFlow([this](bool again) { doneCalls.push_back(again); });
    ASSERT_TRUE(press(BackupFlow::START_FRESH));
    step(12);
    EXPECT_EQ(std::vector<bool>{false}, doneCalls);
    EXPECT_EQ(nullptr, shownPopup());
    EXPECT_EQ(0, jvm_test::callsOf("signInGoogle"));
}

TEST_F(BackupRestoreTest, IdCheckAcceptsThePlainAndGroupedIdOnly) {
    // The entry must be the document's number written plainly or with thousands commas. A leading
    // zero is refused in the entry but dropped from the document's id, so 9,999,999,999 matches
    // 09999999999. An empty document id does not count as zero, and 12/../x is not read as 12.
    struct Case {
        const char* entered;
        const char* documentId;
        bool accepted;
    } cases[] = {
        {"12345678", "12345678", true},
        {"12,345,678", "12345678", true},
        {"012345678", "12345678", false},
        {"1234567", "12345678", false},
        {"", "12345678", false},
        {"0", "", false},
        {"12", "12/../x", false},
        {"5", "5", true},
        {"1,234", "1234", true},
        // Past the int range, grouped as the backup's completion popup shows it.
        {"3,000,000,000", "3000000000", true},
        {"9,999,999,999", "09999999999", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.accepted, BackupRestore::isRestoreIdAccepted(c.entered, c.documentId))
            << c.entered << " vs " << c.documentId;
    }
}

TEST_F(BackupRestoreTest, WrongIdEndsInTheShortFailureWithoutAsking) {
    writeFile(cloudDir() / "backup.json", R"({"userId":"12345678","rank.rank":3})");
    startTakeover();
    // Numerically equal to the document's id, so this shows that the entry is compared as text.
    enterId("012345678");
    EXPECT_EQ(LocalizedString(kShortFailure), failureShown());
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(store()->isExistKey("rank.rank"));
}

TEST_F(BackupRestoreTest, FailedProfileAndDeclinedConfirmationEndInTheShortFailure) {
    writeFile(cloudDir() / "backup.json", R"({"userId":"12345678"})");
    // The request itself succeeds; only the User member is missing, which must count as a failed
    // profile.
    script("profile", ok(R"("user":{})"));  // the server knows no such user
    startTakeover();
    enterId("12345678");
    EXPECT_EQ(LocalizedString(kShortFailure), failureShown());
    press(12);
    step(12);

    // Drops the scripted answers, so the empty profile of the first half cannot serve the second
    // takeover.
    answers.clear();
    scriptTakeoverServer("100");
    startTakeover();
    enterId("12345678");
    ASSERT_TRUE(runUntilPopupWithTag(10));
    ASSERT_TRUE(press(0));
    EXPECT_EQ(LocalizedString(kShortFailure), failureShown());
    // The app parameters are asked for only after a yes, so a declined confirmation leaves the
    // account unregistered.
    EXPECT_EQ(0u, sentCount(PARAMS));
    EXPECT_EQ("", GameUser::getInstance()->getUserId());
}

TEST_F(BackupRestoreTest, SignInFailureEndsTheBackupWithTheAuthenticationMessage) {
    ASSERT_TRUE(jvm_test::configure("google.account=\n"));
    registerPlayer("12345678", 5000);
    BackupFlow::startBackupFlow();
    ASSERT_TRUE(press(BackupFlow::CHOICE_YES));
    EXPECT_EQ(LocalizedString(
                  "Googleアカウントの認証に失敗しました。\nログイン情報を確認し、\nはじめからやり直してください。"),
              failureShown());
    EXPECT_EQ(LocalizedString("バックアップに失敗しました"), labelText(shownPopup(), BackupFlow::USER_ID_LABEL_TAG));
    // No upload may be tried after a failed sign-in, so the cloud folder stays without a document.
    EXPECT_EQ(0, jvm_test::callsOf("backupGoogle"));
    EXPECT_FALSE(std::filesystem::exists(cloudDir() / "backup.json"));
}

// --- the taken-over check --------------------------------------------------------------------------

TEST_F(BackupRestoreTest, ChecksWithinHalfAnHourAreAnsweredWithoutAskingTheServer) {
    registerPlayer("12345678", 5000);
    // The same marker as the server's slot 4, so each check that does ask is answered with true
    // and the test can vary the timing alone.
    store()->setStringForKey(StoreKeys::PLAY_RESTORED, "2026/12/30 09:00:00");
    script(std::string(LOAD) + "#4", slot("4", "2026/12/30 09:00:00"));
    const std::string route = std::string(LOAD) + "#4";
    std::vector<bool> answersSeen;
    auto check = [&](bool force) { flow()->checkRestored(force, [&](bool ok) { answersSeen.push_back(ok); }); };

    check(false);
    ASSERT_TRUE(runUntil([&] { return answersSeen.size() == 1; }));
    EXPECT_EQ(1u, sentCount(route));
    for (const auto& [path, body] : sent()) {
        EXPECT_EQ((std::vector<std::string>{"appli_id", "game_key", "user_id", "access_key"}), formNames(body));
        EXPECT_EQ("4", formValue(body, "game_key"));
    }

    engine::Clock::advance(600);  // ten minutes later: trusted
    check(false);
    // Read before any frame runs: within the interval the callback is called straight from
    // checkRestored. The five frames after it would expose a request sent late.
    EXPECT_EQ(2u, answersSeen.size());
    step(5);
    EXPECT_EQ(1u, sentCount(route));

    check(true);  // forced: asks
    ASSERT_TRUE(runUntil([&] { return answersSeen.size() == 3; }));
    EXPECT_EQ(2u, sentCount(route));

    // The test has not advanced the clock since the forced check, so only the return to the
    // foreground can explain the third request.
    GameUser::getInstance()->applicationWillEnterForeground();  // back from the background: asks
    check(false);
    ASSERT_TRUE(runUntil([&] { return answersSeen.size() == 4; }));
    EXPECT_EQ(3u, sentCount(route));

    engine::Clock::advance(1800);  // half an hour later: asks
    check(false);
    ASSERT_TRUE(runUntil([&] { return answersSeen.size() == 5; }));
    EXPECT_EQ(4u, sentCount(route));
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true}), answersSeen);
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false));
    EXPECT_EQ(nullptr, shownPopup());
}

TEST_F(BackupRestoreTest, FailedOrEmptyServerAnswersLetTheDeviceGoOn) {
    registerPlayer("12345678", 5000);
    const std::string route = std::string(LOAD) + "#4";
    // No list entry, an error code, text that is not JSON, a marker under status 500, and an entry
    // of the wrong shape. A device is locked on a readable marker, so these faults must not shut
    // the player out.
    for (const auto& [body, status] :
         std::vector<std::pair<std::string, int>>{{ok("\"list\":[]"), 200},
                                                  {"{\"ret\":30}", 200},
                                                  {"not json", 200},
                                                  {slot("4", "x"), 500},
                                                  {ok(R"("list":[{"gameUserDatas":{}}])"), 200}}) {
        SCOPED_TRACE(body);
        answers.clear();
        script(route, body, status);
        // -1 means not answered yet, which a bool could not tell from false.
        int answered = -1;
        // Forced, because the checks run back to back and the half-hour interval could answer the
        // later ones without the server.
        flow()->checkRestored(true, [&](bool ok) { answered = ok; });
        ASSERT_TRUE(runUntil([&] { return answered != -1; }));
        EXPECT_EQ(1, answered);
    }
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false));
}

TEST_F(BackupRestoreTest, ADeviceWhoseDataMovedAwayIsLockedForGood) {
    registerPlayer("12345678", 5000);
    // Older than the server's marker, as if another device took the data over later. The two
    // differ, so the check fails.
    store()->setStringForKey(StoreKeys::PLAY_RESTORED, "2026/12/01 08:00:00");
    script(std::string(LOAD) + "#4", slot("4", "2026/12/30 09:00:00"));
    int answered = -1;
    flow()->checkRestored(false, [&](bool ok) { answered = ok; });
    ASSERT_TRUE(runUntil([&] { return answered != -1; }));
    EXPECT_EQ(0, answered);
    EXPECT_TRUE(store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false));

    // The lock popup: its message, no title and no way out; the back key is refused.
    auto* lock = shown<PopupMenuCCB>();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(LocalizedString("プレイデータが引き継ぎ済みです。\nご利用のデバイスでは利用できません。"),
              labelText(lock, 10));
    EXPECT_EQ(nullptr, MyHelpers::findByTag(lock, 11));
    EXPECT_EQ(nullptr, MyHelpers::findByTag(lock, 12));
    director()->handleKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    director()->handleKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    step(30);
    EXPECT_EQ(lock, shownPopup());

    // The next launch: locked again without asking the server.
    clearQueues();
    GameUser::restart();
    // The static outlives the restart within one process. Zeroing it keeps the half-hour interval
    // from being the reason that no request goes out.
    GameUser::sPrevRestoreCheckSec = 0;
    const size_t asked = sent().size();
    answered = -1;
    flow()->checkRestored(false, [&](bool ok) { answered = ok; });
    // Answered before any frame runs: the stored lock flag decides, not the server.
    EXPECT_EQ(0, answered);
    step(3);
    EXPECT_EQ(asked, sent().size());
    ASSERT_NE(shown<PopupMenuCCB>(), nullptr);
    EXPECT_EQ(nullptr, MyHelpers::findByTag(shownPopup(), 12));
}

// --- the id popup ----------------------------------------------------------------------------------

TEST_F(BackupRestoreTest, IdPopupTakesAtMostEightDigitsAndNeedsAnId) {
    PopupRestoreId* popup = PopupRestoreId::createLayer();
    ASSERT_NE(popup, nullptr);
    std::string answered = "(none)";
    popup->setCallback([&](const std::string& id) { answered = id; });
    MyHelpers::addPopupLayer(nullptr, popup);
    engine::EditBox* field = popup->getEditBox();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), popup->getPopup());
    EXPECT_EQ(PopupRestoreId::MAX_ID_LENGTH, field->getMaxLength());
    EXPECT_EQ(engine::EditBox::InputMode::NUMERIC, field->getInputMode());
    EXPECT_EQ("ID:", field->getPlaceHolder());

    field->openKeyboard();
    // The letters are dropped, leaving 1234; then six digits meet room for four, so 5678 is taken
    // and 90 is cut.
    field->insertText("12ab34");
    EXPECT_EQ("1234", field->getText());
    field->insertText("567890");
    EXPECT_EQ("12345678", field->getText());
    field->insertText("\n");  // the return key does nothing
    step(30);
    EXPECT_EQ(popup, shownPopup());

    field->setText("");
    popup->onClickOK(nullptr);  // empty: a toast, the popup stays
    step(2);
    bool toasted = false;
    for (engine::Node* child : popup->getChildren()) toasted |= dynamic_cast<Toast*>(child) != nullptr;
    EXPECT_TRUE(toasted);
    EXPECT_EQ("(none)", answered);
    director()->handleKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
    director()->handleKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    step(30);
    EXPECT_EQ(popup, shownPopup());  // the back key does nothing

    field->setText("12345678");
    popup->onClickOK(nullptr);
    // The callback gets the id and the popup closes by itself; the frames give it time to leave.
    step(30);
    EXPECT_EQ("12345678", answered);
    EXPECT_EQ(nullptr, shownPopup());
}

}  // namespace
