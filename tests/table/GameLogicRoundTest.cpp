// The table controller's round: deal, hold, draw and the credited win; the bet rules and the
// guards against presses at the wrong moment; what leaving the table returns; the pay table.
#include "GameLogicTestSupport.h"

#include "table/PokerMoney.h"
#include "table/TableHand.h"
#include "ui/MyHelpersSprite.h"

#include <set>

using namespace poker_test;

// Amounts are in cents and one coin is 100, so a one-coin bet on one line stakes 100 and a 3-coin
// payout is 300. The win is held in getWon while the double-up offer stands, and it reaches the
// account as a second delta only after the offer is answered.
TEST_F(GameLogicFixture, WholeRoundDealHoldDrawAndCreditTheWin) {
    VideoPoker::GameLogic& table = open(1, 1);
    EXPECT_TRUE(hand().front()->isClose());
    EXPECT_TRUE(account.deltas.empty()) << "the setup charges nothing";
    EXPECT_FALSE(table.isBettingCoin());

    // A pair of aces: the auto-hold keeps both, and the draw brings a third.
    deal({{1, S}, {1, H}, {3, C}, {7, D}, {9, S}});
    ASSERT_EQ(account.deltas, std::vector<int64_t>{-100});
    EXPECT_TRUE(poker().isHeld(0) && poker().isHeld(1));
    EXPECT_FALSE(poker().isHeld(2) || poker().isHeld(3) || poker().isHeld(4));
    EXPECT_TRUE(screen->visible("drawButton"));
    // Between deal and draw the stake is already taken, so the bet controls stay locked until the
    // round is over.
    EXPECT_FALSE(screen->enabled("betMaxButton"));
    EXPECT_FALSE(table.canChangeBet());
    EXPECT_TRUE(table.isBettingCoin());

    // drawWith puts these three cards at the front of the draw pile, and the free slots 2, 3 and 4
    // take them in that order. The hand that settles is therefore three aces, a five and a king.
    drawWith({0, 1}, {{1, C}, {5, D}, {13, S}});
    EXPECT_TRUE(table.isRoundOver());
    EXPECT_FALSE(table.isDrawing());
    EXPECT_EQ(table.getWon(), 3 * 100) << "three of a kind pays 3 coins at one coin";
    EXPECT_TRUE(table.isDoubleOffer());
    EXPECT_FALSE(screen->visible("dealButton"));
    EXPECT_TRUE(table.canChangeBet());
    EXPECT_EQ(table.getAnnouncedPicture(), table.getPokerHand()->getPokerHandFileName(HAND_THREE_OF_A_KIND));
    EXPECT_EQ(account.deltas.size(), 1u) << "the win waits for the double-up choice";

    // Opening and dealing have already refreshed the balance display, so the list is emptied to
    // leave only the refresh made by the credit.
    screen->balanceRefreshes.clear();
    table.onDoubleNo(true, -1);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-100, 300}));
    EXPECT_EQ(screen->balanceRefreshes, std::vector<bool>{true}) << "the credit bumps the balance display";
    EXPECT_EQ(table.getWon(), 0);
    EXPECT_TRUE(screen->visible("dealButton"));
    EXPECT_FALSE(screen->visible("doubleParent"));
    // The statistics are kept in cents like the deltas. They start from nothing because SetUp
    // points the store into the test's own directory, so one round gives one play, 100 bet and 300
    // won.
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::MYR_COUNT_PLAY, 0), 1);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::MYR_TOTAL_BET, 0), 100);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::MYR_TOTAL_WON, 0), 300);
    EXPECT_EQ(store()->getLongLongForKey(StoreKeys::MYR_BIGGEST_WIN, 0), 300);

    // The next deal reshuffles and charges again.
    logic->dealOrDraw();
    // No step is needed before this check: dealOrDraw takes the stake at once, and only the
    // turning of the cards needs time.
    EXPECT_EQ(account.deltas.back(), -100);
    EXPECT_FALSE(table.isRoundOver());
}

