// The strategy advisor at the table: the option (off by default, stored), the hint button that
// holds the advised cards, and the after-draw report of the expected value the player's own hold
// gave up, checked against an advisor of the test's own on the same dealt cards.
#include "GameLogicTestSupport.h"

#include "rules/StrategyAdvisor.h"

#include "account/GameOptions.h"
#include "ui/ToastMessage.h"

#include "engine/Label.h"

#include <cstdio>

using namespace poker_test;

namespace {

// Four to a royal flush beside a pair of jacks: the auto-hold keeps the pair (slots 0 and 1),
// every table here advises drawing to the royal instead.
const std::vector<Ident> kRoyalDraw = {{11, S}, {11, H}, {12, S}, {13, S}, {10, S}};
constexpr int kPairMask = 0b00011;

class AdvisorInGameTest : public GameLogicFixture {
protected:
    void SetUp() override {
        GameLogicFixture::SetUp();
        // The published layouts, for the toast.
        engine::FileUtils::getInstance()->setSearchPaths({dir.path(), VP_PUBLISHED_DIR});
        MyHelpers::cancelToastTop();
        GameOptions::restart();  // from this test's empty store
    }
    void TearDown() override {
        MyHelpers::cancelToastTop();
        GameLogicFixture::TearDown();
        setAdvisor(false);  // the options outlive the test's store: later tables play without it
    }
    static void setAdvisor(bool on) { GameOptions::getInstance()->advisor = on; }

    int heldMask() {
        int mask = 0;
        for (int slot = 0; slot < Poker::kSlots; ++slot)
            if (poker().isHeld(slot)) mask |= 1 << slot;
        return mask;
    }
    static std::vector<int> slotsOf(int mask) {
        std::vector<int> slots;
        for (int slot = 0; slot < Poker::kSlots; ++slot)
            if (mask & (1 << slot)) slots.push_back(slot);
        return slots;
    }
    static HandValues valuesOf(const std::vector<Ident>& cards) {
        HandValues values{};
        for (size_t i = 0; i < values.size(); ++i) values[i] = CardValue{cards[i].first, cards[i].second};
        return values;
    }
    // Deals `cards` and lets the opening, the auto-hold and the extra lines' turns end.
    void dealAndSettle(const std::vector<Ident>& cards) {
        deal(cards);
        step(30);
        ASSERT_FALSE(logic->isBusy());
    }
    ToastMessage* shownToast() {
        if (MyHelpers::sToasts.empty()) return nullptr;
        return dynamic_cast<ToastMessage*>(MyHelpers::sToasts.front().node.get());
    }
};

TEST_F(AdvisorInGameTest, OptionIsOffByDefaultAndStored) {
    EXPECT_FALSE(GameOptions::getInstance()->advisor);
    GameOptions::getInstance()->advisor = true;
    GameOptions::getInstance()->save();
    EXPECT_TRUE(store()->getBoolForKey(StoreKeys::OPTIONS_ADVISOR, false));
    GameOptions::restart();
    EXPECT_TRUE(GameOptions::getInstance()->advisor);
}

TEST_F(AdvisorInGameTest, OptionOffHintDoesNothingAndNoReportFollows) {
    open(1, 5);
    dealAndSettle(kRoyalDraw);
    ASSERT_EQ(heldMask(), kPairMask);
    logic->onHint();
    step(30);
    EXPECT_EQ(heldMask(), kPairMask);

    drawWith({0, 1});
    EXPECT_TRUE(logic->isRoundOver());
    EXPECT_FALSE(logic->getHoldReport().has_value());
    EXPECT_TRUE(MyHelpers::sToasts.empty());
}

TEST_F(AdvisorInGameTest, HintHoldsTheAdvisorsBestHoldOnEveryLineCount) {
    struct Case {
        int gameId;
        int bet;
        std::vector<Ident> cards;
    };
    const Case cases[] = {
        {1, 5, kRoyalDraw},                                   // 1 line
        {6, 1, kRoyalDraw},                                   // 4 lines
        {9, 2, {{2, H}, {13, S}, {12, S}, {11, S}, {5, D}}},  // 10 lines, a deuce is wild
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.gameId));
        setAdvisor(true);
        open(c.gameId, c.bet);
        dealAndSettle(c.cards);
        const StrategyAdvisor own(c.gameId);
        ASSERT_EQ(own.lines(), logic->getLines());
        const int best = own.bestHold(valuesOf(c.cards), c.bet).mask;
        ASSERT_NE(heldMask(), best) << "the case must need the hint";

