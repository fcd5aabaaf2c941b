// The deal engine: construction by game id, the seeded deal of the main hand and the extra lines,
// the stake taken at the opening only, the draw and the double-up deal.
#include "PokerTestSupport.h"

#include "rules/BonusPokerHand.h"
#include "rules/DeucesWildPokerHand.h"
#include "rules/DoubleBonusPokerHand.h"
#include "rules/JacksOrBetterHand.h"
#include "rules/JokerWildPokerHand.h"
#include "table/PokerMoney.h"

#include "engine/RandomHelper.h"

#include <algorithm>
#include <set>
#include <typeinfo>

using namespace poker_test;

namespace {

// The order a table's deck reaches after its first mixing and then each later deal.
std::vector<int> firstDeckOrder(CardGame& ref, bool joker) {
    // The reference repeats the table's mixing step by step. Each pass takes numbers from the
    // shared random engine, so the kind, number and order of the passes must match the table's or
    // every later order differs.
    std::vector<TCard*> d = ref.create1Deck(joker);
    d = ref.shuffleList00(d);
    d = ref.shuffleList00(d);
    for (int pass = 0; pass < 5; ++pass) d = ref.shuffleList(d);
    // The keys are plain numbers copied out before the cards are released, so the result stays
    // valid after the deck is gone.
    std::vector<int> keys = keysOf(d);
    for (TCard* c : d) c->release();
    return keys;
}

}  // namespace

// What a game id must produce. The evaluator is compared by its exact dynamic type, and the
// type_info objects live as long as the program, so keeping pointers to them is fine.
struct GameIdCase {
    int gameId;
    const std::type_info* evaluator;
    int lines;
    size_t deckSize;
};

// Ids 0 and 42 belong to no table and fall back to one line of Jacks or Better with 52 cards. The
// joker game is the one with a 53rd card.
TEST_F(PokerFixture, ConstructionByGameId) {
    const GameIdCase cases[] = {
        {1, &typeid(JacksOrBetterHand), 1, 52},    {2, &typeid(BonusPokerHand), 1, 52},
        {3, &typeid(DoubleBonusPokerHand), 1, 52}, {4, &typeid(DeucesWildPokerHand), 1, 52},
        {5, &typeid(JokerWildPokerHand), 1, 53},   {6, &typeid(JacksOrBetterHand), 4, 52},
        {7, &typeid(DeucesWildPokerHand), 4, 52},  {8, &typeid(JacksOrBetterHand), 10, 52},
        {9, &typeid(DeucesWildPokerHand), 10, 52}, {0, &typeid(JacksOrBetterHand), 1, 52},
        {42, &typeid(JacksOrBetterHand), 1, 52},
    };
    for (const GameIdCase& c : cases) {
        SCOPED_TRACE(c.gameId);
        Poker& p = open(c.gameId);
        const PokerHand* evaluator = p.getPokerHand();
        // Checked before typeid dereferences the pointer, which would throw on null.
        ASSERT_NE(evaluator, nullptr);
        EXPECT_EQ(typeid(*evaluator), *c.evaluator);
        EXPECT_EQ(p.getLines(), c.lines);
        EXPECT_EQ(p.deck.size(), c.deckSize);
        // The main hand has its own deck, so a table of 10 lines keeps 9 line decks.
        ASSERT_EQ(p.lineDecks.size(), size_t(c.lines - 1));
        for (const auto& line : p.lineDecks) EXPECT_EQ(line.size(), c.deckSize);
        // Only the deuces of the deuces-wild decks carry the wild mark.
        const bool marked = c.evaluator == &typeid(DeucesWildPokerHand);
        for (const TCard* card : p.deck) EXPECT_EQ(card->getChildren().size(), marked && card->no == 2 ? 1u : 0u);
        for (const auto& line : p.lineDecks)
            for (const TCard* card : line) EXPECT_EQ(card->getChildren().size(), marked && card->no == 2 ? 1u : 0u);
        poker.reset();
    }
}

