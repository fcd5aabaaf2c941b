// Holds: every extra line shows the held cards of the main hand in the same slots without ever
// showing a card twice, a release puts back the card first dealt, and the auto-hold after the
// opening holds what the deal made.
#include "PokerTestSupport.h"

#include "engine/RandomHelper.h"

#include <set>

using namespace poker_test;

namespace {

// Each identity of a line's deck exists exactly once, and its five slots differ.
void expectLineDeckIntact(const Poker& p, size_t line) {
    std::set<Ident> seen;
    for (const TCard* card : p.lineDecks[line]) EXPECT_TRUE(seen.insert(ident(card)).second) << "line " << line;
    EXPECT_EQ(seen.size(), p.lineDecks[line].size());
}

void expectHeldOnEveryLine(const Poker& p) {
    for (size_t line = 0; line < p.lineHands.size(); ++line) {
        SCOPED_TRACE(testing::Message() << "line " << line);
        expectLineDeckIntact(p, line);
        std::set<Ident> shown;
        for (int slot = 0; slot < 5; ++slot) {
            const TCard* card = p.lineHands[line][size_t(slot)];
            EXPECT_TRUE(shown.insert(ident(card)).second) << "slot " << slot << " repeats a card";
            if (p.isHeld(slot)) {
                EXPECT_EQ(ident(card), ident(p.hand[size_t(slot)])) << "slot " << slot;
                EXPECT_TRUE(card->isOpen());
            } else {
                EXPECT_TRUE(card->isClose());
            }
        }
    }
}

std::vector<std::vector<Ident>> lineIdents(const Poker& p) {
    std::vector<std::vector<Ident>> out;
    for (const auto& line : p.lineHands) out.push_back(idents(line));
    return out;
}

}  // namespace

TEST_F(PokerFixture, HoldsReachEveryLineWithoutDuplicates) {
    for (int gameId : {6, 8, 9}) {
        SCOPED_TRACE(gameId);
        Poker& p = open(gameId, 11);
        openAndSettle();
        releaseAll();
        const std::vector<std::vector<Ident>> dealt = lineIdents(p);
        // Make line 0 hold the main hand's slot-3 card in its slot 0, so the holds below move a
        // card between two slots of that line.
        arrange({p.hand[3]}, p.deck, {dealt[0][0]});
        for (int slot : {3, 0, 1, 4}) {
            ASSERT_TRUE(p.toggleHold(slot));
            step(20);
            expectHeldOnEveryLine(p);
        }
        // Releases in another order than the holds; the held ones stay, the released ones turn
        // face down.
        for (int slot : {3, 1}) {
            ASSERT_TRUE(p.toggleHold(slot));
            step(20);
            expectHeldOnEveryLine(p);
        }
        for (int slot : {0, 4}) ASSERT_TRUE(p.toggleHold(slot));
        step(20);
        // Everything released: each line shows again exactly what it was dealt.
        EXPECT_EQ(lineIdents(p), dealt);
        expectHeldOnEveryLine(p);
        poker.reset();
    }
}

TEST_F(PokerFixture, ReleaseShowsTheDealtCardOnceTheLineCardHasTurned) {
    Poker& p = open(7, 5);
    openAndSettle();
    releaseAll();
    const std::vector<std::vector<Ident>> dealt = lineIdents(p);
    const int slot = 0;
    ASSERT_TRUE(p.toggleHold(slot));
    EXPECT_TRUE(p.isLineSlotBusy(slot));
    EXPECT_FALSE(p.toggleHold(slot));  // refused while the line cards turn
    step(20);
    ASSERT_TRUE(p.toggleHold(slot));
    step(6);  // 0.1 s into the 0.25 s turn: the line still carries the held card, face down
    for (const auto& line : p.lineHands) {
        EXPECT_TRUE(line[0]->isClose());
        EXPECT_EQ(ident(line[0]), ident(p.hand[0]));
    }
    EXPECT_TRUE(p.isLineSlotBusy(slot));
    step(12);
    EXPECT_FALSE(p.isLineSlotBusy(slot));
    EXPECT_EQ(lineIdents(p), dealt);
}

