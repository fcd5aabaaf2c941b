// A real table across the application's life: going to the background with coins at stake and
// the process ending there (the store as the file held it, the account read back from it) is
// credited exactly once by the lobby's next load; a popup over the table does not keep the
// table from writing its keys; leaving through the pause menu while the draw resolves pays the
// drawn cards, never the stake back.
#include "support/PlaySceneTestSupport.h"

#include "app/AppDelegate.h"
#include "engine/HttpClient.h"
#include "engine/RandomHelper.h"
#include "rules/PokerHand.h"
#include "screens/AppliTopScene.h"
#include "screens/PauseScene.h"
#include "screens/ScreenSession.h"
#include "table/Poker.h"
#include "table/TCard.h"
#include "table/TableHand.h"
#include "util/StoreKeys.h"

#include <fstream>
#include <set>

namespace {

using play_test::PlaySceneFixture;

constexpr int64_t kCoin = 100;  // cents per coin

class TableLifecycleTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // The server never answers: no error popup comes up at a moment the network decides.
        engine::HttpClient::getInstance()->setDispatcher(nullptr);
        // A registered player, so that the lobby starts no first-run flow.
        MyUserDefault* store = MyUserDefault::getInstance();
        store->setStringForKey(StoreKeys::USER_ID, "1234");
        store->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5("1234"));
        GameUser::restart();
        PlayLinks::get().createTopScene = [] { return screenScene(); };
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        PlaySceneFixture::TearDown();
    }

    static engine::Scene* screenScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(MyBaseScene::create());
        return scene;
    }
    std::string storePath() const { return workDir + "store.sqlite"; }
    std::string killedPath() const { return workDir + "killed.sqlite"; }
    static void copyFile(const std::string& from, const std::string& to) {
        std::ifstream in(from, std::ios::binary);
        ASSERT_TRUE(in.good()) << from;
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
        ASSERT_TRUE(out.good()) << to;
    }
    // The store file as the process leaves it if it ends now (closing the store puts every
    // committed write into the file).
    void snapshotStore() {
        engine::UserDefault::destroyInstance();
        copyFile(storePath(), killedPath());
    }
    // A new process: the store as it was at the snapshot, the account read back from it.
    void restartFromSnapshot() {
        engine::UserDefault::destroyInstance();
        files->removeFile(storePath() + "-wal");
        files->removeFile(storePath() + "-shm");
        copyFile(killedPath(), storePath());
        GameUser::restart();
        director()->startAnimation();
    }
    // The old process's table goes away; what its cleanup writes is lost with the process.
    void dropTable() {
        director()->startAnimation();
        MyHelpers::replaceScene(screenScene());
        advance(0.1);
        clearQueues();
        table = nullptr;
    }
    AppliTopScene* openLobby() {
        engine::Scene* created = AppliTopScene::createScene();
        EXPECT_NE(created, nullptr);
        if (!created) return nullptr;
        director()->replaceScene(created);
        advance(0.05);
        AppliTopScene* lobby = nullptr;
        for (engine::Node* child : created->getChildren())
            if (auto* screen = dynamic_cast<AppliTopScene*>(child)) lobby = screen;
        EXPECT_NE(lobby, nullptr);
        clearQueues();
        return lobby;
    }
    static int64_t storedGot() { return MyUserDefault::getInstance()->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, -1); }
    static int storedBet() { return MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::PLAY_BET_CENT, -1); }

    Poker& poker() { return *logic().getPoker(); }
    int64_t stake() { return int64_t(logic().getBet()) * logic().getLines() * kCoin; }
    void holdExactly(const std::set<int>& held) {
        for (int slot = 0; slot < Poker::kSlots; ++slot) {
            if (poker().isHeld(slot) == (held.count(slot) > 0)) continue;
            tap(poker().hand[size_t(slot)]);
            advance(0.4);
        }
    }
    int64_t cardsPay() {
        PokerHand* evaluator = logic().getPokerHand();
        auto pays = [&](const std::vector<TCard*>& cards) {
            const int handId = checkPokerHand(*evaluator, cards).handId;
            return handId > 0 ? int64_t(evaluator->getPokerHandCoin(handId, logic().getBet())) * kCoin : 0;
        };
        int64_t total = pays(poker().hand);
        for (const auto& line : poker().lineHands) total += pays(line);
        return total;
    }
    void closePopups() {
        for (int i = 0; i < 8 && !MyHelpers::sPopups.empty(); ++i) {
            MyHelpers::removePopupLayer(nullptr);
            advance(0.3);
        }
    }
    // A first round opens the cards dealt at setup (the developer hand applies from the next
    // deal); then a round of `handId` kept whole, left on the double-up offer.
    void winOnOffer(int handId) {
        press("dealButton");
        press("drawButton", 2.0);
        closePopups();
        if (logic().isDoubleOffer()) logic().onDoubleNo(true, -1);
        advance(0.5);
        logic().setDebugHand(handId);
        press("dealButton");
        holdExactly({0, 1, 2, 3, 4});
        press("drawButton", 2.0);
        closePopups();
    }
    // A button of the double-up panel by its layout name.
    engine::Node* doubleButton(const std::string& name) {
        for (engine::Node* child : table->getMember("doubleParent")->getChildren())
            if (child->getName() == name) return child;
        return nullptr;
    }
};