// With no win there is nothing to double, so the settlement goes straight back to the deal button
// and no choice is awaited. Two coins on one line cost 200, which stays the only delta.
TEST_F(GameLogicFixture, LosingRoundAnnouncesAndPaysNothing) {
    VideoPoker::GameLogic& table = open(1, 2);
    deal({{2, S}, {5, H}, {9, C}, {11, D}, {13, S}});
    // Holding all five slots means the draw replaces nothing, so the hand settled is exactly the
    // one arranged at the deal.
    drawWith({0, 1, 2, 3, 4});
    EXPECT_EQ(table.getWon(), 0);
    EXPECT_EQ(table.getAnnouncedPicture(), "effect_text_youlose");
    EXPECT_FALSE(table.isDoubleOffer());
    EXPECT_TRUE(screen->visible("dealButton"));
    EXPECT_EQ(account.deltas, std::vector<int64_t>{-200});
    EXPECT_TRUE(played(Constant::SE::SE_LOSE));
    for (TCard* card : hand()) EXPECT_EQ(card->getColor(), engine::Color3B(0xAA, 0xAA, 0xAA));
    EXPECT_FALSE(table.isBettingCoin());
}

// A bet of 5 coins needs 500 cents. With 499 the balance holds only 4 whole coins and the deal is
// refused, while 500 is just enough.
TEST_F(GameLogicFixture, DealNeedsABetTheBalanceCovers) {
    struct Case {
        const char* what;
        int bet;
        int64_t balance;
        bool deals;
    };
    const Case cases[] = {
        {"no bet", 0, 100000, false},
        {"balance below one coin", 1, 99, false},
        {"balance below the bet", 5, 499, false},
        {"exactly covered", 5, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account.deltas.clear();
        account.balance = c.balance;
        // The table opens with no bet and the case's bet is then set directly on it, so
        // updateDealButton has to be called by hand.
        VideoPoker::GameLogic& table = open(1, 0);
        table.setBet(c.bet);
        table.updateDealButton();
        // The button follows the bet alone, not the balance. A player who is short of coins can
        // still press it, and that press is what brings up the shortage popup.
        EXPECT_EQ(screen->enabled("dealButton"), c.bet > 0);
        logic->dealOrDraw();
        step(30);
        EXPECT_EQ(hand().front()->isOpen(), c.deals);
        EXPECT_EQ(account.deltas.size(), c.deals ? 1u : 0u);
        if (!c.deals) {
            EXPECT_TRUE(played(Constant::SE::OK_S)) << "the coin-shortage popup's sound";
        }
        // open builds the new table before the pointer lets go of the old one. Resetting here
        // keeps two tables from sharing the screen and the account at the same time.
        logic.reset();
    }
}

TEST_F(GameLogicFixture, PressesDuringTheDrawAndHoldsOutOfTurnChangeNothing) {
    VideoPoker::GameLogic& table = open(1, 1);
    // Before the first deal a hold only beeps.
    table.changeHold(2);
    EXPECT_TRUE(played(Constant::SE::SE_BEEP));
    EXPECT_FALSE(poker().isHeld(2));

    deal({{2, S}, {5, H}, {9, C}, {11, D}, {13, S}});
    EXPECT_TRUE(table.isBusy() == false);
    // The press is made directly instead of through drawWith, which would step 60 frames and run
    // past the moment under test.
    logic->dealOrDraw();  // the draw
    EXPECT_TRUE(table.isDrawing());
    EXPECT_TRUE(table.isBusy()) << "the new cards are turning";
    // The cards change places within the press itself and only their turning takes time, so the
    // hand read here is already the final one.
    const std::vector<Ident> drawn = idents(hand());
    logic->dealOrDraw();  // pressed again while the draw resolves
    step(60);
    // The single delta is the stake of the deal; the ignored press must add neither another stake
    // nor a credit.
    EXPECT_EQ(account.deltas.size(), 1u) << "no second stake";
    EXPECT_EQ(idents(hand()), drawn) << "no second draw";
    EXPECT_FALSE(table.isDrawing());

    // After the settlement holds are ignored.
    table.changeHold(0);
    EXPECT_FALSE(poker().isHeld(0));
}

TEST_F(GameLogicFixture, TappingACardHoldsItsSlot) {
    VideoPoker::GameLogic& table = open(1, 1);
    deal({{2, S}, {5, H}, {9, C}, {11, D}, {13, S}});
    // changeHold toggles, so a slot the auto-hold had already taken would be released by the tap.
    // This hand has no pair, and the jack must start out free.
    ASSERT_FALSE(poker().isHeld(3));
    TCard* card = hand()[3];
    // Card positions are relative to the play area, which sits 20 above the layer's origin, while
    // onTouchDown expects world coordinates.
    const engine::Vec2 world = screen->area->convertToWorldSpace(card->getPosition());
    table.onTouchDown(world);
    EXPECT_TRUE(poker().isHeld(3));
    table.onTouchDown(engine::Vec2(-500, -500));
    EXPECT_TRUE(poker().isHeld(3)) << "a tap beside the cards does nothing";
}

TEST_F(GameLogicFixture, LeavingTheTableReturnsWhatIsAtStake) {
    // Before any deal nothing is at stake.
    {
        VideoPoker::GameLogic& table = open(1, 3);
        // returnCoin reports the cents it credits, so zero goes together with an untouched
        // account.
        EXPECT_EQ(table.returnCoin(), 0);
        EXPECT_TRUE(account.deltas.empty());
        logic.reset();
    }
    // Between deal and draw the whole stake comes back (all lines).
    {
        account.deltas.clear();
        VideoPoker::GameLogic& table = open(6, 2);
        logic->dealOrDraw();
        step(30);
        // Game 6 plays 4 lines, so 2 coins per line at 100 cents make 800.
        ASSERT_EQ(account.deltas, std::vector<int64_t>{-2 * 4 * 100});
        EXPECT_EQ(table.returnCoin(), 800);
        EXPECT_EQ(account.deltas.back(), 800);
        // The first call clears what was at stake, so leaving twice cannot credit the same 800
        // again.
        EXPECT_EQ(table.returnCoin(), 0) << "returned once";
        logic.reset();
    }
    // A win not yet collected is credited.
    {
        account.deltas.clear();
        VideoPoker::GameLogic& table = open(1, 1);
        playKept({{1, S}, {1, H}, {1, C}, {7, D}, {9, S}});
        ASSERT_EQ(table.getWon(), 300);
        // Once the draw is made the stake is spent, so only the win of 300 comes back, not 400.
        EXPECT_EQ(table.returnCoin(), 300);
        EXPECT_EQ(account.deltas, (std::vector<int64_t>{-100, 300}));
        EXPECT_EQ(table.getWon(), 0);
        logic.reset();
    }
}

TEST_F(GameLogicFixture, PayTableShowsPayoutsOnlyWithABet) {
    VideoPoker::GameLogic& table = open(1, 0);
    const size_t rows = table.getPokerHand()->getPokerHandList().size();
    EXPECT_EQ(table.getPayTableRows().size(), rows);
    engine::Node* back = screen->getMember("payTableBack");
    // Without a bet the panel holds one node per hand plus the highlight. A bet adds one payout
    // per hand, so nine hands would mean 10 children before and 19 after.
    EXPECT_EQ(back->getChildren().size(), rows + 1) << "rows and the hidden highlight, no payouts";

    // The screen's updateBet hands the bet to the table and then calls applyPayTable, which adds
    // the payout column.
    screen->updateBet(3, "");
    EXPECT_EQ(back->getChildren().size(), 2 * rows + 1);
    EXPECT_FALSE(table.getPayTableHighlight()->isVisible());
    table.highlightPaytableHand(HAND_FLUSH);
    EXPECT_TRUE(table.getPayTableHighlight()->isVisible());
    const auto hands = table.getPokerHand()->getPokerHandList();
    // The rows are built in the order of the evaluator's hand list, so a hand's index there is
    // also its row.
    const size_t flushRow = size_t(std::find(hands.begin(), hands.end(), HAND_FLUSH) - hands.begin());
    EXPECT_FLOAT_EQ(table.getPayTableHighlight()->getPositionY(), table.getPayTableRows()[flushRow]->getPositionY());
    table.highlightPaytableHand(HAND_FOUR_DEUCES);  // not a hand of this table
    EXPECT_FALSE(table.getPayTableHighlight()->isVisible());
}

TEST_F(GameLogicFixture, MultiLineTablesUseThePopupPayTable) {
    open(8, 1);
    EXPECT_FALSE(screen->visible("payTableBack"));
    EXPECT_TRUE(screen->visible("payTableButton"));
    EXPECT_TRUE(logic->getPayTableRows().empty());
}

TEST_F(GameLogicFixture, RepeatTimerChecksRecoveryWhileStartedAndStopsOnPause) {
    VideoPoker::GameLogic& table = open(1, 1);
    // open has already run 120 steps, long enough for the timer to fire, so later counts are
    // measured from here.
    const int before = account.recoveryChecks;
    step(125);  // a little over two seconds
    EXPECT_EQ(account.recoveryChecks, before + 2);
    table.pause();
    EXPECT_FALSE(table.isRepeatTimerRunning());
    // Three seconds pass while paused without a check. After resume, 65 steps are a little over
    // one second and bring exactly one.
    step(180);
    EXPECT_EQ(account.recoveryChecks, before + 2);
    table.resume();
    step(65);
    EXPECT_EQ(account.recoveryChecks, before + 3);
    // No round was played here, so this counter follows the start of the table, and pausing and
    // resuming does not count as another start.
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::GAME_PLAY_COUNT(1), 0), 1);
}