// The offsets are fractions of the card's own size, so the mark keeps its place when the card
// measures differ. It is a child of the card and therefore moves, scales and leaves with it.
TEST_F(PokerFixture, WildMarkSitsSlantedOnTheDeuce) {
    Poker& p = open(4);
    TCard* deuce = p.findCard(p.deck, 2, 1, false);
    ASSERT_NE(deuce, nullptr);
    ASSERT_EQ(deuce->getChildren().size(), 1u);
    const engine::Node* mark = deuce->getChildren()[0];
    const engine::Size size = deuce->getContentSize();
    EXPECT_FLOAT_EQ(mark->getPositionX(), 0.425f * size.width);
    EXPECT_FLOAT_EQ(mark->getPositionY(), 0.2f * size.height);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.85f);
    EXPECT_FLOAT_EQ(mark->getRotation(), -30);
    EXPECT_FALSE(mark->isVisible());  // shown only while the deuce is face up
}

// The expected orders come from a reference game that uses the same seed. Main deck first, then
// the three line decks: all four draw from one random engine, so this sequence is part of what is
// tested.
TEST_F(PokerFixture, SeededDealFollowsTheDeckMixing) {
    ValueCardGame ref;
    engine::RandomHelper::seed(99);
    const std::vector<int> mainOrder = firstDeckOrder(ref, false);
    std::vector<std::vector<int>> lineOrders;
    for (int line = 0; line < 3; ++line) lineOrders.push_back(firstDeckOrder(ref, false));

    // Opening with 99 seeds the engine again, so the table replays the same random numbers the
    // reference has just used.
    Poker& p = open(6, 99);
    EXPECT_EQ(keysOf(p.deck), mainOrder);
    EXPECT_EQ(keysOf(p.hand), std::vector<int>(mainOrder.begin(), mainOrder.begin() + 5));
    // The first five cards form the hand and the other 47 stay in the pile in deck order, which
    // decides what a later draw brings.
    EXPECT_EQ(keysOf(p.drawPile), std::vector<int>(mainOrder.begin() + 5, mainOrder.end()));
    ASSERT_EQ(p.lineHands.size(), 3u);
    for (size_t line = 0; line < 3; ++line) {
        EXPECT_EQ(keysOf(p.lineHands[line]), std::vector<int>(lineOrders[line].begin(), lineOrders[line].begin() + 5));
        EXPECT_EQ(keysOf(p.linePiles[line]), std::vector<int>(lineOrders[line].begin() + 5, lineOrders[line].end()));
    }

    // The dealt hand stands face down over the hold buttons; the pile waits off-screen.
    for (int slot = 0; slot < 5; ++slot) {
        const TCard* card = p.hand[size_t(slot)];
        EXPECT_TRUE(card->isClose());
        EXPECT_TRUE(card->touchable);
        EXPECT_EQ(card->getParent(), table->area);
        EXPECT_FLOAT_EQ(card->getPositionX(), 40.0f + 60 * slot);
        EXPECT_FLOAT_EQ(card->getPositionY(), 40 - 20 + TCard::height / 2);  // area is 20 up
        EXPECT_FALSE(p.isHeld(slot));
    }
    for (const TCard* card : p.drawPile) {
        // One card width left of the area's edge puts a waiting card out of sight, and being
        // untouchable keeps it from answering taps.
        EXPECT_FLOAT_EQ(card->getPositionX(), -TCard::width);
        EXPECT_FALSE(card->touchable);
    }
    // Extra lines: above the main hand, scaled, untouchable, face down, each card above the last.
    for (size_t line = 0; line < 3; ++line) {
        for (int slot = 0; slot < 5; ++slot) {
            const TCard* card = p.lineHands[line][size_t(slot)];
            EXPECT_TRUE(card->isClose());
            EXPECT_FALSE(card->touchable);
            EXPECT_GT(card->getPositionY(), p.hand[0]->getPositionY());
            EXPECT_NEAR(card->getBoundingBox().size.width, TCard::width * 0.9f, 0.01);
            if (slot > 0) {
                // A higher z-order to the right lets each card cover its left neighbour where the
                // cards of a line overlap.
                EXPECT_GT(card->getLocalZOrder(), p.lineHands[line][size_t(slot) - 1]->getLocalZOrder());
            }
        }
        if (line > 0) {
            EXPECT_GT(p.lineHands[line][0]->getPositionY(), p.lineHands[line - 1][0]->getPositionY());
        }
    }

    // The next deal mixes the whole deck again with five random passes, line decks after it.
    std::vector<TCard*> again(p.deck);
    std::vector<std::vector<TCard*>> lineAgain(p.lineDecks);
    // Working out the expected order uses up random numbers. The engine's full state is saved here
    // and put back before dealCard, so the table mixes with the same numbers.
    std::mt19937 saved = engine::RandomHelper::getEngine();
    for (int pass = 0; pass < 5; ++pass) again = ref.shuffleList(again);
    for (auto& line : lineAgain)
        for (int pass = 0; pass < 5; ++pass) line = ref.shuffleList(line);
    engine::RandomHelper::getEngine() = saved;
    p.dealCard(false);
    const std::vector<int> mainAgain = keysOf(again);
    EXPECT_EQ(keysOf(p.deck), mainAgain);
    EXPECT_EQ(keysOf(p.hand), std::vector<int>(mainAgain.begin(), mainAgain.begin() + 5));
    for (size_t line = 0; line < 3; ++line) {
        const std::vector<int> order = keysOf(lineAgain[line]);
        EXPECT_EQ(keysOf(p.lineHands[line]), std::vector<int>(order.begin(), order.begin() + 5));
    }
}