// The process ends in the background: the lobby of the next start pays what was at stake once,
// and only what was still at stake.
TEST_F(TableLifecycleTest, KilledInTheBackgroundIsCreditedOnceByTheNextLobby) {
    enum class At { Undrawn, Offer, HalfDouble };
    struct Case {
        const char* what;
        int gameId;
        int bet;
        At at;
    };
    const Case cases[] = {
        {"dealt, not drawn, four lines", 6, 3, At::Undrawn},
        {"a win on the double-up offer", 1, 2, At::Offer},
        {"half of the win banked, the other half in the duel", 1, 2, At::HalfDouble},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RandomHelper::seed(21);
        ASSERT_NE(open(c.gameId, 1000000), nullptr);
        table->updateBet(c.bet, "");
        int64_t owed = 0;
        if (c.at == At::Undrawn) {
            press("dealButton");
            owed = stake();
        } else {
            winOnOffer(HAND_FLUSH);
            ASSERT_TRUE(logic().isDoubleOffer());
            owed = logic().getWon();
            ASSERT_EQ(owed, int64_t(logic().getPokerHand()->getPokerHandCoin(HAND_FLUSH, c.bet)) * kCoin);
            if (c.at == At::HalfDouble) {
                const int64_t before = balance();
                tap(doubleButton("halfDoubleButton"));
                advance(1.0);
                ASSERT_TRUE(logic().isInDoubleGame());
                EXPECT_EQ(balance(), before + owed / 2) << "half banked at once";
                owed -= owed / 2;
            }
        }
        const int64_t atBackground = balance();

        AppDelegate app(AppDelegate::Platform::Desktop);
        app.applicationDidEnterBackground();
        EXPECT_EQ(storedBet(), c.at == At::Undrawn ? owed : 0);
        EXPECT_EQ(storedGot(), c.at == At::Undrawn ? 0 : owed);
        snapshotStore();
        dropTable();
        restartFromSnapshot();
        EXPECT_EQ(balance(), atBackground) << "the balance the file held";

        ASSERT_NE(openLobby(), nullptr);
        EXPECT_EQ(balance(), atBackground + owed);
        EXPECT_EQ(storedGot(), 0);
        EXPECT_EQ(storedBet(), 0);
        // Later loads of the lobby, in this process or the next, pay nothing more.
        ASSERT_NE(openLobby(), nullptr);
        GameUser::restart();
        ASSERT_NE(openLobby(), nullptr);
        EXPECT_EQ(balance(), atBackground + owed);
    }
}

// Back from the background the keys are 0 again: a later end of the process owes nothing, and
// leaving the table normally returns the stake once.
TEST_F(TableLifecycleTest, BackgroundAndReturnThenLeavingPaysTheStakeOnce) {
    ASSERT_NE(open(6, 1000000), nullptr);
    table->updateBet(2, "");
    press("dealButton");
    ASSERT_EQ(balance(), 1000000 - stake());
    AppDelegate app(AppDelegate::Platform::Desktop);
    app.applicationDidEnterBackground();
    ASSERT_EQ(storedBet(), stake());
    app.applicationWillEnterForeground();
    EXPECT_EQ(storedBet(), 0);
    EXPECT_EQ(storedGot(), 0);
    dropTable();
    EXPECT_EQ(balance(), 1000000);
    ASSERT_NE(openLobby(), nullptr);
    EXPECT_EQ(balance(), 1000000);
}