TEST_F(GameLogicFixture, DeveloperHandIsDealtOnTheNextDeal) {
    struct Case {
        int gameId;
        int handId;
    };
    const Case cases[] = {
        {1, HAND_FULL_HOUSE},     {1, HAND_ROYAL_FLUSH},       {3, HAND_FOUR_ACES},
        {4, HAND_FIVE_OF_A_KIND}, {5, HAND_JOKER_ROYAL_FLUSH}, {9, HAND_FOUR_DEUCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId * 100 + c.handId);
        VideoPoker::GameLogic& table = open(c.gameId, 1);
        // A complete round comes first, so that the press after setDebugHand opens a new deal and
        // is not taken as a draw.
        playKept({{2, S}, {5, H}, {9, C}, {11, D}, {13, H}});
        table.setDebugHand(c.handId);
        logic->dealOrDraw();
        EXPECT_EQ(table.getDebugHand(), HAND_NONE) << "used once";
        EXPECT_EQ(checkPokerHand(*table.getPokerHand(), hand()).handId, c.handId);
        // The deck is still whole: every identity once.
        std::set<Ident> seen;
        for (const TCard* card : poker().deck) seen.insert(ident(card));
        // The wanted hand must be made by moving cards within the deck. If a card were overwritten
        // with another identity, a 52-card deck would give only 51 entries in the set.
        EXPECT_EQ(seen.size(), poker().deck.size());
        logic.reset();
    }
}