// The small-screen factor is set per table and is not one common reduction: 0.464 is 0.58 times
// 0.8, while 0.7 is about 0.78 of 0.9.
TEST_F(PokerFixture, ExtraLineCardsAreScaledByTableAndScreen) {
    const struct {
        int gameId;
        bool small;
        float factor;
    } cases[] = {{6, false, 0.9f}, {6, true, 0.7f}, {9, false, 0.58f}, {9, true, 0.464f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameId << (c.small ? " small" : ""));
        // Set before open, because the cards get their scale while the table is built and dealt.
        table->small = c.small;
        Poker& p = open(c.gameId);
        for (const auto& line : p.lineDecks)
            for (const TCard* card : line) {
                // Every card of every line deck is measured, not only the dealt ones, since any of
                // them can reach a hand after the next mixing. The assertion stops at the first
                // mismatch instead of reporting hundreds.
                ASSERT_NEAR(card->getBoundingBox().size.width, TCard::width * c.factor, 0.01);
                ASSERT_NEAR(card->getBoundingBox().size.height, TCard::height * c.factor, 0.01);
            }
        poker.reset();
    }
}

TEST_F(PokerFixture, SmallScreensLowerTheSlots) {
    table->small = true;
    engine::Node* back = table->getMember("resultBack");
    Poker& p = open(8);
    // On a normal screen the slot stands at 20 plus half a card height; a small screen takes a
    // tenth of the height off that.
    EXPECT_FLOAT_EQ(p.hand[0]->getPositionY(), 20 + TCard::height / 2 - TCard::height / 10);
    EXPECT_FLOAT_EQ(back->getPositionY(), 300 - TCard::height / 10);
    // The result panel is shifted relative to where it stands, so a second deal that repeated the
    // shift would leave it two tenths of a card lower.
    p.dealCard(false);
    EXPECT_FLOAT_EQ(back->getPositionY(), 300 - TCard::height / 10);  // moved once only
    // Nine lines in three rows of three.
    std::set<float> rows, columns;
    // The middle card stands for its line. The sets drop equal coordinates, so nine lines leave
    // three heights and three horizontal places only if lines in the same row or column share
    // exactly the same value.
    for (const auto& line : p.lineHands) {
        rows.insert(line[2]->getPositionY());
        columns.insert(line[2]->getPositionX());
    }
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(columns.size(), 3u);
}

