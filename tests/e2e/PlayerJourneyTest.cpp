// A new player's journey against the reference server (vp-server as a process on a free port over
// a SQLite file of the test), through the real screens on the headless engine and the manual
// clock: a fresh install launches (splash, lobby), declines the restore offer, passes the
// tutorial when one is linked, registers a nickname in the profile popup and gets the first
// chips of the app parameters; the daily roulette comes once for the server day and its prize
// reaches the server; a table plays seeded rounds; back in the lobby the same day brings no
// roulette; a relaunch over the same store files keeps balance, rank and records, and the
// server holds the same balance.
#include "ServerHarness.h"
#include "support/PlaySceneTestSupport.h"
#include "support/ReferenceServerProcess.h"

#include "account/BackupRestore.h"
#include "account/Games.h"
#include "app/AppDelegate.h"
#include "engine/ControlButton.h"
#include "engine/EditBox.h"
#include "engine/HttpClient.h"
#include "engine/MenuItem.h"
#include "engine/RandomHelper.h"
#include "platform/MyOSService.h"
#include "rules/PokerHand.h"
#include "screens/AppliTopScene.h"
#include "screens/BackupFlow.h"
#include "screens/MessageScene.h"
#include "screens/MyRecordScene.h"
#include "screens/NicknameScene.h"
#include "screens/PopupMenuCCB.h"
#include "screens/RouletteScene.h"
#include "screens/ScreenSession.h"
#include "screens/SplashScene.h"
#include "table/Poker.h"
#include "table/TCard.h"
#include "table/TableHand.h"
#include "util/Constant.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

namespace {

using play_test::PlaySceneFixture;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayerJourneyTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        if (HasFatalFailure()) return;
#if !defined(VP_SERVER_PATH) || !defined(VP_SERVER_CONFIG_DIR)
        GTEST_SKIP() << "the reference server (target vp-server) is not part of this build";
#else
        // The parameter document the server serves, read here for the values the rules make exact.
        const std::string paramsPath = std::string(VP_SERVER_CONFIG_DIR) + "/app-params.json";
        params = nlohmann::json::parse(readText(paramsPath), nullptr, false);
        ASSERT_TRUE(params.is_object()) << paramsPath;

        // The development settings of the game, with both origins on this test's server.
        std::string settings = readText(std::string(VP_CONFIG_DIR) + "/settings.json");
        Settings keys;
        ASSERT_TRUE(keys.parse(settings));
        test_support::ReferenceServerProcess::Options options;
        options.program = VP_SERVER_PATH;
        options.databasePath = workDir + "server.sqlite";
        options.appParamsPath = paramsPath;
        options.appliId = keys.appliId();
        options.accessKey = keys.accessKey();
        options.rankingAccessKey = keys.rankingAccessKey();
#ifdef VP_CONTENTS_DIR
        options.contentsPath = VP_CONTENTS_DIR;  // the designs the document links
#endif
        serverPort = reference.start(options, [this] {
            // A served request wakes runUntil like an arrived answer does.
            std::lock_guard<std::mutex> lock(mutex);
            ++arrivals;
            arrived.notify_all();
        });
        ASSERT_GT(serverPort, 0) << reference.output();
        const std::string origin = "127.0.0.1:8080";
        for (size_t at = settings.find(origin); at != std::string::npos; at = settings.find(origin, at))
            settings.replace(at, origin.size(), "127.0.0.1:" + std::to_string(serverPort));
        savedSettings = Settings::get();
        restoreSettings = true;
        Settings mine;
        ASSERT_TRUE(mine.parse(settings));
        Settings::set(mine);

