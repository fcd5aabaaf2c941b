// The deck-building order, the two shuffles, and whole seeded deals pinned card by card: any
// change to the deck order, either shuffle or the use of the random numbers shows here.
#include "rules/Deck.h"
#include "rules/Mt19937Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

std::vector<int> keysOf(const std::vector<DeckCard>& cards) {
    std::vector<int> keys;
    for (const DeckCard& c : cards) keys.push_back(c.key);
    return keys;
}

// Keys 1..n in order.
std::vector<int> firstKeys(int n) {
    std::vector<int> keys(static_cast<size_t>(n));
    std::iota(keys.begin(), keys.end(), 1);
    return keys;
}

// Answers the numbers it was given, in order, and counts the draws.
class ScriptedGenerator : public RandomGenerator {
public:
    explicit ScriptedGenerator(std::vector<uint32_t> numbers) : _numbers(std::move(numbers)) {}
    uint32_t next32() override { return _numbers.at(_next++); }
    size_t drawn() const { return _next; }

private:
    std::vector<uint32_t> _numbers;
    size_t _next = 0;
};

// The table's first deal: two mixing passes, then five draw-outs.
void firstDeal(Deck& deck, RandomGenerator& random) {
    deck.mix();
    deck.mix();
    for (int pass = 0; pass < 5; ++pass) deck.drawOut(random);
}

TEST(RulesDeck, BuiltSuitBySuitWithSerialNumbers) {
    const std::vector<DeckCard> plain = Deck::create1Deck(false);
    ASSERT_EQ(plain.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(plain[i].value.type, i / 13);
        EXPECT_EQ(plain[i].value.no, i % 13 + 1);
        EXPECT_EQ(plain[i].key, i + 1);
    }
    const std::vector<DeckCard> withJoker = Deck::create1Deck(true);
    ASSERT_EQ(withJoker.size(), 53u);
    EXPECT_EQ(withJoker[52].value.no, RANK_JOKER);
    EXPECT_EQ(withJoker[52].value.type, SUIT_JOKER);
    EXPECT_EQ(withJoker[52].key, 53);
    EXPECT_EQ(keysOf(Deck(true).cards()), firstKeys(53));
    EXPECT_EQ(keysOf(Deck().cards()), firstKeys(52));
}

TEST(RulesDeck, MixingPassIsFixed) {
    std::vector<int> none;
    EXPECT_TRUE(Deck::shuffleList00(none).empty());
    std::vector<int> one = {8};
    EXPECT_EQ(Deck::shuffleList00(one), std::vector<int>{8});
    EXPECT_TRUE(one.empty());

    // Positions 2, 4 mod 4 = 0, (0 + 3) mod 3 = 0, ... give 2, 0, 1, 3, 4.
    std::vector<int> five = firstKeys(5);
    EXPECT_EQ(Deck::shuffleList00(five), (std::vector<int>{3, 1, 2, 4, 5}));
    EXPECT_TRUE(five.empty());

    // Fourteen cards reach the step's wrap from 11 back to 0.
    std::vector<int> fourteen = firstKeys(14);
    EXPECT_EQ(Deck::shuffleList00(fourteen), (std::vector<int>{3, 6, 10, 1, 9, 5, 4, 8, 14, 2, 13, 7, 12, 11}));
}

TEST(RulesDeck, DrawOutSkipsTopBitDrawsAndTakesTheRestModuloTheCardsLeft) {
    ScriptedGenerator random({0x80000000u, 0xFFFFFFFFu, 6, 0x7FFFFFFFu, 5, 9});
    std::vector<int> four = firstKeys(4);
    // 6 % 4 = 2 takes 3; 2^31 - 1 = 1 (mod 3) takes 2 of {1, 2, 4}; 5 % 2 = 1 takes 4; then 1.
    EXPECT_EQ(Deck::shuffleList(four, random), (std::vector<int>{3, 2, 4, 1}));
    EXPECT_TRUE(four.empty());
    EXPECT_EQ(random.drawn(), 6u);

    std::vector<int> none;
    EXPECT_TRUE(Deck::shuffleList(none, random).empty());
    EXPECT_EQ(random.drawn(), 6u);  // an empty list draws nothing
}

TEST(RulesDeck, SeededDealsArePinned) {
    // Computed once from the table's deck code; the engine's shared engine seeded with the same
    // value deals the same cards.
    Mt19937Generator random(20261231);
    Deck deck;
    firstDeal(deck, random);
    EXPECT_EQ(keysOf(deck.cards()),
              (std::vector<int>{13, 16, 14, 40, 23, 17, 30, 50, 49, 33, 1,  43, 29, 7,  12, 15, 52, 24,
                                47, 8,  22, 35, 39, 27, 2,  18, 5,  48, 31, 6,  28, 51, 44, 20, 9,  26,
                                21, 36, 34, 38, 41, 32, 3,  45, 11, 42, 4,  19, 37, 10, 46, 25}));
    // Every later deal: five more draw-outs of the whole deck.
    for (int pass = 0; pass < 5; ++pass) deck.drawOut(random);
    EXPECT_EQ(keysOf(deck.cards()),
              (std::vector<int>{35, 45, 34, 10, 29, 52, 44, 26, 6,  11, 46, 14, 37, 9,  36, 47, 22, 27,
                                17, 2,  33, 20, 38, 13, 5,  31, 40, 7,  28, 16, 15, 42, 21, 41, 50, 43,
                                39, 4,  32, 25, 18, 8,  48, 49, 24, 3,  51, 12, 23, 30, 1,  19}));
    // The deals used exactly as many numbers as before: the next one is the same.
    EXPECT_EQ(random.next32(), 3148346133u);

    Mt19937Generator jokerRandom(20261231);
    Deck jokerDeck(true);
    firstDeal(jokerDeck, jokerRandom);
    EXPECT_EQ(keysOf(jokerDeck.cards()),
              (std::vector<int>{15, 47, 40, 19, 52, 26, 50, 12, 53, 32, 42, 4,  7,  43, 38, 21, 46, 1,
                                5,  10, 37, 16, 48, 35, 23, 20, 22, 24, 34, 13, 18, 8,  39, 45, 41, 3,
                                27, 49, 6,  17, 31, 11, 33, 28, 14, 29, 25, 2,  30, 9,  51, 44, 36}));
    EXPECT_EQ(jokerRandom.next32(), 2639219826u);
}

TEST(RulesDeck, CardsKeepTheirValuesThroughTheShuffles) {
    Mt19937Generator random(7);
    Deck deck(true);
    firstDeal(deck, random);
    std::vector<DeckCard> byKey = deck.cards();
    std::sort(byKey.begin(), byKey.end(), [](const DeckCard& a, const DeckCard& b) { return a.key < b.key; });
    const std::vector<DeckCard> built = Deck::create1Deck(true);
    ASSERT_EQ(byKey.size(), built.size());
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(byKey[i].key, built[i].key);
        EXPECT_EQ(byKey[i].value.no, built[i].value.no);
        EXPECT_EQ(byKey[i].value.type, built[i].value.type);
    }
}

}  // namespace
