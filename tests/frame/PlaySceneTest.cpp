// The table screen on the real layout and the real controller: the layout gives every member the
// screen and the controller reach and names only frames the baked sheets hold; deal and draw
// through the real buttons play a round that pays by the evaluator; the bet buttons follow the
// balance; the pause button leaves or opens the pause menu; the background and saved-round hooks;
// an offscreen picture of the table.
#include "PlaySceneTestSupport.h"

#include "account/StoreKeys.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/SdlRenderer.h"
#include "frame/PauseScene.h"
#include "platform/MyOSService.h"
#include "poker/Poker.h"
#include "poker/PokerHand.h"
#include "poker/PopupPayTable.h"
#include "poker/TCard.h"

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
         {"dealButton", "drawButton", "betMaxButton", "betOneButton", "payTableButton", "holdButton1", "holdButton2",
          "holdButton3", "holdButton4", "holdButton5", "resultBack", "resultMessage", "betMark", "betCoinMark",
          "doubleParent", "title", "jackpotBack", "jackpotParent", "gotDollarParent", "ownCoinParent", "betParent",
          "payTableBack", "payTableLine", "playArea", "adParent", "backgroundParent", "background1", "background2"})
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
    const int handId = logic().getPokerHand()->checkPokerHand(poker->hand);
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
        {1, 3, 3, "betOneButton", 1, false},   // coins for 3 per line: one more wraps to 1
        {1, 1, 1, "betOneButton", 1, true},    // coins for 1 only: the shop is offered
        {1, 50, 2, "betMaxButton", 5, false},
        {8, 40, 1, "betMaxButton", 1, true},   // 10 lines, 40 coins: at most 4 per line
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
    PlayScene::gameId = 1;
    engine::Scene* scene = PlayScene::createScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(PlayScene::gameId, 4);
    EXPECT_FALSE(files->isFileExist(path));
    director()->replaceScene(scene);
    advance(2.5);

    // The poker controller keeps no round values: nothing is written.
    PlayScene::getCurrentScene()->saveGame();
    EXPECT_FALSE(files->isFileExist(path));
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
    const engine::Vec2 draw = table->getMember("drawButton")->getParent()->convertToWorldSpace(
        table->getMember("drawButton")->getPosition());
    const engine::Color4B button = image.getPixel(int(draw.x), int(HEIGHT - draw.y) + 12);
    EXPECT_GT(button.r, button.g + 60) << int(button.r) << "," << int(button.g) << "," << int(button.b);
    const engine::Color4B felt = image.getPixel(6, int(HEIGHT) / 2 - 20);
    EXPECT_GT(felt.g, felt.r + 20) << int(felt.r) << "," << int(felt.g) << "," << int(felt.b);
}

}  // namespace
