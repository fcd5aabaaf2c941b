// Table rules at the edges of a round: the half second between the draw and the settlement
// (holds are ignored; leaving or going to the background pays the drawn cards, never the stake
// back) and between the duel's pick and its result (the duel counts as the cards fell); the
// jackpot on multi-line tables and with its claim out; the on-screen pay table's jackpot row;
// the pay-table and records popups over every table and every bet, the records shown from the
// lobby's own sheet.
#include "table/GameLogicTestSupport.h"

#include "support/PlaySceneTestSupport.h"

#include "account/Games.h"
#include "engine/ScrollView.h"
#include "rules/PokerHandFactory.h"
#include "screens/MyRecordScene.h"
#include "screens/PopupPayTable.h"
#include "screens/ScreenSession.h"
#include "table/TableHand.h"
#include "ui/MyHelpersSprite.h"

#include <set>

using namespace poker_test;

namespace {

const std::vector<Ident> kRoyal = {{1, S}, {13, S}, {12, S}, {11, S}, {10, S}};
const std::vector<Ident> kThreeAces = {{1, S}, {1, H}, {1, C}, {7, D}, {9, S}};
const std::vector<Ident> kNothing = {{2, S}, {5, H}, {9, C}, {11, D}, {13, S}};

// The tables with a progressive jackpot, as the catalogue lists them.
const std::set<int> kJackpotTables = {1, 2, 4, 5, 7, 8};

int64_t storedGot() { return MyUserDefault::getInstance()->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, -1); }
int storedBet() { return MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::PLAY_BET_CENT, -1); }

class DrawWindowFixture : public GameLogicFixture {
protected:
    // Deals `cards`, holds exactly `held` and presses draw; the cards have turned after
    // `frames` frames while the settlement (0.5 s after the draw) is still to come.
    void drawAndWait(const std::vector<Ident>& cards, const std::vector<int>& held, int frames) {
        deal(cards);
        for (int slot = 0; slot < Poker::kSlots; ++slot) {
            const bool want = std::find(held.begin(), held.end(), slot) != held.end();
            if (poker().isHeld(slot) != want) logic->changeHold(slot);
        }
        step(30);
        logic->dealOrDraw();
        step(frames);
        ASSERT_TRUE(logic->isDrawing());
        ASSERT_FALSE(logic->isRoundOver());
    }
    // What the cards on the table pay at the bet, main line and extra lines.
    int64_t cardsPay() {
        PokerHand* evaluator = logic->getPokerHand();
        auto pays = [&](const std::vector<TCard*>& cards) {
            const int handId = checkPokerHand(*evaluator, cards).handId;
            return handId > 0 ? int64_t(evaluator->getPokerHandCoin(handId, logic->getBet())) * 100 : 0;
        };
        int64_t total = pays(hand());
        for (const auto& line : poker().lineHands) total += pays(line);
        return total;
    }
    std::vector<std::vector<Ident>> lineIdents() {
        std::vector<std::vector<Ident>> out;
        for (const auto& line : poker().lineHands) out.push_back(idents(line));
        return out;
    }
};

}  // namespace

// Between the draw and the settlement the cards are on view and no longer animate: a hold
// then would copy a drawn card of the main line onto every extra line (or take one back).
TEST_F(DrawWindowFixture, HoldsWhileTheDrawResolvesChangeNoLine) {
    VideoPoker::GameLogic& table = open(8, 1);  // ten lines
    drawAndWait(kNothing, {0, 1}, 27);
    ASSERT_FALSE(table.isBusy()) << "the cards have turned: the screen would pass the press on";
    const auto lines = lineIdents();
    const auto main = idents(hand());
    table.changeHold(3);  // not held
    table.changeHold(0);  // held
    EXPECT_EQ(lineIdents(), lines);
    step(40);  // the settlement, and any exchange a hold would have started
    EXPECT_TRUE(table.isRoundOver());
    EXPECT_EQ(lineIdents(), lines);
    EXPECT_EQ(idents(hand()), main);
    EXPECT_EQ(table.getWon(), cardsPay());
}

