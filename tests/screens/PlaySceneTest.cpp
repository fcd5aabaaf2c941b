// The table screen on the real layout and the real controller: the layout gives every member the
// screen and the controller reach and names only frames the baked sheets hold; deal and draw
// through the real buttons play a round that pays by the evaluator; the bet buttons follow the
// balance; the pause button leaves or opens the pause menu; the background and saved-round hooks;
// the advisor's hint button; the taken-over checks; the world-ranking answer; an offscreen
// picture of the table.
#include "support/PlaySceneTestSupport.h"

#include "account/BackupRestore.h"
#include "account/GameOptions.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LoopbackHttpServer.h"
#include "engine/MenuItem.h"
#include "engine/RenderTexture.h"
#include "engine/SdlRenderer.h"
#include "platform/MyOSService.h"
#include "rules/PokerHand.h"
#include "rules/StrategyAdvisor.h"
#include "screens/PauseScene.h"
#include "screens/PopupPayTable.h"
#include "screens/ScreenSession.h"
#include "screens/SettingScene.h"
#include "table/Poker.h"
#include "table/TCard.h"
#include "table/TableHand.h"
#include "ui/ToastMessage.h"
#include "util/LocalizedString.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include <picojson.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using play_test::PlaySceneFixture;

class PlaySceneTest : public PlaySceneFixture {};

TEST_F(PlaySceneTest, LayoutGivesEveryMemberAndSelectorAndNamesOnlyBakedFrames) {
    ASSERT_NE(open(1, 100000), nullptr);
    const play_test::LayoutNames names = play_test::namesOf("PlayPoker");
    const auto& known = PlayScene::memberNames();
    for (const std::string& member : names.members) {
        EXPECT_NE(std::find(known.begin(), known.end(), member), known.end()) << "unknown member " << member;
        EXPECT_NE(table->getMember(member), nullptr) << member;
    }
    // What the controller reaches by name, and what the screen keeps for itself.
    for (const char* member :
         {"dealButton",      "drawButton",       "betMaxButton", "betOneButton", "payTableButton", "holdButton1",
          "holdButton2",     "holdButton3",      "holdButton4",  "holdButton5",  "resultBack",     "resultMessage",
          "betMark",         "betCoinMark",      "doubleParent", "title",        "jackpotBack",    "jackpotParent",
          "gotDollarParent", "ownCoinParent",    "betParent",    "payTableBack", "payTableLine",   "playArea",
          "adParent",        "backgroundParent", "background1",  "background2"})
        EXPECT_TRUE(names.members.count(member)) << "layout lacks " << member;
    for (const std::string& selector : names.selectors) {
        EXPECT_TRUE(table->onResolveControlSelector(table, selector)) << selector;
        EXPECT_TRUE(table->onResolveMenuSelector(table, selector)) << selector;
    }
    EXPECT_FALSE(table->onResolveControlSelector(table, "onClickNothing"));
    play_test::expectFramesLoaded("PlayPoker");
    EXPECT_TRUE(loggedWithTag("assert").empty());
    // Load step: the slots' buttons and the announcement are hidden; the jackpot shows on a
    // progressive table; the balance shows in chips.
    EXPECT_FALSE(visible("holdButton1"));
    EXPECT_FALSE(visible("resultBack"));
    EXPECT_TRUE(visible("jackpotBack"));
    EXPECT_TRUE(logic().isPlaying());
}

TEST_F(PlaySceneTest, DealAndDrawThroughTheButtonsPlayARoundPaidByTheEvaluator) {
    ASSERT_NE(open(1, 100000), nullptr);
    press("betOneButton");
    EXPECT_EQ(logic().getBet(), 1);
    EXPECT_EQ(balance(), 100000);  // the bet is charged at the deal

    press("dealButton");
    Poker* poker = logic().getPoker();
    ASSERT_EQ(poker->hand.size(), 5u);
    EXPECT_TRUE(poker->hand[0]->isOpen());
    EXPECT_EQ(balance(), 100000 - 100);
    EXPECT_TRUE(visible("drawButton"));
    EXPECT_FALSE(logic().canChangeBet());

    // A tap on a card holds it (the screen's touch listener hands it to the controller).
    const bool heldBefore = poker->isHeld(0);
    tap(poker->hand[0]);
    advance(0.5);
    EXPECT_NE(poker->isHeld(0), heldBefore);

    press("drawButton", 2.0);
    ASSERT_TRUE(logic().isRoundOver());
    const int handId = checkPokerHand(*logic().getPokerHand(), poker->hand).handId;
    const int64_t payout =
        handId > 0 ? int64_t(logic().getPokerHand()->getPokerHandCoin(handId, 1)) * PlayScene::coinValue : 0;
    // A win waits for the double-up choice or is already in the balance.
    EXPECT_EQ(balance() + logic().getWon(), 100000 - 100 + payout) << "hand " << handId;
    EXPECT_TRUE(logic().canChangeBet());
}

