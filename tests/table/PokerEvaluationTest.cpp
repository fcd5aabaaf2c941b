// Evaluation of every line: the paying hand ids, the greying of cards that do not count, the
// labels of the paying extra lines with their win amounts, and the chips that fly for them.
#include "PokerTestSupport.h"

#include "table/PokerMoney.h"

#include "engine/Scale9Sprite.h"

using namespace poker_test;

namespace {

constexpr int kGrey = 0xAAAAAA;

std::vector<int> tints(const std::vector<TCard*>& cards) {
    std::vector<int> out;
    for (const TCard* c : cards) out.push_back(c->getColorValue());
    return out;
}

}  // namespace

TEST_F(PokerFixture, EveryLineIsEvaluatedGreyedAndLabelled) {
    table->bet = 2;
    Poker& p = open(6);
    openAndSettle();
    releaseAll();
    p.fixDraw();
    step(40);
    arrange(p.hand, p.deck, {{1, 0}, {1, 1}, {7, 2}, {4, 3}, {9, 0}});                    // pair of aces
    arrange(p.lineHands[0], p.lineDecks[0], {{3, 2}, {8, 2}, {11, 2}, {12, 2}, {5, 2}});  // flush
    arrange(p.lineHands[1], p.lineDecks[1], {{2, 0}, {5, 1}, {9, 2}, {11, 3}, {13, 0}});  // nothing
    arrange(p.lineHands[2], p.lineDecks[2], {{13, 0}, {13, 1}, {4, 2}, {4, 3}, {9, 0}});  // two pair
    table->flights.clear();
    table->pulsed.clear();

    EXPECT_EQ(p.checkPokerHand(), (std::vector<int>{HAND_HIGH_PAIR, HAND_FLUSH, HAND_TWO_PAIR}));
    EXPECT_EQ(p.lastMainHand, HAND_HIGH_PAIR);
    ASSERT_EQ(table->announced.size(), 1u);
    EXPECT_EQ(table->announced[0], std::make_pair(std::string(), int(HAND_HIGH_PAIR)));

    EXPECT_EQ(tints(p.hand), (std::vector<int>{0, 0, kGrey, kGrey, kGrey}));
    EXPECT_EQ(tints(p.lineHands[0]), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(tints(p.lineHands[1]), std::vector<int>(5, kGrey));
    EXPECT_EQ(tints(p.lineHands[2]), (std::vector<int>{0, 0, 0, 0, kGrey}));

    EXPECT_TRUE(p.lineResultNodes[0]->isVisible());
    EXPECT_FALSE(p.lineResultNodes[1]->isVisible());
    EXPECT_TRUE(p.lineResultNodes[2]->isVisible());
    EXPECT_EQ(shownText(p.lineNumberSprites[0]), "+$12");  // flush: 6 x 2 coins
    EXPECT_EQ(shownText(p.lineNumberSprites[2]), "+$4");   // two pair: 2 x 2 coins
    auto* picture = p.lineResultNodes[0]->getChildByTag<engine::Sprite>(2);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(
        picture->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame("effect_text_flush_s")));
    auto* back = p.lineResultNodes[0]->getChildByTag<engine::Scale9Sprite>(1);
    ASSERT_NE(back, nullptr);
    const float lineWidth =
        p.lineHands[0][4]->getPositionX() - p.lineHands[0][0]->getPositionX() + TCard::width * p.lineScale();
    EXPECT_FLOAT_EQ(back->getContentSize().width, lineWidth);
    EXPECT_EQ(back->getColor(), engine::Color3B(0, 153, 102));  // the flush colour
    EXPECT_FLOAT_EQ(p.lineResultNodes[0]->getPositionY(), p.lineHands[0][0]->getPositionY());

    // The main line's chip flies at once, the paying lines' 0.07 s apart after it.
    ASSERT_EQ(table->flights.size(), 1u);
    EXPECT_FLOAT_EQ(table->flights[0].from.x, p.hand[2]->getPositionX());
    EXPECT_FLOAT_EQ(table->flights[0].to.x, 250);
    step(3);  // 0.05 s
    EXPECT_EQ(table->flights.size(), 1u);
    step(2);  // 0.083 s
    ASSERT_EQ(table->flights.size(), 2u);
    EXPECT_FLOAT_EQ(table->flights[1].from.x, p.lineHands[0][2]->getPositionX());
    step(4);  // 0.15 s
    ASSERT_EQ(table->flights.size(), 3u);
    EXPECT_FLOAT_EQ(table->flights[2].from.y, p.lineHands[2][2]->getPositionY());
    for (engine::Node* node : table->pulsed) EXPECT_EQ(node, table->getMember("betParent"));

    // A later evaluation at another bet writes the new amount on the same sprites.
    table->bet = 5;
    const std::vector<engine::Sprite*> sprites = p.lineNumberSprites[0];
    p.checkPokerHand();
    EXPECT_EQ(shownText(p.lineNumberSprites[0]), "+$30");
    EXPECT_EQ(p.lineNumberSprites[0], sprites);

    // The next deal hides the labels and takes the grey away.
    p.dealCard(false);
    for (engine::Node* node : p.lineResultNodes) EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(tints(p.hand), std::vector<int>(5, 0));
    for (const auto& line : p.lineHands) EXPECT_EQ(tints(line), std::vector<int>(5, 0));
}

TEST_F(PokerFixture, MainLineOnlyTables) {
    struct Case {
        const char* name;
        std::vector<Ident> cards;
        std::vector<int> results;
        std::vector<int> tints;
    } cases[] = {
        {"loss greys all", {{2, 0}, {5, 1}, {9, 2}, {11, 3}, {13, 0}}, {}, std::vector<int>(5, kGrey)},
        {"three of a kind", {{8, 0}, {5, 1}, {8, 2}, {8, 3}, {13, 0}}, {HAND_THREE_OF_A_KIND}, {0, kGrey, 0, 0, kGrey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->announced.clear();
        table->flights.clear();
        Poker& p = open(1);
        openAndSettle();
        releaseAll();
        p.fixDraw();
        step(40);
        table->flights.clear();
        arrange(p.hand, p.deck, c.cards);
        EXPECT_EQ(p.checkPokerHand(), c.results);
        EXPECT_EQ(tints(p.hand), c.tints);
        EXPECT_EQ(p.lastMainHand, HAND_NONE);   // kept for multi-line tables only
        EXPECT_TRUE(table->announced.empty());  // the controller announces single lines itself
        EXPECT_EQ(table->flights.size(), c.results.size());
        poker.reset();
    }
}