// Leaving (pause menu, home) or the process ending in the background before the settlement
// pays what the drawn cards pay: the draw was made, its stake is spent.
TEST_F(DrawWindowFixture, LeavingOrTheBackgroundWhileTheDrawResolvesPaysTheDrawnCards) {
    struct Case {
        const char* what;
        int gameId;
        std::vector<Ident> cards;
        int64_t pays;  // cents, all lines
    };
    const Case cases[] = {
        {"three aces kept", 1, kThreeAces, 300},
        {"nothing kept", 1, kNothing, 0},
        {"three aces kept on four lines", 6, kThreeAces, 4 * 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account.deltas.clear();
        VideoPoker::GameLogic& table = open(c.gameId, 1);
        const int64_t stake = -100 * int64_t(table.getLines());
        drawAndWait(c.cards, {0, 1, 2, 3, 4}, 10);
        ASSERT_EQ(cardsPay(), c.pays);

        table.saveOnBackground();
        EXPECT_EQ(storedGot(), c.pays);
        EXPECT_EQ(storedBet(), 0) << "no stake to give back for a drawn round";
        VideoPoker::GameLogic::clearSavedRound();

        EXPECT_EQ(table.returnCoin(), c.pays);
        const std::vector<int64_t> expected =
            c.pays ? std::vector<int64_t>{stake, c.pays} : std::vector<int64_t>{stake};
        EXPECT_EQ(account.deltas, expected);
        EXPECT_EQ(table.returnCoin(), 0) << "paid once";
        // A settlement that still comes pays nothing more.
        step(60);
        EXPECT_EQ(account.deltas, expected);
        EXPECT_EQ(table.getWon(), 0);
        EXPECT_FALSE(table.isDoubleOffer());
        EXPECT_FALSE(table.isBettingCoin());
        logic.reset();
    }
}

// The duel's cards turn at the pick and its result comes 0.4 s later: leaving or the process
// ending in the background meanwhile counts the duel as the cards fell.
TEST_F(GameLogicFixture, LeavingOrTheBackgroundBetweenThePickAndItsResultCountsTheDuel) {
    struct Case {
        const char* what;
        Ident dealer, picked;
        int64_t owed;  // cents, of a 300-cent win
    };
    const Case cases[] = {
        {"won", {7, S}, {1, D}, 600},
        {"push", {9, S}, {9, H}, 300},
        {"lost", {1, S}, {13, D}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account.deltas.clear();
        VideoPoker::GameLogic& table = open(1, 1);
        playKept(kThreeAces);
        ASSERT_EQ(table.getWon(), 300);
        table.onDouble(false);
        arrange(hand(), poker().deck, {c.dealer, {5, C}, c.picked, {6, C}, {4, C}});
        step(30);
        table.changeHold(2);
        step(10);  // the cards are turning; the result is due at 0.4 s
        ASSERT_TRUE(table.isInDoubleGame());

        table.saveOnBackground();
        EXPECT_EQ(storedGot(), c.owed);
        EXPECT_EQ(storedBet(), 0);
        EXPECT_EQ(table.returnCoin(), c.owed);
        const std::vector<int64_t> expected = c.owed ? std::vector<int64_t>{-100, c.owed} : std::vector<int64_t>{-100};
        EXPECT_EQ(account.deltas, expected);
        step(40);  // the result that still comes pays nothing more
        EXPECT_EQ(account.deltas, expected);
        EXPECT_EQ(table.getWon(), 0);
        EXPECT_EQ(table.returnCoin(), 0);
        logic.reset();
    }
}

// On a multi-line jackpot table a royal held on every line claims the pot once and pays it with
// every line's royal at once; the multi-line table without a jackpot pays the lines.
TEST_F(GameLogicFixture, RoyalOnEveryLineClaimsThePotOnce) {
    struct Case {
        int gameId;
        bool claims;
    };
    const Case cases[] = {{8, true}, {7, true}, {6, false}};
    const int64_t pot = 2345600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        account.deltas.clear();
        account.claims.clear();
        account.pot = static_cast<int>(pot);
        VideoPoker::GameLogic& table = open(c.gameId, 5);
        playKept(kRoyal);
        const int lines = table.getLines();
        const int64_t royals = int64_t(table.getPokerHand()->getPokerHandCoin(HAND_ROYAL_FLUSH, 5)) * 100 * lines;
        const int64_t stake = -5 * 100 * int64_t(lines);
        EXPECT_EQ(account.claims, c.claims ? std::vector<int>{c.gameId} : std::vector<int>{});
        if (c.claims) {
            EXPECT_EQ(account.deltas, (std::vector<int64_t>{stake, pot + royals}));
            EXPECT_FALSE(table.isDoubleOffer());
        } else {
            EXPECT_EQ(account.deltas, std::vector<int64_t>{stake});
            EXPECT_EQ(table.getWon(), royals);
            EXPECT_TRUE(table.isDoubleOffer());
        }
        logic.reset();
    }
}

// The process ends in the background while the jackpot claim is out: the royal's pay-table win
// is kept for the next start, as leaving the table would pay it.
TEST_F(GameLogicFixture, BackgroundWhileTheJackpotClaimIsOutKeepsTheRoyal) {
    account.answerClaimLater = true;
    VideoPoker::GameLogic& table = open(1, 5);
    playKept(kRoyal);
    ASSERT_EQ(account.pendingClaims.size(), 1u);
    table.saveOnBackground();
    EXPECT_EQ(storedGot(), 400000);
    EXPECT_EQ(storedBet(), 0);
    logic.reset();
    account.deltas.clear();
    EXPECT_EQ(VideoPoker::GameLogic::creditSavedRound(&account), 400000);
    EXPECT_EQ(account.deltas, std::vector<int64_t>{400000});
}

// The on-screen pay table of the single-line tables: beside each row what it pays at the bet,
// and the jackpot picture instead only for the royal at 5 coins on a jackpot table.
TEST_F(GameLogicFixture, OnScreenPayTableShowsTheJackpotOnlyForTheRoyalAtFiveCoins) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto digitsOf = [frames](engine::Node* payout) {
        std::string text;
        for (engine::Node* child : payout->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || !sprite->isVisible()) continue;
            for (char d = '0'; d <= '9'; ++d)
                if (sprite->isFrameDisplayed(frames->findSpriteFrame(MyHelpers::getNumberFrameName(d, "text_lp%d"))))
                    text += d;
        }
        return text;
    };
    for (int gameId = 1; gameId <= 5; ++gameId) {
        for (int bet : {1, 4, 5}) {
            SCOPED_TRACE("game " + std::to_string(gameId) + " bet " + std::to_string(bet));
            VideoPoker::GameLogic& table = open(gameId, bet);
            engine::Node* back = screen->getMember("payTableBack");
            const std::vector<int> hands = table.getPokerHand()->getPokerHandList();
            const auto& rows = table.getPayTableRows();
            ASSERT_EQ(rows.size(), hands.size());
            for (size_t i = 0; i < rows.size(); ++i) {
                // The payout stands on the row's line, right of its picture, in the same column.
                engine::Node* payout = nullptr;
                for (engine::Node* child : back->getChildren()) {
                    const float dx = child->getPositionX() - rows[i]->getPositionX();
                    if (child != rows[i] && child->getPositionY() == rows[i]->getPositionY() && dx > 0 && dx < 160)
                        payout = child;
                }
                ASSERT_NE(payout, nullptr) << hands[i];
                const bool jackpot = bet == 5 && hands[i] == HAND_ROYAL_FLUSH && kJackpotTables.count(gameId);
                auto* picture = dynamic_cast<engine::Sprite*>(payout);
                EXPECT_EQ(picture && picture->isFrameDisplayed(frames->findSpriteFrame("paytable_text_jackpot")),
                          jackpot)
                    << hands[i];
                if (!jackpot) {
                    EXPECT_EQ(digitsOf(payout), std::to_string(table.getPokerHand()->getPokerHandCoin(hands[i], bet)))
                        << hands[i];
                }
            }
            logic.reset();
        }
    }
}