TEST_F(PlaySceneTest, BetButtonsFollowTheBalance) {
    struct Case {
        int gameId;
        int64_t chips;
        int startBet;
        const char* button;
        int expectedBet;
        bool shortage;
    };
    const Case cases[] = {
        {1, 3, 3, "betOneButton", 1, false},  // coins for 3 per line: one more wraps to 1
        {1, 1, 1, "betOneButton", 1, true},   // coins for 1 only: the shop is offered
        {1, 50, 2, "betMaxButton", 5, false},
        {8, 40, 1, "betMaxButton", 1, true},  // 10 lines, 40 coins: at most 4 per line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on game " + std::to_string(c.gameId));
        ASSERT_NE(open(c.gameId, c.chips * PlayScene::coinValue), nullptr);
        table->updateBet(c.startBet, "");
        logged.clear();
        press(c.button);
        EXPECT_EQ(logic().getBet(), c.expectedBet);
        // The shortage popup is queued (or logged as not loading where its layout is missing).
        const bool offered = !MyHelpers::sPopups.empty() || loggedContains("PopupChipShortage");
        EXPECT_EQ(offered, c.shortage);
        MyHelpers::cancelPopupLayer();
    }
    EXPECT_EQ(table->getCanBet(5), 4);
}

TEST_F(PlaySceneTest, PauseLeavesForTheLobbyWithoutStakeAndOpensTheMenuDuringARound) {
    int lobbies = 0;
    PlayLinks::get().createTopScene = [&lobbies] {
        ++lobbies;
        engine::Scene* lobby = engine::Scene::create();
        lobby->addChild(MyBaseScene::create());
        return lobby;
    };
    ASSERT_NE(open(1, 100000), nullptr);
    table->updateBet(2, "");
    press("dealButton");
    ASSERT_TRUE(logic().isBettingCoin());

    table->onClickPause(nullptr);
    ASSERT_NE(table->getPauseMenu(), nullptr);
    EXPECT_EQ(table->getChildren().back(), table->getPauseMenu());
    EXPECT_TRUE(table->isPaused());
    EXPECT_FALSE(table->didActive());
    pressBack();  // the menu hears it, on the next frame it continues
    advance(0.1);
    EXPECT_EQ(table->getPauseMenu(), nullptr);
    EXPECT_FALSE(table->isPaused());
    EXPECT_EQ(lobbies, 0);

    // Leaving mid-round returns the stake.
    table->onClickPause(nullptr);
    ASSERT_NE(table->getPauseMenu(), nullptr);
    table->getPauseMenu()->onClickHome(nullptr);
    advance(0.1);
    EXPECT_EQ(lobbies, 1);
    EXPECT_EQ(balance(), 100000);
}

TEST_F(PlaySceneTest, PauseButtonWithNothingAtStakeGoesToTheLobby) {
    int lobbies = 0;
    PlayLinks::get().createTopScene = [&lobbies] {
        ++lobbies;
        return engine::Scene::create();
    };
    ASSERT_NE(open(1, 100000), nullptr);
    ASSERT_FALSE(logic().isBettingCoin());
    table->onClickPause(nullptr);
    advance(0.1);
    EXPECT_EQ(lobbies, 1);
    EXPECT_EQ(PlayScene::getCurrentScene(), nullptr);  // the table is gone, no menu was opened
}