        // The launch finds "Published" relative to the working directory, as on a device.
        char here[PATH_MAX];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        savedCwd = here;
        const std::string root = VP_PUBLISHED_DIR;
        ASSERT_EQ(::chdir(root.substr(0, root.rfind('/')).c_str()), 0);
        freshProcessState();
#endif
    }

    void TearDown() override {
        app.reset();
        engine::HttpClient::destroyInstance();  // nothing may still talk to the server
        reference.stop();
        // Every request the game sent was understood by the reference server.
        for (const std::string& line : reference.requestLines())
            EXPECT_NE(std::string::npos, line.find("\"status\":200")) << line;
        if (!savedCwd.empty()) {
            EXPECT_EQ(::chdir(savedCwd.c_str()), 0);
        }
        if (restoreSettings) Settings::set(savedSettings);
        GameUser::sToday.clear();
        GameUser::sTime.clear();
        MyOSService::resetState();
        BackupRestore::getInstance()->resetState();
        lastMessage = {};
        PlaySceneFixture::TearDown();
    }

    // What a new process starts from: an empty director, no popups, the first-run steps not
    // done, no server clock, and the network answering on the frame thread.
    void freshProcessState() {
        clearQueues();
        director()->reset();
        director()->setFrameSize(WIDTH, HEIGHT);
        ScreenSession::get() = ScreenSession();
        GameUser::sToday.clear();
        GameUser::sTime.clear();
        GameUser::sPrevRestoreCheckSec = 0;
        MyOSService::resetState();
        BackupRestore::getInstance()->resetState();
        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> fn) {
            director()->getScheduler()->performFunctionInMainThread(std::move(fn));
            std::lock_guard<std::mutex> lock(mutex);
            ++arrivals;
            arrived.notify_all();
        });
    }

    void launch() {
        app = std::make_unique<AppDelegate>(AppDelegate::Platform::Android);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    // The process ends after going to the background, and the app starts again over the same
    // store file: the account, the options and the store are built anew from it.
    void relaunch() {
        app->applicationDidEnterBackground();
        app.reset();
        engine::HttpClient::destroyInstance();
        clearQueues();
        director()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStorePath(workDir + "store.sqlite");
        MyUserDefault::getInstance()->setBackupNotice([] {});
        GameUser::restart();
        GameOptions::restart();
        freshProcessState();
        launch();
    }

    // Frames until done() holds, waiting (bounded, real time) for the network between frames.
    bool runUntil(const std::function<bool()>& done, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int seen;
            {
                std::lock_guard<std::mutex> lock(mutex);
                seen = arrivals;
            }
            advance(1.0 / 60);
            if (done()) return true;
            std::unique_lock<std::mutex> lock(mutex);
            arrived.wait_for(lock, std::chrono::milliseconds(5), [&] { return arrivals != seen; });
        }
        return done();
    }
    // runUntil, the player confirming every server message on the way.
    bool runPastMessages(const std::function<bool()>& done, double seconds = 20) {
        return runUntil(
            [&] {
                if (done()) return true;
                if (auto* message = shown<MessageScene>()) {
                    // A closing popup stays a few frames; held, its address cannot come back as a new one's.
                    if (message != lastMessage.get()) ++messagesConfirmed;
                    lastMessage = engine::RefPtr<MessageScene>(message);
                    pressSelector(message, "PopupMessage", "onClickOK", named(message, "okButton"));
                }
                return false;
            },
            seconds);
    }

    static MyBaseScene* frontPopup() {
        return MyHelpers::sPopups.empty() ? nullptr : MyHelpers::sPopups.front().second;
    }
    template <class T>
    static T* shown() {
        return dynamic_cast<T*>(frontPopup());
    }
    template <class T>
    static T* queued() {
        for (const auto& entry : MyHelpers::sPopups)
            if (auto* popup = dynamic_cast<T*>(entry.second)) return popup;
        return nullptr;
    }
    // The lobby of the running scene (popups may lie above it).
    static AppliTopScene* lobby() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<AppliTopScene*>(child)) return screen;
        return nullptr;
    }
    static engine::Node* named(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = named(child, name)) return found;
        return nullptr;
    }

    // Presses a button of owner's layout by its selector: the layout names the selector, and the
    // handler the layout loader bound to it runs with the button as sender.
    static void pressSelector(MyBaseScene* owner, const std::string& layoutStem, const std::string& selector,
                              engine::Ref* sender) {
        ASSERT_NE(owner, nullptr);
        EXPECT_TRUE(play_test::namesOf(layoutStem).selectors.count(selector)) << layoutStem << " has no " << selector;
        engine::ControlCallback handler = owner->onResolveControlSelector(owner, selector);
        ASSERT_TRUE(bool(handler)) << layoutStem << ": " << selector;
        handler(sender, engine::Control::EventType::TOUCH_UP_INSIDE);
    }

    // A tutorial screen, when the lobby links one: the player leaves it by its skip button (or,
    // page by page, its end or close button); without one, by the way back to the lobby.
    void passTutorial() {
        if (lobby()) {
            EXPECT_TRUE(loggedContains("no tutorial to open")) << "neither a tutorial nor its missing link";
            return;
        }
        ASSERT_TRUE(bool(LobbyLinks::get().createTutorialScene)) << "the lobby went away without a tutorial";
        for (int page = 0; page < 20 && !lobby(); ++page) {
            engine::Node* button = nullptr;
            size_t best = 3;
            const char* const words[] = {"skip", "end", "close"};
            std::function<void(engine::Node*)> find = [&](engine::Node* node) {
                std::string name = node->getName();
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return char(std::tolower(c)); });
                const bool pressable =
                    dynamic_cast<engine::ControlButton*>(node) || dynamic_cast<engine::MenuItem*>(node);
                for (size_t w = 0; pressable && node->isVisible() && w < best; ++w) {
                    if (name.find(words[w]) == std::string::npos) continue;
                    button = node;
                    best = w;
                }
                for (engine::Node* child : node->getChildren()) find(child);
            };
            find(director()->getRunningScene());
            if (!button) break;
            if (auto* control = dynamic_cast<engine::ControlButton*>(button))
                control->sendActionsForControlEvents(unsigned(engine::Control::EventType::TOUCH_UP_INSIDE));
            else
                static_cast<engine::MenuItem*>(button)->activate();
            advance(1.0);
        }
        if (!lobby()) MyHelpers::replaceScene(AppliTopScene::createScene());
        advance(0.5);
        ASSERT_NE(lobby(), nullptr);
    }

    // --- the table ----------------------------------------------------------------------------
    Poker& poker() { return *logic().getPoker(); }
    int64_t stake() { return int64_t(logic().getBet()) * logic().getLines() * PlayScene::coinValue; }
    // What the cards on the table pay at the current bet, by the table's pay table.
    int64_t tablePays() {
        PokerHand& evaluator = *logic().getPokerHand();
        auto pays = [&](const std::vector<TCard*>& cards) {
            const int hand = checkPokerHand(evaluator, cards).handId;
            return hand > 0 ? int64_t(evaluator.getPokerHandCoin(hand, logic().getBet())) * PlayScene::coinValue : 0;
        };
        int64_t total = pays(poker().hand);
        for (const auto& line : poker().lineHands) total += pays(line);
        return total;
    }
    // The one-bet button steps the bet round 1..5 until it is `bet`.
    void betOn(int bet) {
        for (int i = 0; i < 5 && logic().getBet() != bet; ++i) press("betOneButton", 0.2);
        ASSERT_EQ(logic().getBet(), bet);
    }
    // The hold buttons until exactly `held` are held.
    void holdExactly(const std::set<int>& held) {
        for (int slot = 0; slot < Poker::kSlots; ++slot) {
            if (poker().isHeld(slot) == (held.count(slot) > 0)) continue;
            press("holdButton" + std::to_string(slot + 1), 0.4);
            ASSERT_EQ(poker().isHeld(slot), held.count(slot) > 0) << "slot " << slot;
        }
    }
    // The popups a round may open (a congratulation) go, so taps reach the table.
    void closeRoundPopups() {
        for (int i = 0; i < 8 && !MyHelpers::sPopups.empty(); ++i) {
            MyHelpers::removePopupLayer(nullptr);
            advance(0.3);
        }
        ASSERT_TRUE(MyHelpers::sPopups.empty());
    }

    // --- the server ---------------------------------------------------------------------------
    // A form post to the server on a client of the test, read as the game reads answers.
    vptest::Answer post(const std::string& path, const vptest::Params& form) const {
        httplib::Client client("127.0.0.1", serverPort);
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        vptest::Answer answer;
        auto res = client.Post(path.c_str(), vptest::formBody(form), "application/x-www-form-urlencoded");
        if (!res) return answer;
        answer.status = res->status;
        answer.body = res->body;
        answer.json = nlohmann::json::parse(answer.body, nullptr, false);
        return answer;
    }
    // The balance the server holds for userId (data slot "3").
    std::optional<int64_t> serverBalance(const std::string& userId) const {
        const Settings& settings = Settings::get();
        const vptest::Answer answer = post(vptest::Path::kLoad, {{"appli_id", settings.appliId()},
                                                                 {"game_key", Constant::WAPI::GAME_COIN_KEY},
                                                                 {"access_key", settings.accessKey()},
                                                                 {"user_id", userId}});
        const std::optional<std::string> data = answer.status == 200 ? vptest::slotDataOf(answer) : std::nullopt;
        if (!data) return std::nullopt;
        return std::strtoll(data->c_str(), nullptr, 10);
    }
    // Frames until the server holds the account's balance.
    bool serverHoldsTheBalance() {
        const std::string id = user()->getUserId();
        return runUntil([&] { return serverBalance(id) == user()->getCoin(); });
    }

    static GameUser* user() { return GameUser::getInstance(); }
    static MyUserDefault* store() { return MyUserDefault::getInstance(); }
    static int64_t record(const char* key) { return store()->getLongLongForKey(key, 0); }

    test_support::ReferenceServerProcess reference;
    int serverPort = 0;
    nlohmann::json params;
    std::unique_ptr<AppDelegate> app;
    Settings savedSettings;
    bool restoreSettings = false;
    std::string savedCwd;
    std::mutex mutex;
    std::condition_variable arrived;
    int arrivals = 0;
    int messagesConfirmed = 0;
    engine::RefPtr<MessageScene> lastMessage;
};