// A new round dealt while the jackpot claim is still out, then the table left: the royal's pay
// and the new round's stake both come back.
TEST_F(GameLogicFixture, LeavingWithTheClaimOutAndANewRoundDealtReturnsBoth) {
    account.answerClaimLater = true;
    VideoPoker::GameLogic& table = open(1, 5);
    playKept(kRoyal);
    ASSERT_EQ(account.pendingClaims.size(), 1u);
    logic->dealOrDraw();
    step(30);
    ASSERT_TRUE(table.isBettingCoin());
    EXPECT_EQ(table.returnCoin(), 400000 + 500);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-500, -500, 400500}));
    logic.reset();
    account.pendingClaims.front()(true, 777700);  // the pot still reaches the balance
    EXPECT_EQ(account.deltas.back(), 777700);
}

namespace {

class TablePopupsContentsTest : public frame_test::FrameFixture {};

}  // namespace

// Every table at every bet: one row per hand in the evaluator's order, each paying what the
// evaluator pays; the jackpot picture only for the royal at 5 coins on a jackpot table.
TEST_F(TablePopupsContentsTest, PayTablePopupOfEveryTableAtEveryBet) {
    for (int gameId : Games::getGames()) {
        std::unique_ptr<PokerHand> hand = PokerHandFactory::create(gameId);
        ASSERT_NE(hand, nullptr) << gameId;
        for (int bet = 0; bet <= 5; ++bet) {
            SCOPED_TRACE("game " + std::to_string(gameId) + " bet " + std::to_string(bet));
            PopupPayTable* popup = PopupPayTable::createLayer();
            ASSERT_NE(popup, nullptr);
            popup->onLoad(gameId, hand.get(), bet);
            MyHelpers::addPopupLayer(nullptr, popup);
            const std::vector<int> hands = hand->getPokerHandList();
            ASSERT_EQ(popup->getRows().size(), hands.size());
            for (size_t i = 0; i < hands.size(); ++i) {
                const PopupPayTable::Row& row = popup->getRows()[i];
                EXPECT_EQ(row.handId, hands[i]);
                EXPECT_NE(row.name, nullptr);
                const bool jackpot = bet == 5 && row.handId == HAND_ROYAL_FLUSH && kJackpotTables.count(gameId);
                EXPECT_EQ(row.jackpot != nullptr, jackpot) << row.handId;
                if (bet == 0 || jackpot) {
                    EXPECT_EQ(row.payout, nullptr) << row.handId;
                    continue;
                }
                EXPECT_EQ(play_test::shownDigits(row.digits, "effect_text%d"),
                          std::to_string(hand->getPokerHandCoin(row.handId, bet)))
                    << row.handId;
            }
            EXPECT_TRUE(popup->getTitle()->isFrameDisplayed(
                engine::SpriteFrameCache::getInstance()->findSpriteFrame(Games::getTitleFileName(gameId))));
            MyHelpers::cancelPopupLayer();
            clearQueues();
        }
    }
}