TEST_F(PlaySceneTest, PayTableButtonShowsTheTablesPayTableAndHoldsTheTableMeanwhile) {
    ASSERT_NE(open(8, 100000), nullptr);  // 10 lines: the pay table is a popup
    table->updateBet(3, "");
    EXPECT_TRUE(visible("payTableButton"));
    EXPECT_FALSE(visible("payTableBack"));
    press("payTableButton", 0.5);
    PopupPayTable* popup = PopupPayTable::getCurrent();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), table);
    ASSERT_FALSE(popup->getRows().empty());
    EXPECT_EQ(popup->getRows()[1].coins, logic().getPokerHand()->getPokerHandCoin(popup->getRows()[1].handId, 3));
    EXPECT_TRUE(table->isPaused());
    EXPECT_FALSE(logic().isRepeatTimerRunning());

    pressBack();
    advance(0.5);
    EXPECT_EQ(PopupPayTable::getCurrent(), nullptr);
    EXPECT_FALSE(table->isPaused());
    EXPECT_TRUE(logic().isRepeatTimerRunning());
}

TEST_F(PlaySceneTest, BackgroundHooksKeepTheStakeOfAnUndrawnRound) {
    ASSERT_NE(open(6, 100000), nullptr);  // 4 lines
    table->updateBet(3, "");
    press("dealButton");
    table->applicationDidEnterBackground();
    auto* store = MyUserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey(StoreKeys::PLAY_BET_CENT), 3 * 4 * PlayScene::coinValue);
    EXPECT_EQ(store->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, -1), 0);
    table->applicationWillEnterForeground();
    EXPECT_EQ(store->getIntegerForKey(StoreKeys::PLAY_BET_CENT), 0);
}

TEST_F(PlaySceneTest, SavedRoundFileIsDroppedOnALinkStartAndNotWrittenWithoutValues) {
    const std::string path = files->getWritablePath() + PlayScene::SAVE_FILE;
    engine::ValueMap values;
    values["common.gameId"] = engine::Value(4);
    ASSERT_TRUE(files->writeValueMapToFile(values, path));
    MyOSService::setUrlPlayStart(true);
    EXPECT_FALSE(PlayScene::isSaveGame());
    EXPECT_FALSE(files->isFileExist(path));

    // A saved round restores the table's ids and is deleted once read.
    ASSERT_TRUE(files->writeValueMapToFile(values, path));
    engine::Scene* scene = PlayScene::createScene(TableChoice());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(ScreenSession::get().table.gameId, 4) << "the saved round's table is the last one opened";
    EXPECT_FALSE(files->isFileExist(path));
    director()->replaceScene(scene);
    advance(2.5);

    // The poker controller keeps no round values: nothing is written.
    PlayScene::getCurrentScene()->saveGame();
    EXPECT_FALSE(files->isFileExist(path));
}

int heldMask(const Poker& poker) {
    int mask = 0;
    for (int slot = 0; slot < Poker::kSlots; ++slot)
        if (poker.isHeld(slot)) mask |= 1 << slot;
    return mask;
}

TEST_F(PlaySceneTest, HintButtonFollowsTheAdvisorSwitchAndHoldsTheAdvisedCards) {
    ASSERT_NE(open(1, 100000), nullptr);
    ASSERT_NE(table->getMember("hintButton"), nullptr);
    EXPECT_FALSE(visible("hintButton")) << "the table looks as before while the advisor is off";

    // The switch of the settings popup opened from the table; the button follows once it closes.
    SettingScene::installLinks();
    advance(0.5);
    table->onClickSetting(nullptr);
    SettingScene* settings = SettingScene::getOpenLayer();
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(MyHelpers::sPopups.size(), 1u) << "queued once: a second entry would show it again";
    ASSERT_NE(settings->getToggle("advisorButton"), nullptr);
    settings->getToggle("advisorButton")->activate();
    ASSERT_TRUE(GameOptions::getInstance()->advisor);
    settings->onClickClose(nullptr);
    advance(1.0);
    EXPECT_TRUE(MyHelpers::sPopups.empty());
    EXPECT_FALSE(table->isPaused());
    EXPECT_TRUE(visible("hintButton"));

    // The closing popup purged the frames no sprite showed: the deal still finds every card face
    // (a missing frame fails the test).
    table->updateBet(5, "");
    press("dealButton", 1.5);
    Poker* poker = logic().getPoker();
    ASSERT_EQ(poker->hand.size(), 5u);
    ASSERT_TRUE(poker->hand[0]->isOpen());
    HandValues cards{};
    for (size_t i = 0; i < cards.size(); ++i) cards[i] = CardValue{poker->hand[i]->no, poker->hand[i]->type};
    const StrategyAdvisor own(1);
    const int best = own.bestHold(cards, 5).mask;
    // Whatever the auto-hold kept, the first card is set against the advice.
    if (((heldMask(*poker) ^ best) & 1) == 0) logic().changeHold(0);
    ASSERT_NE(heldMask(*poker), best);

    press("hintButton");
    EXPECT_EQ(heldMask(*poker), best);

    GameOptions::getInstance()->advisor = false;  // the options outlive the test's store
}