TEST_F(PokerFixture, HoldingBeforeTheFirstDealChangesNothing) {
    Poker p(6, table.get(), &account);
    EXPECT_FALSE(p.toggleHold(0));
    EXPECT_FALSE(p.isHeld(0));
}

struct AutoHoldCase {
    const char* name;
    int gameId;
    std::vector<Ident> cards;
    std::vector<int> held;  // in the order the holds are made
};

TEST_F(PokerFixture, AutoHoldAfterTheOpening) {
    const AutoHoldCase cases[] = {
        {"jacks pair", 1, {{4, 0}, {11, 1}, {7, 2}, {11, 3}, {2, 0}}, {1, 3}},
        {"low pair pays nothing", 1, {{4, 0}, {5, 1}, {7, 2}, {5, 3}, {13, 0}}, {}},
        {"flush", 1, {{4, 2}, {9, 2}, {7, 2}, {11, 2}, {2, 2}}, {0, 1, 2, 3, 4}},
        {"deuces no pay: the deuce", 4, {{5, 0}, {2, 1}, {9, 2}, {11, 3}, {13, 0}}, {1}},
        {"deuces trips from two deuces: deuces only", 4, {{2, 0}, {13, 1}, {7, 2}, {2, 3}, {4, 0}}, {0, 3}},
        {"deuces natural trips", 4, {{7, 0}, {7, 1}, {7, 2}, {13, 3}, {4, 0}}, {0, 1, 2}},
        {"joker with a king: joker only", 5, {{99, 4}, {13, 1}, {7, 2}, {4, 3}, {9, 0}}, {0}},
        {"joker no pay: the joker", 5, {{3, 0}, {99, 4}, {7, 2}, {4, 3}, {9, 1}}, {1}},
        {"4-line deuces trips", 7, {{2, 0}, {13, 1}, {7, 2}, {2, 3}, {4, 0}}, {0, 3}},
    };
    for (const AutoHoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        table->holdCalls.clear();
        Poker& p = open(c.gameId);
        arrange(p.hand, p.deck, c.cards);
        p.openCard();
        step(23);  // 0.38 s: not yet
        EXPECT_TRUE(table->holdCalls.empty());
        step(7);
        EXPECT_EQ(table->holdCalls, c.held);
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(p.isHeld(slot), std::find(c.held.begin(), c.held.end(), slot) != c.held.end()) << slot;
        step(20);
        expectHeldOnEveryLine(p);
        poker.reset();
    }
}

TEST_F(PokerFixture, AutoHoldOfAnEarlierRoundDoesNotReachTheNextDeal) {
    Poker& p = open(1);
    arrange(p.hand, p.deck, {{11, 0}, {11, 1}, {7, 2}, {4, 3}, {2, 0}});
    p.openCard();
    step(5);
    p.dealCard(false);  // a new deal before the auto-hold ran
    step(40);
    EXPECT_TRUE(table->holdCalls.empty());
}

TEST_F(PokerFixture, ReleasePendingAtTheNextDealLeavesTheNewLinesAlone) {
    Poker& p = open(8, 21);
    openAndSettle();
    releaseAll();
    for (int slot : {0, 2}) ASSERT_TRUE(p.toggleHold(slot));
    step(20);
    for (int slot : {0, 2}) ASSERT_TRUE(p.toggleHold(slot));
    step(5);  // the exchanges back are still to come
    p.dealCard(false);
    const std::vector<std::vector<Ident>> dealt = lineIdents(p);
    step(30);
    EXPECT_EQ(lineIdents(p), dealt);
    for (size_t line = 0; line < p.lineDecks.size(); ++line) expectLineDeckIntact(p, line);
}
