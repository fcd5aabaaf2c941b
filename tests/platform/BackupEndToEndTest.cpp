// The cloud backup and takeover end to end: the desktop Java component (its cloud is a folder of
// the test) and the reference game server (vp-server, started as a process on a free port over
// a SQLite file of the test), with the player registered through the account's own registration.
// Device A registers, puts its balance on the server and backs up; device B takes the data over
// with the server's balance; device A then locks itself at its next taken-over check.
#include "BackupTestSupport.h"

#include "account/Constant.h"
#include "frame/LocalizedString.h"
#include "frame/MessageScene.h"
#include "platform/PopupRestoreId.h"

#include "engine/EditBox.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <thread>

extern char** environ;

namespace {

using namespace backup_test;

const char* const kShortFailure =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\nもう一度はじめからやり直してください。";
const char* const kLocked = "プレイデータが引き継ぎ済みです。\nご利用のデバイスでは利用できません。";
const char* const kRankingKey = "rAnkKey42";

// vp-server as a child process. Its standard error (start-up line, one JSON line per request,
// written once the request's storage is done) is read by a thread of its own; onLine is called
// for every line.
class ReferenceServer {
public:
    ~ReferenceServer() { stop(); }

    // Starts program over the SQLite file databasePath with the game's keys; answers the port, or
    // 0 with the output in error().
    int start(const std::string& program, const std::string& databasePath, std::function<void()> onLine) {
        _onLine = std::move(onLine);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        // Keys through the environment: flags would show them in the process list.
        std::vector<std::string> env = {std::string("VP_SERVER_APPLI_ID=") + APPLI,
                                        std::string("VP_SERVER_ACCESS_KEY=") + KEY,
                                        std::string("VP_SERVER_RANKING_ACCESS_KEY=") + kRankingKey};
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = {program,           "--port",    "0", "--database", "sqlite:" + databasePath,
                                         "--threads",       "8",         "--db-pool-size", "2"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            _pid = -1;
            close(fds[0]);
            return 0;
        }
        _err = fdopen(fds[0], "r");
        // Blocks until the server listens, or until it exits (end of its output).
        const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
        char line[4096];
        while (std::fgets(line, sizeof line, _err)) {
            std::smatch match;
            const std::string text = line;
            append(text);
            if (std::regex_search(text, match, listening)) {
                _reader = std::thread([this] { drain(); });
                return std::stoi(match[1]);
            }
        }
        return 0;
    }

    // SIGTERM: the server finishes the requests in flight and exits.
    void stop() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
        if (_reader.joinable()) _reader.join();
        if (_err) std::fclose(_err);
        _err = nullptr;
    }

    std::string output() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _output;
    }
    // The request lines, one per request the server answered.
    std::vector<std::string> requestLines() {
        std::vector<std::string> lines;
        std::stringstream text(output());
        std::string line;
        while (std::getline(text, line)) {
            if (line.find("\"path\":") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
    // Requests answered on path.
    size_t served(const std::string& path) {
        size_t n = 0;
        for (const std::string& line : requestLines()) n += line.find("\"path\":\"" + path + "\"") != std::string::npos;
        return n;
    }

private:
    void drain() {
        char line[4096];
        while (std::fgets(line, sizeof line, _err)) {
            append(line);
            if (_onLine) _onLine();
        }
    }
    void append(const std::string& text) {
        std::lock_guard<std::mutex> lock(_mutex);
        _output += text;
    }

    pid_t _pid = -1;
    FILE* _err = nullptr;
    std::thread _reader;
    std::mutex _mutex;
    std::string _output;
    std::function<void()> _onLine;
};

class BackupEndToEndTest : public BackupFixture {
protected:
    void SetUp() override {
        BackupFixture::SetUp();
        if (HasFatalFailure()) return;
#ifndef VP_SERVER_PATH
        GTEST_SKIP() << "the reference server (target vp-server) is not part of this build";
#else
        if (!std::filesystem::exists(VP_SERVER_PATH)) GTEST_SKIP() << "the reference server is not built: " << VP_SERVER_PATH;
        const int serverPort =
            reference.start(VP_SERVER_PATH, (jvm_test::testDir() / "server.sqlite").string(), [this] {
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
            EXPECT_NE(std::string::npos, line.find("\"ret\":0")) << line;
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

        flow()->startBackupFlow();
        EXPECT_TRUE(press(BackupRestore::CHOICE_YES));
        EXPECT_TRUE(runUntilPopupWithTag(BackupRestore::USER_ID_LABEL_TAG)) << jvm_test::journalText();
        EXPECT_EQ(MyHelpers::addNumberComma(id), labelText(shownPopup(), BackupRestore::USER_ID_LABEL_TAG))
            << jvm_test::journalText();
        press(0);
        step(12);
        return id;
    }

    // The takeover offer answered "take over" on the current device, the id typed into the id
    // popup.
    void takeOverWithId(const std::string& typed) {
        flow()->startRestoreFlow([this](bool again) { doneCalls.push_back(again); });
        ASSERT_TRUE(press(BackupRestore::TAKE_OVER));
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
        return labelText(shownPopup(), BackupRestore::MESSAGE_LABEL_TAG);
    }

    ReferenceServer reference;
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
        return dynamic_cast<PopupMenuCCB*>(popup) && MyHelpers::findByTag(popup, BackupRestore::MESSAGE_LABEL_TAG);
    }));
    // The confirmation names the id and the nickname the server registered.
    const std::string confirm = labelText(shownPopup(), BackupRestore::MESSAGE_LABEL_TAG);
    ASSERT_NE(std::string::npos, confirm.find("Ace")) << confirm << reference.output();
    EXPECT_NE(std::string::npos, confirm.find(id)) << confirm;
    ASSERT_TRUE(press(BackupRestore::CHOICE_YES));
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
    EXPECT_TRUE(doneCalls.empty());                      // a completed takeover never answers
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
    EXPECT_EQ(LocalizedString(kLocked), labelText(shownPopup(), BackupRestore::MESSAGE_LABEL_TAG));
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