TEST_F(GameLogicFixture, JackpotDisplayAddsTheRoyalAndRefreshesOnItsInterval) {
    account.pot = 1234500;  // cents
    account.parameters.jackpotUpdateSec = 2;
    open(1, 1);
    // Reads the display back as text by comparing each visible sprite's frame with the frames of
    // the digits and the comma. Sprites that match none of them add nothing, and the order of the
    // children gives the order of the characters.
    auto shown = [this] {
        std::string text;
        for (engine::Node* child : screen->getMember("jackpotParent")->getChildren()) {
            auto* sprite = static_cast<engine::Sprite*>(child);
            if (!sprite->isVisible()) continue;
            for (char c : std::string("0123456789,")) {
                engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(
                    MyHelpers::getNumberFrameName(c, "text_l%d"));
                if (frame && sprite->isFrameDisplayed(frame)) text += c;
            }
        }
        return text;
    };
    EXPECT_EQ(shown(), "16,345") << "12,345 chips in the pot and the 4,000-coin royal";
    // The opening has already asked for the pot, so only the queries after this point are counted.
    // 125 steps cover the two-second interval once.
    const size_t asked = account.potQueries.size();
    step(125);
    EXPECT_EQ(account.potQueries.size(), asked + 1);
    screen->current = false;  // another screen runs: answers are not shown
    account.pot = 0;
    step(125);
    EXPECT_EQ(shown(), "16,345");
}

TEST_F(GameLogicFixture, MenuChoicesTheTableAnswers) {
    VideoPoker::GameLogic& table = open(1, 1);
    table.onMenuChoice(0);
    EXPECT_EQ(screen->settingPopups, 1);
    table.onMenuChoice(7);
    EXPECT_TRUE(screen->returnToTable);
    table.onMenuChoice(101);
    EXPECT_EQ(account.deltas, std::vector<int64_t>{1000});
    table.onMenuChoice(104);
    EXPECT_EQ(account.balance, 10000);
    // Arms the forced win for a later duel, so it has to come before onDouble.
    table.onMenuChoice(103);
    // The forced win shows in the next duel: equal ranks are won.
    playKept({{1, S}, {1, H}, {1, C}, {7, D}, {9, S}});
    // With false the whole win of 300 is put at risk, so a won duel doubles it to 600.
    table.onDouble(false);
    // Slot 0 is the open card to beat and slot 1 is the one picked below. Both are fives, a tie
    // that the forced win turns into a win.
    arrange(hand(), poker().deck, {{5, S}, {5, D}, {6, C}, {4, C}, {3, C}});
    step(30);
    // During the duel changeHold picks the card of that slot instead of holding it.
    table.changeHold(1);
    step(40);
    EXPECT_EQ(table.getWon(), 600);
}