// A popup the account puts on the running scene (a server notice, an error) may lie over the
// table when the application goes to the background; the table's stake must still be kept.
TEST_F(TableLifecycleTest, PopupOverTheTableStillKeepsTheStakeInTheBackground) {
    ASSERT_NE(open(6, 1000000), nullptr);
    table->updateBet(3, "");
    press("dealButton");
    MyHelpers::addPopupLayer(director()->getRunningScene(), MyBaseScene::create());
    advance(0.5);
    ASSERT_NE(dynamic_cast<PlayScene*>(director()->getRunningScene()->getChildren().back()), table);
    AppDelegate app(AppDelegate::Platform::Desktop);
    app.applicationDidEnterBackground();
    EXPECT_EQ(storedBet(), 3 * 4 * kCoin);
    app.applicationWillEnterForeground();
    EXPECT_EQ(storedBet(), 0);
}

// Taking the win from the offer congratulates a win at or above the collecting threshold,
// unless the settlement has already congratulated this win.
TEST_F(TableLifecycleTest, TakingTheWinCongratulatesOnceAtTheCollectingThreshold) {
    struct Case {
        const char* what;
        int congratsCoin;   // the settlement's threshold (a line payout), cents
        int collectCoin;    // the threshold for taking the win, cents
        bool atSettlement;  // the settlement congratulates
        bool atTaking;      // taking the win congratulates
    };
    // A flush at one coin pays 600 cents.
    const Case cases[] = {
        {"at the collecting threshold", 0, 600, false, true},
        {"below it", 0, 601, false, false},
        {"already congratulated by the settlement", 600, 500, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::CONGRATS_COIN, c.congratsCoin);
        MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::CONGRATS_COIN_COLLECT, c.collectCoin);
        GameUser::restart();
        engine::RandomHelper::seed(5);
        ASSERT_NE(open(1, 1000000), nullptr);
        table->updateBet(1, "");
        press("dealButton");
        press("drawButton", 2.0);
        closePopups();
        if (logic().isDoubleOffer()) logic().onDoubleNo(true, -1);
        advance(0.5);
        logic().setDebugHand(HAND_FLUSH);
        press("dealButton");
        holdExactly({0, 1, 2, 3, 4});
        press("drawButton", 2.0);
        ASSERT_EQ(logic().getWon(), 600);
        EXPECT_EQ(logic().isCongratsShown(), c.atSettlement);
        EXPECT_EQ(MyHelpers::sPopups.size(), c.atSettlement ? 1u : 0u);
        closePopups();
        const int64_t before = balance();
        tap(doubleButton("takeWinButton"));
        advance(0.5);
        EXPECT_EQ(MyHelpers::sPopups.size(), c.atTaking ? 1u : 0u);
        EXPECT_EQ(balance(), before + 600);
        EXPECT_FALSE(logic().isCongratsShown());
        closePopups();
        dropTable();
    }
}

// Pause and home between the draw and its settlement: the drawn cards are paid as they stand.
TEST_F(TableLifecycleTest, HomeFromThePauseMenuWhileTheDrawResolvesPaysTheDrawnCards) {
    for (bool keepFlush : {true, false}) {
        SCOPED_TRACE(keepFlush ? "a flush kept" : "nothing kept");
        engine::RandomHelper::seed(8);
        ASSERT_NE(open(1, 1000000), nullptr);
        table->updateBet(1, "");
        press("dealButton");
        press("drawButton", 2.0);
        closePopups();
        if (logic().isDoubleOffer()) logic().onDoubleNo(true, -1);
        advance(0.5);
        const int64_t before = balance();
        if (keepFlush) logic().setDebugHand(HAND_FLUSH);
        press("dealButton");
        holdExactly(keepFlush ? std::set<int>{0, 1, 2, 3, 4} : std::set<int>{});
        tap(table->getMember("drawButton"));
        advance(0.45);  // the cards have turned; the settlement is due at 0.5 s
        ASSERT_FALSE(logic().isRoundOver());
        const int64_t pays = cardsPay();
        if (keepFlush) {
            EXPECT_EQ(pays, int64_t(logic().getPokerHand()->getPokerHandCoin(HAND_FLUSH, 1)) * kCoin);
        }
        table->onClickPause(nullptr);
        ASSERT_NE(table->getPauseMenu(), nullptr) << "coins are at stake";
        advance(1.0);  // the paused table does not settle
        ASSERT_FALSE(logic().isRoundOver());
        table->getPauseMenu()->onClickHome(nullptr);
        advance(0.5);
        table = nullptr;
        EXPECT_EQ(balance(), before - kCoin + pays);
    }
}

}  // namespace