TEST_F(PlayerJourneyTest, NewPlayerRegistersSpinsPlaysAndKeepsEverythingOverARelaunch) {
    const int64_t firstGrant = params["coin"]["initialCoin"].get<int64_t>();
    const std::vector<int> prizes = params["roulette"]["addCoin"].get<std::vector<int>>();
    const int initialRank = params["rank"]["initial"].get<int>();

    // --- a fresh install: splash, then the lobby with the restore offer ----------------------
    launch();
    ASSERT_FALSE(HasFatalFailure());
    advance(0.1);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    EXPECT_NE(dynamic_cast<SplashScene*>(director()->getRunningScene()->getChildren().back()), nullptr)
        << "Android shows the splash first";
    advance(SplashScene::SHOW_SECONDS + 0.2);
    ASSERT_NE(lobby(), nullptr) << "the splash gives way to the lobby";
    EXPECT_TRUE(user()->getUserId().empty());
    EXPECT_LT(user()->getCoin(), 0) << "no balance before the parameters grant one";

    auto* offer = shown<PopupMenuCCB>();
    ASSERT_NE(offer, nullptr) << "the restore offer comes first";
    advance(0.5);  // slides in, past the click guard
    pressSelector(offer, "PopupStart", "onClickButton", MyHelpers::findByTag(offer, BackupFlow::START_FRESH));
    advance(0.5);

    // --- the tutorial (when linked), then the profile popup registers a nickname -------------
    passTutorial();
    ASSERT_FALSE(HasFatalFailure());
    // The offer was still sliding out when the tutorial replaced the scene: it must not come back.
    if (auto* stale = shown<PopupMenuCCB>()) {
        EXPECT_EQ(MyHelpers::findByTag(stale, BackupFlow::START_FRESH), nullptr) << "the restore offer again";
    }
    NicknameScene* profile = nullptr;
    ASSERT_TRUE(runUntil([&] { return (profile = shown<NicknameScene>()) != nullptr; }, 5)) << "the profile popup";
    advance(0.5);
    engine::EditBox* field = profile->getField();
    ASSERT_NE(field, nullptr);
    field->openKeyboard();
    field->insertText("Taro");
    field->closeKeyboard();
    EXPECT_EQ(field->getText(), "Taro");
    pressSelector(profile, "PopupNickname", "onClickOK", nullptr);

    // The parameters' welcome message is read and confirmed; then the first grant, exactly.
    ASSERT_TRUE(runPastMessages([&] { return !user()->getUserId().empty() && user()->getCoin() >= 0; }))
        << "registration and the first grant; log:\n"
        << reference.output();
    const std::string userId = user()->getUserId();
    EXPECT_EQ(messagesConfirmed, 1) << "a fresh store shows the welcome message";
    const vptest::Answer profileAnswer = post(vptest::Requests::profilePath(userId), {{"json", "1"}});
    ASSERT_EQ(profileAnswer.ret(), 0) << profileAnswer.body;
    EXPECT_EQ(profileAnswer.json["user"]["User"]["nickname"], "Taro") << "the server registered the typed nickname";
    EXPECT_EQ(user()->getCoin(), firstGrant);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::COIN, -2), firstGrant);
    EXPECT_EQ(store()->getStringForKey(StoreKeys::COIN_DIGIT, ""), GameUser::createCoinMD5(firstGrant));
    EXPECT_EQ(store()->getStringForKey(StoreKeys::USER_ID, ""), userId);
    EXPECT_EQ(user()->getRank(), initialRank);
    EXPECT_EQ(queued<NicknameScene>(), nullptr);

    // --- the daily roulette: once for the server day, its prize credited and uploaded ----------
    RouletteScene* roulette = nullptr;
    ASSERT_TRUE(runPastMessages([&] { return (roulette = shown<RouletteScene>()) != nullptr; }))
        << "the roulette on the lobby after registration";
    ASSERT_NE(lobby(), nullptr);
    const std::string rouletteDay = GameUser::sToday;
    ASSERT_FALSE(rouletteDay.empty());
    EXPECT_EQ(store()->getStringForKey(StoreKeys::DAILY_PRESENT_DAY, ""), rouletteDay);
    EXPECT_EQ(user()->getRouletteCoins(), prizes);
    EXPECT_EQ(messagesConfirmed, 2) << "the daily check brings the server's news before the roulette";
    engine::RandomHelper::seed(20261231);
    ASSERT_TRUE(runUntil([&] { return roulette->getStopButton() && roulette->getStopButton()->isEnabled(); }, 5));
    advance(0.5);  // the wheel spins a while
    const int64_t beforePrize = user()->getCoin();
    pressSelector(roulette, "PopupDailyBonus", "onClickStop", roulette->getStopButton());
    ASSERT_TRUE(runUntil([&] { return roulette->getLastPrize() >= 0; }, 10)) << "the wheel runs out to a result";
    const int prize = roulette->getLastPrize();
    EXPECT_TRUE(prize == 0 || std::find(prizes.begin(), prizes.end(), prize) != prizes.end()) << prize;
    EXPECT_EQ(user()->getCoin(), beforePrize + prize);
    EXPECT_TRUE(serverHoldsTheBalance()) << "the prize's upload; server has " << serverBalance(userId).value_or(-1)
                                         << ", the game " << user()->getCoin();
    advance(0.5);
    pressSelector(roulette, "PopupDailyBonus", "onClickClose", roulette->getOkButton());
    advance(1.0);
    EXPECT_TRUE(MyHelpers::sPopups.empty());
    const int64_t afterRoulette = user()->getCoin();
    EXPECT_EQ(afterRoulette, firstGrant + prize);

    // --- a table from the lobby's drum, several seeded rounds --------------------------------
    const std::vector<int> games = Games::getGames();
    const size_t index = size_t(std::find(games.begin(), games.end(), Games::JACKS_OR_BETTER) - games.begin());
    ASSERT_LT(index, lobby()->getItems().size());
    const std::vector<int>& focused = lobby()->getFocusedItems();
    EXPECT_NE(std::find(focused.begin(), focused.end(), int(index)), focused.end())
        << "the drum opens on the first table";
    tap(lobby()->getItems()[index]);
    ASSERT_TRUE(runUntil([] { return PlayScene::getCurrentScene() != nullptr; }, 5)) << "the table opens";
    advance(2.5);  // enters and starts
    table = PlayScene::getCurrentScene();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(ScreenSession::get().table.gameId, Games::JACKS_OR_BETTER);
    EXPECT_EQ(user()->getCoin(), afterRoulette);

    const int64_t betBefore = record(MyRecordScene::KEY_TOTAL_BET);
    const int64_t wonBefore = record(MyRecordScene::KEY_TOTAL_WON);
    const int64_t playsBefore = record(MyRecordScene::KEY_COUNT_PLAY);
    const int rankCoinBefore = user()->getRankCoin();
    // Bets below five coins: a royal flush pays by the pay table, not the shared pot.
    const int bets[] = {1, 2, 4, 3, 1, 4, 2, 3};
    engine::RandomHelper::seed(7);
    std::mt19937 holds{7};
    int64_t stakes = 0, wins = 0;
    int round = 0;
    for (int bet : bets) {
        SCOPED_TRACE("round " + std::to_string(round++));
        betOn(bet);
        const int64_t before = user()->getCoin();
        press("dealButton", 1.0);
        EXPECT_EQ(user()->getCoin(), before - stake()) << "charged at the deal";
        stakes += stake();
        std::set<int> held;
        for (int slot = 0; slot < Poker::kSlots; ++slot)
            if (holds() % 2) held.insert(slot);
        holdExactly(held);
        press("drawButton", 2.0);
        ASSERT_TRUE(logic().isRoundOver());
        const int64_t pays = tablePays();
        EXPECT_EQ(logic().getWon(), pays);
        EXPECT_EQ(logic().isDoubleOffer(), pays > 0);
        wins += pays;
        closeRoundPopups();
        if (logic().isDoubleOffer()) {
            tap(named(table->getMember("doubleParent"), "takeWinButton"));
            advance(1.0);
            closeRoundPopups();
        }
        ASSERT_EQ(logic().getWon(), 0);
        ASSERT_EQ(user()->getCoin(), before - stake() + pays);
    }
    EXPECT_GT(wins, 0) << "the seeded rounds include paying ones";
    EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_BET) - betBefore, stakes);
    EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_WON) - wonBefore, wins);
    EXPECT_EQ(record(MyRecordScene::KEY_COUNT_PLAY) - playsBefore, int64_t(std::size(bets)));
    const int64_t afterRounds = user()->getCoin();
    EXPECT_EQ(afterRounds, afterRoulette - (record(MyRecordScene::KEY_TOTAL_BET) - betBefore) +
                               (record(MyRecordScene::KEY_TOTAL_WON) - wonBefore));
    EXPECT_EQ(user()->getRank(), initialRank) << "far below a rank step";
    EXPECT_EQ(int64_t(user()->getRankCoin() - rankCoinBefore), stakes) << "every stake counts toward the rank";

    // --- back to the lobby four hours later, the same server day: a full daily check, no roulette
    engine::Clock::advance(4 * 60 * 60 + 60);
    const size_t paramsFetched = reference.served(Constant::WAPI::WAPI_LOAD_APP_PARAMS);
    tap(named(table->getParent(), "pauseButton"));
    table = nullptr;
    ASSERT_TRUE(runUntil([] { return lobby() != nullptr && PlayScene::getCurrentScene() == nullptr; }, 5))
        << "the pause button between rounds leads to the lobby";
    ASSERT_TRUE(runPastMessages([&] { return reference.served(Constant::WAPI::WAPI_LOAD_APP_PARAMS) > paramsFetched; }))
        << "the daily check fetches the parameters again";
    advance(1.0);
    if (GameUser::sToday == rouletteDay) {
        EXPECT_EQ(queued<RouletteScene>(), nullptr) << "one roulette per server day";
    }
    EXPECT_EQ(user()->getCoin(), afterRounds);
    EXPECT_TRUE(serverHoldsTheBalance()) << "the lobby's jackpot refresh uploads the balance; server has "
                                         << serverBalance(userId).value_or(-1) << ", the game " << user()->getCoin();
    closeRoundPopups();

    // --- a relaunch over the same store files ------------------------------------------------
    const size_t paramsBeforeRelaunch = reference.served(Constant::WAPI::WAPI_LOAD_APP_PARAMS);
    relaunch();
    ASSERT_FALSE(HasFatalFailure());
    advance(SplashScene::SHOW_SECONDS + 0.3);
    ASSERT_NE(lobby(), nullptr);
    EXPECT_EQ(queued<PopupMenuCCB>(), nullptr) << "no restore offer for a registered player";
    EXPECT_EQ(queued<NicknameScene>(), nullptr);
    EXPECT_EQ(user()->getUserId(), userId);
    EXPECT_EQ(user()->getCoin(), afterRounds);
    EXPECT_EQ(user()->getRank(), initialRank);
    EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_BET) - betBefore, stakes);
    EXPECT_EQ(record(MyRecordScene::KEY_TOTAL_WON) - wonBefore, wins);
    EXPECT_EQ(record(MyRecordScene::KEY_COUNT_PLAY) - playsBefore, int64_t(std::size(bets)));
    const int rankCoinAfterRelaunch = user()->getRankCoin();
    ASSERT_TRUE(runPastMessages([&] {
        return reference.served(Constant::WAPI::WAPI_LOAD_APP_PARAMS) > paramsBeforeRelaunch;
    })) << "the relaunched lobby's daily check";
    advance(1.0);
    if (GameUser::sToday == rouletteDay) {
        EXPECT_EQ(queued<RouletteScene>(), nullptr) << "still the same server day";
        EXPECT_EQ(user()->getCoin(), afterRounds);
    }
    EXPECT_NE(lobby(), nullptr) << "no saved round takes the player to a table";
    EXPECT_EQ(messagesConfirmed, 2) << "a message read once does not come again, not even after a relaunch";
    EXPECT_TRUE(serverHoldsTheBalance()) << "server has " << serverBalance(userId).value_or(-1) << ", the game "
                                         << user()->getCoin();

    // The bets gathered toward the next rank outlive the process like the rank itself.
    EXPECT_EQ(int64_t(rankCoinAfterRelaunch - rankCoinBefore), stakes);
    EXPECT_EQ(int64_t(store()->getIntegerForKey(StoreKeys::RANK_COIN, 0) - rankCoinBefore), stakes);
}

}  // namespace