TEST_F(PokerFixture, StakeIsTakenAtTheOpeningOnly) {
    // The bet is set before the table opens, to show that the first face-down deal ignores it and
    // takes nothing.
    table->bet = 3;
    Poker& p = open(8);
    EXPECT_TRUE(account.deltas.empty());  // the face-down first deal is free
    EXPECT_TRUE(account.feeds.empty());

    account.pot = 1234;
    // Opening the cards is the paid step. It takes the stake, reports it to the jackpot, refreshes
    // the displays and asks for the current pot, all of which are checked below.
    openAndSettle();
    ASSERT_EQ(account.deltas, std::vector<int64_t>{-3000});  // 3 coins x 100 cents x 10 lines
    ASSERT_EQ(account.feeds.size(), 1u);
    EXPECT_EQ(account.feeds[0].gameId, 8);
    EXPECT_EQ(account.feeds[0].totalBet, 3000);
    EXPECT_EQ(account.feeds[0].lines, 10);
    EXPECT_EQ(table->shownBets, std::vector<int>{3});
    EXPECT_EQ(table->balanceRefreshes, std::vector<bool>{false});
    EXPECT_EQ(table->rankingRequests, 1);
    EXPECT_EQ(table->jackpotsShown, std::vector<int64_t>{1234});
    // An assertion, because the lines below index the first flight.
    ASSERT_FALSE(table->flights.empty());
    EXPECT_FLOAT_EQ(table->flights[0].from.x, 60);  // the balance display...
    EXPECT_FLOAT_EQ(table->flights[0].to.y, 420);   // ...to the bet coin mark, in area space
    for (const TCard* card : p.hand) EXPECT_TRUE(card->isOpen());

    // Runs the rest of the round, the draw and then the settlement, so the single delta below
    // covers both.
    p.fixDraw();
    step(40);
    p.checkPokerHand();
    EXPECT_EQ(account.deltas.size(), 1u);  // drawing and settling charge nothing

    // Dealing with true goes on to open the cards by itself, so a second stake of 3000 is taken
    // without a separate opening call.
    p.dealCard(true);
    step(30);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-3000, -3000}));
}

// The pot is asked for when the cards open and may be answered much later. The answer is shown
// only if it is above zero, the table's screen is still the current one and the table still
// exists.
TEST_F(PokerFixture, LateJackpotAnswersShowOnlyPositiveAmountsOnTheCurrentTable) {
    struct Case {
        int pot;
        bool current;
        bool destroyed;
        bool shown;
    } cases[] = {
        {500, true, false, true}, {0, true, false, false}, {500, false, false, false}, {500, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pot << " " << c.current << " " << c.destroyed);
        table->jackpotsShown.clear();
        table->current = c.current;
        // The account now keeps the callbacks in pending instead of answering at once, so the test
        // decides when the answer arrives.
        account.answerLater = true;
        account.pending.clear();
        open(1);
        poker->openCard();
        ASSERT_EQ(account.pending.size(), 1u);
        // The table goes before its answer comes. The callback must notice this and leave the
        // destroyed object alone.
        if (c.destroyed) poker.reset();
        account.pending[0](true, c.pot);
        EXPECT_EQ(table->jackpotsShown.size(), c.shown ? 1u : 0u);
        poker.reset();
        step(30);
    }
}