        logic->onHint();
        step(30);
        EXPECT_EQ(heldMask(), best);
        // Through the hold path: every extra line shows the held cards in their slots.
        for (const auto& line : poker().lineHands)
            for (int slot : slotsOf(best)) EXPECT_EQ(ident(line[size_t(slot)]), c.cards[size_t(slot)]) << slot;
        // The player keeps the last word.
        logic->changeHold(4);
        EXPECT_EQ(heldMask(), best ^ 0b10000);
        logic.reset();
    }
}

TEST_F(AdvisorInGameTest, HintWaitsUntilTheOpenedCardsStop) {
    setAdvisor(true);
    open(1, 5);
    logic->dealOrDraw();
    arrange(hand(), poker().deck, kRoyalDraw);
    step(15);  // the cards are still turning, the auto-hold has not run
    logic->onHint();
    step(40);
    EXPECT_EQ(heldMask(), kPairMask) << "a hint during the opening would be mixed with the auto-hold";
}

TEST_F(AdvisorInGameTest, ReportAfterAWorseHoldIsBestMinusOwnExpectedValue) {
    struct Case {
        int gameId;
        int bet;
    };
    for (const Case& c : {Case{1, 5}, Case{8, 3}}) {
        SCOPED_TRACE("game " + std::to_string(c.gameId));
        MyHelpers::cancelToastTop();
        setAdvisor(true);
        open(c.gameId, c.bet);
        dealAndSettle(kRoyalDraw);
        drawWith({0, 1}, {{3, C}, {5, D}, {7, H}});

        const StrategyAdvisor own(c.gameId);
        const StrategyAdvisor::Holds holds = own.evaluateHolds(valuesOf(kRoyalDraw), c.bet);
        const HoldValue best = own.bestHold(valuesOf(kRoyalDraw), c.bet);
        ASSERT_TRUE(logic->getHoldReport().has_value());
        const auto& report = *logic->getHoldReport();
        EXPECT_TRUE(report.gaveUp);
        EXPECT_EQ(report.ownMask, kPairMask);
        EXPECT_EQ(report.bestMask, best.mask);
        EXPECT_DOUBLE_EQ(report.ownValue, holds[kPairMask].value());
        EXPECT_DOUBLE_EQ(report.lost(), best.value() - holds[kPairMask].value());
        EXPECT_GT(report.lost(), 0.5);

        ToastMessage* toast = shownToast();
        ASSERT_NE(toast, nullptr) << "the report goes through the toast queue";
        char chips[32];
        std::snprintf(chips, sizeof chips, "%.2f", report.lost());
        EXPECT_NE(toast->getDetailLabel()->getString().find(chips), std::string::npos)
            << toast->getDetailLabel()->getString();
        logic.reset();
    }
}

TEST_F(AdvisorInGameTest, NoReportWhenThePlayersHoldWasBest) {
    setAdvisor(true);
    open(6, 2);
    dealAndSettle(kRoyalDraw);
    logic->onHint();
    step(30);
    const int advised = heldMask();
    drawWith(slotsOf(advised), {{4, D}});

    ASSERT_TRUE(logic->getHoldReport().has_value());
    const auto& report = *logic->getHoldReport();
    EXPECT_EQ(report.ownMask, advised);
    EXPECT_EQ(report.bestMask, advised);
    EXPECT_FALSE(report.gaveUp);
    EXPECT_EQ(report.lost(), 0.0);
    EXPECT_TRUE(MyHelpers::sToasts.empty());
    EXPECT_EQ(shownToast(), nullptr);
}

}  // namespace
