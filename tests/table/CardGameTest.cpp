// Deck building, card lookup and the two shuffles of the deck base.
#include "CardTestSupport.h"

#include "rules/Mt19937Generator.h"
#include "util/EngineRandomGenerator.h"

#include "engine/RandomHelper.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using poker_test::keysOf;
using poker_test::ValueCardGame;

// The deck base owns what it builds in `deck`; other decks are released here.
struct OwnedCards {
    std::vector<TCard*> cards;
    explicit OwnedCards(std::vector<TCard*> c) : cards(std::move(c)) {}
    ~OwnedCards() {
        for (TCard* c : cards) c->release();
    }
};

TEST(PokerCardGame, DeckIsBuiltSuitBySuitWithSerialNumbers) {
    ValueCardGame game;
    OwnedCards plain(game.create1Deck(false));
    ASSERT_EQ(plain.cards.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(plain.cards[i]->type, i / 13);
        EXPECT_EQ(plain.cards[i]->no, i % 13 + 1);
        EXPECT_EQ(plain.cards[i]->key, i + 1);
        EXPECT_FALSE(plain.cards[i]->isOpen());
        EXPECT_FALSE(plain.cards[i]->touchable);
    }
    OwnedCards withJoker(game.create1Deck(true));
    ASSERT_EQ(withJoker.cards.size(), 53u);
    EXPECT_EQ(withJoker.cards[52]->no, 99);
    EXPECT_EQ(withJoker.cards[52]->type, 4);
    EXPECT_EQ(withJoker.cards[52]->key, 53);

    game.createAllCards();
    EXPECT_EQ(game.deck.size(), 52u);
}

TEST(PokerCardGame, FindCard) {
    ValueCardGame game;
    OwnedCards joker(game.create1Deck(true));
    OwnedCards plain(game.create1Deck(false));
    std::vector<TCard*> list = joker.cards;

    // Suit 4 is the joker whatever the rank asked for; a deck without one has none.
    for (int no : {99, 1, 0}) EXPECT_EQ(game.findCard(list, no, 4, false), joker.cards[52]);
    std::vector<TCard*> plainList = plain.cards;
    EXPECT_EQ(game.findCard(plainList, 99, 4, false), nullptr);

    // Any suit: the first queen, list unchanged.
    EXPECT_EQ(game.findCard(list, 12, -1, false), joker.cards[11]);
    EXPECT_EQ(list.size(), 53u);
    // A given suit, with removal.
    EXPECT_EQ(game.findCard(list, 12, 3, true), joker.cards[50]);
    EXPECT_EQ(list.size(), 52u);
    EXPECT_EQ(game.findCard(list, 12, 3, false), nullptr);
    EXPECT_EQ(game.findCard(list, 14, 0, false), nullptr);
    std::vector<TCard*> empty;
    EXPECT_EQ(game.findCard(empty, 1, 0, true), nullptr);
}

TEST(PokerCardGame, MixingPassIsFixed) {
    ValueCardGame game;
    OwnedCards deck(game.create1Deck(false));

    std::vector<TCard*> none;
    EXPECT_TRUE(game.shuffleList00(none).empty());
    std::vector<TCard*> one = {deck.cards[7]};
    EXPECT_EQ(game.shuffleList00(one), std::vector<TCard*>{deck.cards[7]});
    EXPECT_TRUE(one.empty());

    // Positions 2, 4 mod 4 = 0, (0 + 3) mod 3 = 0, ... give 2, 0, 1, 3, 4.
    std::vector<TCard*> five(deck.cards.begin(), deck.cards.begin() + 5);
    EXPECT_EQ(keysOf(game.shuffleList00(five)), (std::vector<int>{3, 1, 2, 4, 5}));
    EXPECT_TRUE(five.empty());

    // Fourteen cards reach the step's wrap from 11 back to 0.
    std::vector<TCard*> fourteen(deck.cards.begin(), deck.cards.begin() + 14);
    EXPECT_EQ(keysOf(game.shuffleList00(fourteen)), (std::vector<int>{3, 6, 10, 1, 9, 5, 4, 8, 14, 2, 13, 7, 12, 11}));
}

TEST(PokerCardGame, RandomDrawOutFromTheSeededEngine) {
    ValueCardGame game;
    OwnedCards deck(game.create1Deck(false));

    // This seed's first draws include several with the top bit set, which are skipped.
    engine::RandomHelper::seed(20261231);
    std::vector<TCard*> ten(deck.cards.begin(), deck.cards.begin() + 10);
    EXPECT_EQ(keysOf(game.shuffleList(ten)), (std::vector<int>{9, 4, 10, 1, 8, 2, 7, 3, 6, 5}));
    EXPECT_TRUE(ten.empty());

    engine::RandomHelper::seed(20261231);
    std::vector<TCard*> all = deck.cards;
    const std::vector<TCard*> shuffled = game.shuffleList(all);
    EXPECT_EQ(keysOf(shuffled),
              (std::vector<int>{25, 7,  21, 24, 34, 5,  46, 47, 29, 1,  32, 37, 6,  40, 36, 17, 50, 35,
                                3,  23, 18, 10, 27, 51, 33, 20, 31, 15, 22, 13, 48, 49, 42, 16, 9,  4,
                                41, 28, 52, 12, 38, 45, 2,  11, 30, 26, 44, 8,  39, 19, 14, 43}));

    std::vector<TCard*> none;
    EXPECT_TRUE(game.shuffleList(none).empty());
}

TEST(PokerCardGame, DrawOutUsesTheGeneratorGiven) {
    ValueCardGame game;
    OwnedCards deck(game.create1Deck(false));
    Mt19937Generator own(20261231);
    game.setRandomGenerator(&own);
    EXPECT_EQ(&game.getRandomGenerator(), &own);

    // The engine's state does not matter: the table's own generator gives the engine's order for
    // the same seed, and leaves the engine alone.
    engine::RandomHelper::seed(1);
    const std::mt19937 engineBefore = engine::RandomHelper::getEngine();
    std::vector<TCard*> ten(deck.cards.begin(), deck.cards.begin() + 10);
    EXPECT_EQ(keysOf(game.shuffleList(ten)), (std::vector<int>{9, 4, 10, 1, 8, 2, 7, 3, 6, 5}));
    EXPECT_TRUE(engine::RandomHelper::getEngine() == engineBefore);

    // Null goes back to the engine's shared engine.
    game.setRandomGenerator(nullptr);
    EXPECT_EQ(&game.getRandomGenerator(), &EngineRandomGenerator::shared());
    engine::RandomHelper::seed(20261231);
    ten.assign(deck.cards.begin(), deck.cards.begin() + 10);
    EXPECT_EQ(keysOf(game.shuffleList(ten)), (std::vector<int>{9, 4, 10, 1, 8, 2, 7, 3, 6, 5}));
}

TEST(PokerCardGame, DeckCardsWithoutPictureStayInTheDeck) {
    // No card sheet is reachable here: every card keeps its place without a picture.
    CardGame game;
    game.createAllCards();
    ASSERT_EQ(game.deck.size(), 52u);
    std::vector<int> keys = keysOf(game.deck);
    std::vector<int> expected(52);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(keys, expected);
    TCard::releaseCardImage();
}

}  // namespace