TEST_F(PokerFixture, DrawTakesFromTheFrontOfThePile) {
    Poker& p = open(6);
    openAndSettle();
    // The auto-hold may have kept some cards, so everything is released before slots 1 and 3 are
    // held. That leaves slots 0, 2 and 4 free.
    releaseAll();
    p.toggleHold(1);
    p.toggleHold(3);
    step(20);
    // The hand, its positions and the front of the pile are copied before the draw, because
    // fixDraw changes all of them in place.
    const std::vector<TCard*> before = p.hand;
    std::vector<float> slotX;
    for (const TCard* card : before) slotX.push_back(card->getPositionX());
    const std::vector<TCard*> front(p.drawPile.begin(), p.drawPile.begin() + 3);
    const size_t pileSize = p.drawPile.size();
    p.fixDraw();
    EXPECT_EQ(p.hand[1], before[1]);
    EXPECT_EQ(p.hand[3], before[3]);
    // Free slots are filled from left to right: slot 0 gets the first pile card, slot 2 the second
    // and slot 4 the third. The pile shrinks from 47 to 44.
    EXPECT_EQ(p.hand[0], front[0]);
    EXPECT_EQ(p.hand[2], front[1]);
    EXPECT_EQ(p.hand[4], front[2]);
    EXPECT_EQ(p.drawPile.size(), pileSize - 3);
    EXPECT_EQ(std::find(p.drawPile.begin(), p.drawPile.end(), front[0]), p.drawPile.end());
    for (int slot : {0, 2, 4}) {
        EXPECT_FLOAT_EQ(p.hand[size_t(slot)]->getPositionX(), slotX[size_t(slot)]);
        EXPECT_FLOAT_EQ(before[size_t(slot)]->getPositionX(), -TCard::width);  // thrown off-screen
        EXPECT_TRUE(p.hand[size_t(slot)]->touchable);
        EXPECT_FALSE(before[size_t(slot)]->touchable);
        // A thrown card is no longer touchable, so even a tap at its exact position finds nothing.
        EXPECT_EQ(p.findTapCard(before[size_t(slot)]->getPosition()), nullptr);
    }
    EXPECT_EQ(p.findTapCard(p.hand[2]->getPosition()), p.hand[2]);
    // The draw also clears the two holds, so none is carried into the next round.
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(p.isHeld(slot));
    step(30);
    for (const TCard* card : p.hand) EXPECT_TRUE(card->isOpen());
    for (const auto& line : p.lineHands)
        for (const TCard* card : line) EXPECT_TRUE(card->isOpen());  // the lines turn over, drawing nothing
}

TEST_F(PokerFixture, DoubleUpDealKeepsTheJokerOut) {
    Poker& p = open(5, 3);
    int jokerMoved = 0;
    // With 5 of 53 cards dealt, the joker lands in the hand in about one deal out of eleven, so 60
    // rounds give it several chances.
    for (int round = 0; round < 60; ++round) {
        p.dealDouble();
        for (const TCard* card : p.hand) ASSERT_NE(card->type, SUIT_JOKER) << round;
        // A joker taken out of the hand is expected at the front of the pile, so finding it there
        // counts as an exchange.
        if (p.drawPile.front()->type == SUIT_JOKER) ++jokerMoved;
        // Only slot 0, the card to beat, is face up; the four cards to choose from stay closed.
        EXPECT_TRUE(p.hand[0]->isOpen());
        for (size_t slot = 1; slot < 5; ++slot) EXPECT_TRUE(p.hand[slot]->isClose());
        step(30);
    }
    EXPECT_GT(jokerMoved, 0);  // the seed deals the joker into the duel at least once
    EXPECT_TRUE(account.deltas.empty());
}

// Turns cents into dollars. 123456 becomes 1,234 and a rest of 56; a rest of zero is left off, so
// 500 gives 5, and a small one is padded, so 5 gives 0.05. Larger amounts stop at
// 99,999,999,999,999.99, even for the biggest 64-bit value.
TEST(PokerMoney, DollarString) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},
        {5, "0.05"},
        {500, "5"},
        {123456, "1,234.56"},
        {100000000, "1,000,000"},
        {9999999999999999LL, "99,999,999,999,999.99"},
        {INT64_MAX, "99,999,999,999,999.99"},
    };
    for (const auto& c : cases) EXPECT_EQ(PokerMoney::getDollarString(c.first), c.second) << c.first;
}
