// The pay-table popup on its real layout: one row per hand of the table's evaluator, in its
// order, 28 points apart from 47 below the panel's top, each paying what the evaluator pays at
// the bet; the royal flush at the top bet on a jackpot table shows the jackpot instead; a bet of
// 0 shows the names only; the close button takes it off the popup queue.
#include "support/PlaySceneTestSupport.h"

#include "engine/Sprite.h"
#include "rules/PokerHand.h"
#include "rules/PokerHandFactory.h"
#include "screens/PopupPayTable.h"
#include "screens/ScreenSession.h"

namespace {

// Owns the evaluator because the popup is handed only a raw pointer to it; each further show()
// replaces hand and destroys the previous evaluator.
class PopupPayTableTest : public frame_test::FrameFixture {
protected:
    // A function that returns a value cannot use ASSERT, so a failed creation is recorded here and
    // returned as null for the caller to assert on. The rows are loaded before the popup is
    // queued.
    PopupPayTable* show(int gameId, int bet) {
        hand = PokerHandFactory::create(gameId);
        PopupPayTable* popup = PopupPayTable::createLayer();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->onLoad(gameId, hand.get(), bet);
        MyHelpers::addPopupLayer(nullptr, popup);
        advance(0.3);
        return popup;
    }
    std::unique_ptr<PokerHand> hand;
};

TEST_F(PopupPayTableTest, LayoutLoadsWithItsMembersSelectorAndFrames) {
    PopupPayTable* popup = show(1, 1);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->getPanel(), nullptr);
    EXPECT_NE(popup->getTitle(), nullptr);
    EXPECT_EQ(popup->getPanel(), popup->getPopupPanel());
    for (const std::string& selector : play_test::namesOf("PopupPayTable").selectors)
        EXPECT_TRUE(popup->onResolveControlSelector(popup, selector)) << selector;
    play_test::expectFramesLoaded("PopupPayTable");
    EXPECT_TRUE(loggedWithTag("assert").empty());
    EXPECT_EQ(PopupPayTable::getCurrent(), popup);
}

TEST_F(PopupPayTableTest, RowsPayWhatTheEvaluatorPaysAtTheBet) {
    struct Case {
        int gameId;
        int bet;
        // True where the royal flush row must show the jackpot sprite in place of a payout.
        bool royalIsJackpot;
    };
    const Case cases[] = {{9, 5, false}, {8, 5, true}, {7, 3, false}, {1, 1, false}, {5, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.gameId) + " bet " + std::to_string(c.bet));
        PopupPayTable* popup = show(c.gameId, c.bet);
        ASSERT_NE(popup, nullptr);
        const std::vector<int> hands = hand->getPokerHandList();
        // Has to stop the test on a mismatch, since the loop below indexes the rows by the
        // evaluator's hand count.
        ASSERT_EQ(popup->getRows().size(), hands.size());
        const float top = popup->getPanel()->getContentSize().height;
        for (size_t i = 0; i < hands.size(); ++i) {
            const PopupPayTable::Row& row = popup->getRows()[i];
            EXPECT_EQ(row.handId, hands[i]);
            ASSERT_NE(row.name, nullptr);
            // Y grows upwards, so later rows have smaller values: row 0 is at top - 47, row 2 at
            // top - 103.
            EXPECT_FLOAT_EQ(row.name->getPositionY(), top - 47 - 28 * float(i));
            // Hand id 1 is the royal flush. Its jackpot row has no payout to compare, so the digit
            // check is skipped.
            if (row.handId == 1 && c.royalIsJackpot) {
                EXPECT_NE(row.jackpot, nullptr);
                EXPECT_EQ(row.payout, nullptr);
                continue;
            }
            const int coins = hand->getPokerHandCoin(row.handId, c.bet);
            EXPECT_EQ(row.jackpot, nullptr);
            EXPECT_EQ(play_test::shownDigits(row.digits, "effect_text%d"), std::to_string(coins)) << row.handId;
        }
        // A literal amount, independent of getPokerHandCoin, catches an error that the popup and
        // the evaluator would share.
        if (c.gameId == 9) {
            EXPECT_EQ(play_test::shownDigits(popup->getRows()[0].digits, "effect_text%d"), "4000");
        }
        // cancelPopupLayer keeps popups queued with a null parent, as show() does, so the queues
        // are cleared as well before the next game.
        MyHelpers::cancelPopupLayer();
        clearQueues();
    }
}

// Game 8 shows a jackpot at bet 5, so a null jackpot here proves that a bet of 0 suppresses that
// too.
TEST_F(PopupPayTableTest, NoBetShowsNamesOnlyAndCloseLeavesTheQueue) {
    PopupPayTable* popup = show(8, 0);
    ASSERT_NE(popup, nullptr);
    // Without rows the loop below would pass without checking anything.
    ASSERT_FALSE(popup->getRows().empty());
    for (const PopupPayTable::Row& row : popup->getRows()) {
        EXPECT_NE(row.name, nullptr);
        EXPECT_EQ(row.payout, nullptr);
        EXPECT_EQ(row.jackpot, nullptr);
    }
    popup->onClickClose(nullptr);
    // A popup leaves the queue only once it has slid out, so frames must run before the checks.
    advance(0.3);
    EXPECT_TRUE(MyHelpers::sPopups.empty());
    EXPECT_EQ(PopupPayTable::getCurrent(), nullptr);
}

}  // namespace
