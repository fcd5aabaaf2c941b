// The double-up game: the duel's outcomes (ace high, suits ignored), the half double, picks that
// must be ignored, repeated doubling, taking the win, and the joker kept out of the duel.
#include "GameLogicTestSupport.h"

using namespace poker_test;

namespace {

// Three aces kept at one coin: a pending win of 300 cents and the double-up offer.
const std::vector<Ident> kThreeAces = {{1, S}, {1, H}, {1, C}, {7, D}, {9, S}};

}  // namespace

class DoubleUpFixture : public GameLogicFixture {
protected:
    // A table with a win of 300 cents on offer.
    VideoPoker::GameLogic& offered() {
        VideoPoker::GameLogic& table = open(1, 1);
        playKept(kThreeAces);
        EXPECT_EQ(table.getWon(), 300);
        EXPECT_TRUE(table.isDoubleOffer());
        return table;
    }
    // Starts the duel with the dealer's card and the four to pick from.
    void duel(bool half, const Ident& dealer, const std::vector<Ident>& picks) {
        logic->onDouble(half);
        std::vector<Ident> cards = {dealer};
        cards.insert(cards.end(), picks.begin(), picks.end());
        arrange(hand(), poker().deck, cards);
        step(30);
    }
    void pick(int slot) {
        logic->changeHold(slot);
        step(40);
    }
};

TEST_F(DoubleUpFixture, DuelOutcomes) {
    struct Case {
        const char* what;
        Ident dealer, picked;
        int64_t won;       // pending after the duel
        int64_t credited;  // paid to the balance by the duel (0: none)
        bool offerAgain;
        const char* announced;
    };
    const Case cases[] = {
        {"dealer 7, ace picked", {7, S}, {1, D}, 600, 0, true, "effect_text_youwin"},
        {"dealer king, ace picked", {13, S}, {1, H}, 600, 0, true, "effect_text_youwin"},
        {"dealer 9, 10 picked", {9, S}, {10, C}, 600, 0, true, "effect_text_youwin"},
        {"dealer ace, king picked", {1, S}, {13, D}, 0, 0, false, "effect_text_youlose"},
        {"dealer ace, 2 picked", {1, S}, {2, D}, 0, 0, false, "effect_text_youlose"},
        {"dealer 8, 3 picked", {8, S}, {3, H}, 0, 0, false, "effect_text_youlose"},
        {"dealer 2, 2 picked: push", {2, S}, {2, H}, 0, 300, false, "effect_text_push"},
        {"suits do not count", {12, H}, {12, S}, 0, 300, false, "effect_text_push"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account.deltas.clear();
        VideoPoker::GameLogic& table = offered();
        duel(false, c.dealer, {{5, C}, c.picked, {6, C}, {4, C}});
        EXPECT_TRUE(hand()[0]->isOpen()) << "the dealer's card is shown";
        for (int s = 1; s < 5; ++s) EXPECT_TRUE(hand()[size_t(s)]->isClose());
        EXPECT_TRUE(table.isInDoubleGame());
        pick(2);
        EXPECT_EQ(table.getWon(), c.won);
        EXPECT_EQ(table.isDoubleOffer(), c.offerAgain);
        EXPECT_EQ(table.getAnnouncedPicture(), c.announced);
        const std::vector<int64_t> expected =
            c.credited ? std::vector<int64_t>{-100, c.credited} : std::vector<int64_t>{-100};
        EXPECT_EQ(account.deltas, expected);
        EXPECT_EQ(screen->visible("dealButton"), !c.offerAgain) << "the deal button returns when it is over";
        for (int s = 1; s < 5; ++s) EXPECT_TRUE(hand()[size_t(s)]->isOpen());
        EXPECT_NE(hand()[2]->getColor(), engine::Color3B(0xAA, 0xAA, 0xAA)) << "the picked card stays bright";
        logic.reset();
    }
}

TEST_F(DoubleUpFixture, HalfDoubleBanksHalfAndRisksTheOther) {
    VideoPoker::GameLogic& table = offered();
    duel(true, {7, S}, {{1, D}, {5, C}, {6, C}, {4, C}});
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-100, 150})) << "half banked at once";
    EXPECT_EQ(table.getWon(), 150);
    pick(1);
    EXPECT_EQ(table.getWon(), 300);
    // Taken from the offer: the doubled half is credited, the banked half not again.
    table.onDoubleNo(true, -1);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-100, 150, 300}));
    EXPECT_EQ(net(), 350);
}