// The current pay-table popup is the one on screen: one queued behind another popup is not,
// nor after the queue is dropped.
TEST_F(TablePopupsContentsTest, QueuedPayTablePopupIsNotTheCurrentOne) {
    MyHelpers::addPopupLayer(screen, MyBaseScene::create());
    advance(0.3);
    std::unique_ptr<PokerHand> hand = PokerHandFactory::create(8);
    PopupPayTable* popup = PopupPayTable::createLayer();
    ASSERT_NE(popup, nullptr);
    popup->onLoad(8, hand.get(), 1);
    MyHelpers::addPopupLayer(screen, popup);
    advance(0.3);
    EXPECT_FALSE(popup->isRunning());
    EXPECT_EQ(PopupPayTable::getCurrent(), nullptr);
    MyHelpers::cancelPopupLayer();
    advance(0.3);
    EXPECT_EQ(PopupPayTable::getCurrent(), nullptr);
}

// From the lobby (no table, only the lobby's sheet) with a record on every table: one row per
// table in catalogue order, whatever hand each record holds, every picture found.
TEST_F(TablePopupsContentsTest, RecordsOfEveryTableShowFromTheLobbysSheet) {
    ASSERT_EQ(PlayScene::getCurrentScene(), nullptr);
    // The sheet the lobby keeps loaded while it shows (its digits).
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p01_Common.plist");
    const std::vector<int> games = Games::getGames();
    size_t longest = 0;
    std::vector<std::unique_ptr<PokerHand>> hands;
    for (int gameId : games) {
        hands.push_back(PokerHandFactory::create(gameId));
        longest = std::max(longest, hands.back()->getPokerHandList().size());
    }
    auto* store = MyUserDefault::getInstance();
    for (size_t pick = 0; pick < longest; ++pick) {
        SCOPED_TRACE(pick);
        std::vector<std::string> pictures;
        for (size_t g = 0; g < games.size(); ++g) {
            // The record as the settlement writes it.
            const std::vector<int> list = hands[g]->getPokerHandList();
            const int handId = list[pick % list.size()];
            pictures.push_back(hands[g]->getPokerHandFileName(handId) + "_s");
            store->setStringForKey(MyRecordScene::bestHandKey(games[g]),
                                   std::to_string(handId) + "," + pictures.back());
        }
        MyRecordScene* popup = MyRecordScene::createLayer();
        ASSERT_NE(popup, nullptr);
        MyHelpers::addPopupLayer(nullptr, popup);
        advance(0.2);
        ASSERT_EQ(popup->getBestRows().size(), games.size());
        for (size_t g = 0; g < games.size(); ++g) {
            const MyRecordScene::BestRow& row = popup->getBestRows()[g];
            EXPECT_EQ(row.gameId, games[g]);
            EXPECT_EQ(row.handFrame, pictures[g]);
            ASSERT_NE(row.title, nullptr) << games[g];
            ASSERT_NE(row.hand, nullptr) << pictures[g];
            EXPECT_TRUE(
                row.hand->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(pictures[g])));
        }
        const float panelHeight = popup->getPanel()->getContentSize().height;
        EXPECT_FLOAT_EQ(popup->getScrollView()->getContainer()->getContentSize().height,
                        panelHeight * 0.7f + 50 * float(games.size()));
        MyHelpers::cancelPopupLayer();
        clearQueues();
    }
    EXPECT_TRUE(loggedWithTag("assert").empty());
}
