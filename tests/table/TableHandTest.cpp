// The evaluators on the table's card sprites: the hand cards are the cards passed in, and a line
// that cannot be evaluated is no hand.
#include "rules/JacksOrBetterHand.h"
#include "rules/PokerHandFactory.h"
#include "table/TCard.h"
#include "table/TableHand.h"

#include "engine/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Cards without pictures, each holding one reference for the test's lifetime.
struct ValueCards {
    std::vector<engine::RefPtr<TCard>> owned;
    std::vector<TCard*> cards;

    explicit ValueCards(const std::vector<CardValue>& values) {
        for (const CardValue& v : values) {
            cards.push_back(TCard::createValueCard(v.no, v.type));
            owned.emplace_back(cards.back());
        }
    }
};

TEST(PokerTableHand, HandCardsAreTheCardsPassedIn) {
    struct Case {
        int gameId;
        std::vector<CardValue> hand;
        int expected;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {1, {{1, 0}, {1, 1}, {7, 3}, {1, 2}, {1, 3}}, HAND_FOUR_OF_A_KIND, {0, 1, 3, 4}},
        {1, {{10, 0}, {10, 1}, {3, 3}, {5, 2}, {8, 0}}, HAND_NONE, {}},
        // The fifth card leaves the four deuces after the grouping has listed it.
        {4, {{2, 0}, {2, 1}, {2, 3}, {2, 2}, {5, 1}}, HAND_FOUR_DEUCES, {0, 1, 2, 3}},
        {4, {{5, 1}, {2, 0}, {2, 1}, {2, 3}, {2, 2}}, HAND_FOUR_DEUCES, {1, 2, 3, 4}},
        {5, {{99, 4}, {1, 0}, {9, 1}, {6, 3}, {3, 2}}, HAND_HIGH_PAIR, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(c.gameId);
        const ValueCards line(c.hand);
        const TableHand result = checkPokerHand(*evaluator, line.cards);
        EXPECT_EQ(result.handId, c.expected);
        std::vector<TCard*> expected;
        for (int slot : c.slots) expected.push_back(line.cards[size_t(slot)]);
        EXPECT_EQ(result.cards, expected);
        // The evaluator's own slots agree with the cards.
        ASSERT_EQ(evaluator->getHandCardCount(), int(c.slots.size()));
        for (size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(evaluator->getHandCardIndexes()[i], c.slots[i]);
    }
}

TEST(PokerTableHand, ShortOrNullLineIsNoHandAndClearsTheLastResult) {
    JacksOrBetterHand jacks;
    const ValueCards pair({{11, 0}, {11, 1}, {3, 3}, {5, 2}, {8, 0}});
    std::vector<TCard*> four(pair.cards.begin(), pair.cards.begin() + 4);
    std::vector<TCard*> withNull = pair.cards;
    withNull[2] = nullptr;
    for (const std::vector<TCard*>* line : {&four, &withNull}) {
        SCOPED_TRACE(line->size());
        ASSERT_EQ(checkPokerHand(jacks, pair.cards).handId, HAND_HIGH_PAIR);
        ASSERT_EQ(jacks.pairNo, 11);
        const TableHand result = checkPokerHand(jacks, *line);
        EXPECT_EQ(result.handId, HAND_NONE);
        EXPECT_TRUE(result.cards.empty());
        EXPECT_EQ(jacks.getHandCardCount(), 0);
        EXPECT_EQ(jacks.pairNo, 0);
    }
}

TEST(PokerTableHand, TintBecomesTheEngineColour) {
    EXPECT_EQ(toColor3B(HandTint{255, 102, 0}), engine::Color3B(255, 102, 0));
    EXPECT_EQ(toColor3B(HandTint{}), engine::Color3B::WHITE);
}

}  // namespace