TEST_F(DoubleUpFixture, HalfDoubleLostKeepsTheBankedHalf) {
    VideoPoker::GameLogic& table = offered();
    duel(true, {13, S}, {{3, D}, {5, C}, {6, C}, {4, C}});
    pick(1);
    EXPECT_EQ(table.getWon(), 0);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-100, 150}));
}

TEST_F(DoubleUpFixture, TheDealerCardAndSecondPicksAreIgnored) {
    VideoPoker::GameLogic& table = offered();
    duel(false, {7, S}, {{1, D}, {3, C}, {6, C}, {4, C}});
    pick(0);  // the dealer's own card
    EXPECT_TRUE(table.isInDoubleGame());
    EXPECT_TRUE(hand()[1]->isClose());
    EXPECT_EQ(table.getWon(), 300);

    logic->changeHold(1);  // wins
    logic->changeHold(2);  // a second tap before the result
    step(40);
    pick(3);  // and after it (the offer is back; the cards stay as they are)
    EXPECT_EQ(table.getWon(), 600) << "resolved once";
    EXPECT_TRUE(table.isDoubleOffer());
}

TEST_F(DoubleUpFixture, RepeatedDoublingThenTakingTheWin) {
    VideoPoker::GameLogic& table = offered();
    int64_t expected = 300;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        duel(false, {3, S}, {{13, D}, {5, C}, {6, C}, {4, C}});
        pick(1);
        expected *= 2;
        ASSERT_EQ(table.getWon(), expected);
        ASSERT_TRUE(table.isDoubleOffer());
    }
    table.onDoubleNo(true, -1);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-100, 4800}));
    EXPECT_FALSE(table.isDoubleOffer());
    EXPECT_FALSE(screen->visible("doubleParent"));
    EXPECT_TRUE(screen->visible("dealButton"));
    for (TCard* card : hand()) EXPECT_EQ(card->getColor(), engine::Color3B(0xAA, 0xAA, 0xAA));
}

TEST_F(DoubleUpFixture, ForcedWinWinsEvenAPushUntilTheWinIsTaken) {
    VideoPoker::GameLogic& table = offered();
    table.setForceDoubleWin(true);
    duel(false, {1, S}, {{1, D}, {5, C}, {6, C}, {4, C}});
    pick(1);
    EXPECT_EQ(table.getWon(), 600);
    table.onDoubleNo(true, -1);

    // The next round's equal ranks are a push again.
    playKept(kThreeAces);
    duel(false, {1, S}, {{1, D}, {5, C}, {6, C}, {4, C}});
    pick(1);
    EXPECT_EQ(table.getAnnouncedPicture(), "effect_text_push");
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-100, 600, -100, 300}));
}

TEST_F(DoubleUpFixture, TheJokerNeverTakesPartInTheDuel) {
    open(5, 1);
    int jokerMovedOut = 0;
    for (int deal = 0; deal < 80; ++deal) {
        logic->dealDouble();
        for (const TCard* card : hand()) ASSERT_NE(card->type, SUIT_JOKER) << "deal " << deal;
        if (poker().drawPile.front()->type == SUIT_JOKER) ++jokerMovedOut;
        step(30);
    }
    EXPECT_GT(jokerMovedOut, 0) << "the joker was dealt into the duel at least once and moved out";
}