TEST_F(PlaySceneTest, TakenOverDataIsCheckedWhenTheTableStartsAndAtEachDeal) {
    auto* store = MyUserDefault::getInstance();
    store->setBoolForKey(StoreKeys::PLAY_NG_RESTORED, true);  // this device's data went elsewhere
    GameUser::sPrevRestoreCheckSec = 0;
    ASSERT_NE(open(1, 100000), nullptr);
    EXPECT_EQ(MyHelpers::sPopups.size(), 1u) << "the lock popup comes up once the table has started";
    clearQueues();  // the lock popup itself cannot be closed

    GameUser::sPrevRestoreCheckSec = 0;
    table->updateBet(1, "");
    table->onClickDeal(nullptr);
    EXPECT_EQ(MyHelpers::sPopups.size(), 1u) << "the deal asks again once the check's interval is over";
    clearQueues();
    GameUser::sPrevRestoreCheckSec = 0;
}

TEST_F(PlaySceneTest, RankingAnswerCountsOnlyForTheScoreSentAndToastsANewPlaceOnce) {
    platform_test::LoopbackHttpServer server;
    std::string answer;  // read on the server's thread while the frame thread waits
    const std::string page =
        "/ranking/" + MyHelpers::getLangJaEn() + "/" + GameUser::getInstance()->getUserId() + "/7/5/leader_board_f/";
    // Answers reach the frame thread through the scheduler; counting them ends each wait. The
    // client's one network thread answers in order, so the ranking answer is the first delivery
    // after the count its route saw (the table's jackpot queries are delivered too).
    std::atomic<int> delivered{0};
    std::atomic<int> deliveredAtServe{-1};
    std::atomic<bool> holdAnswer{false};  // the answer waits while the test changes the screen
    server.on("POST", page, [&](const auto&, auto& res) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (holdAnswer && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.body = answer;
        deliveredAtServe = delivered.load();
    });
    const int port = server.start();
    ASSERT_GT(port, 0);
    // The settings in force with the ranking origin on the test's server.
    const Settings saved = Settings::get();
    picojson::value document;
    ASSERT_TRUE(picojson::parse(document, files->getStringFromFile(Settings::locateFile())).empty());
    ASSERT_TRUE(document.is<picojson::object>());
    picojson::object& root = document.get<picojson::object>();
    if (!root["server"].is<picojson::object>()) root["server"] = picojson::value(picojson::object());
    root["server"].get<picojson::object>()["rankingBaseUrl"] =
        picojson::value("http://127.0.0.1:" + std::to_string(port));
    Settings settings;
    ASSERT_TRUE(settings.parse(document.serialize()));
    Settings::set(settings);
    engine::HttpClient::destroyInstance();
    engine::HttpClient::getInstance()->setDispatcher([&delivered](std::function<void()> fn) {
        director()->getScheduler()->performFunctionInMainThread(std::move(fn));
        ++delivered;
    });
    ASSERT_NE(open(1, 100000), nullptr);
    MyHelpers::cancelToastTop();

    auto registerAndWait = [&](const std::string& body, PlayScene::RankingDone done) {
        answer = body;
        deliveredAtServe = -1;
        table->registRanking(7, 1234, std::move(done));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        auto answered = [&] { return deliveredAtServe >= 0 && delivered > deliveredAtServe; };
        while (!answered() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        ASSERT_TRUE(answered()) << "no answer from the test's server";
        advance(0.1);  // runs the answer on the frame thread
    };
    struct Case {
        const char* body;
        int rank, total;
    };
    const Case cases[] = {
        {R"({"myBest": {"ranks": {"ranking": 12, "score": 1234}}, "count": {"count": 500}})", 12, 500},
        {R"({"myBest": {"ranks": {"ranking": 12, "score": 1234.02}}})", 12, 12},  // no count: the place
        {R"({"myBest": {"ranks": {"ranking": 12, "score": 1300}}, "count": {"count": 500}})", 0, 0},  // stale
        {R"({"myBest": {"ranks": {"ranking": 1000, "score": 1234}}})", 0, 0},
        {R"({"myBest": {}})", 0, 0},
        {"not json", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        int rank = -1, total = -1, calls = 0;
        registerAndWait(c.body, [&](int r, int t) { rank = r, total = t, ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(rank, c.rank);
        EXPECT_EQ(total, c.total);
    }
    EXPECT_TRUE(MyHelpers::sToasts.empty()) << "a caller's callback takes the place of the toast";

    // Without a callback a new place is toasted: the row of place, "位", "/" total and "人中".
    ScreenSession::get().announcedRank = -1;
    const char* place3 = R"({"myBest": {"ranks": {"ranking": 3, "score": 1234}}, "count": {"count": 80}})";
    registerAndWait(place3, nullptr);
    ASSERT_EQ(MyHelpers::sToasts.size(), 1u);
    EXPECT_EQ(ScreenSession::get().announcedRank, 3);
    auto* toast = dynamic_cast<ToastMessage*>(MyHelpers::sToasts.front().node.get());
    ASSERT_NE(toast, nullptr);
    engine::Label* message = toast->getDetailLabel();
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->isVisible());
    std::string row;
    for (engine::Node* node : message->getParent()->getChildren()) {
        if (node == message || node->getChildren().size() != 4) continue;
        for (engine::Node* label : node->getChildren())
            if (auto* text = dynamic_cast<engine::Label*>(label)) row += text->getString() + "|";
    }
    EXPECT_EQ(row, "3|" + LocalizedString("位") + "|/80|" + LocalizedString("人中") + "|");
    EXPECT_TRUE(toast->getTitleImage()->isVisible());

    registerAndWait(place3, nullptr);  // the same place again: no second toast
    EXPECT_EQ(MyHelpers::sToasts.size(), 1u);

    // An answer arriving after the table was replaced only answers the caller.
    int late = -1;
    answer = place3;
    deliveredAtServe = -1;
    holdAnswer = true;
    table->registRanking(7, 1234, [&late](int r, int) { late = r; });
    director()->replaceScene(engine::Scene::create());
    advance(0.1);  // the table is gone before its answer comes
    holdAnswer = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!(deliveredAtServe >= 0 && delivered > deliveredAtServe) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    advance(0.1);
    EXPECT_EQ(late, 0);
    MyHelpers::cancelToastTop();

    engine::HttpClient::destroyInstance();
    server.stop();
    Settings::set(saved);
    ScreenSession::get().announcedRank = -1;
}

TEST_F(PlaySceneTest, OffscreenPictureOfTheTableShowsItsControls) {
    auto renderer = engine::SdlRenderer::createOffscreen();
    ASSERT_NE(renderer, nullptr);
    director()->setRenderer(renderer.get());
    ASSERT_NE(open(1, 1234500), nullptr);
    table->updateBet(5, "");
    press("dealButton", 1.5);
    engine::Image image;
    ASSERT_TRUE(engine::RenderTexture::renderScreen(image));
    // Kept in the build's test folder for a look at the table.
    const std::string picture = std::string(VP_TEST_WORK_DIR) + "/PlayScreen.png";
    EXPECT_TRUE(image.saveToFile(picture));
    director()->setRenderer(nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getMissingFrameCount(), 0);

    // The draw button (red) stands where the deal button was; the felt is green.
    const engine::Vec2 draw =
        table->getMember("drawButton")->getParent()->convertToWorldSpace(table->getMember("drawButton")->getPosition());
    const engine::Color4B button = image.getPixel(int(draw.x), int(HEIGHT - draw.y) + 12);
    EXPECT_GT(button.r, button.g + 60) << int(button.r) << "," << int(button.g) << "," << int(button.b);
    const engine::Color4B felt = image.getPixel(6, int(HEIGHT) / 2 - 20);
    EXPECT_GT(felt.g, felt.r + 20) << int(felt.r) << "," << int(felt.g) << "," << int(felt.b);
}

}  // namespace
