// The strategy advisor against the evaluators themselves: every hand of every table, hold values
// against a brute force over the draws, and table returns against published figures or, where
// the game's pay table is its own, against a brute force over every deal.
#include "HandParser.h"

#include "rules/PokerHand.h"
#include "rules/PokerHandFactory.h"
#include "rules/StrategyAdvisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tables = StrategyTables;

// Coins and number of the final hands of a hold: the held slots stay, the others take every
// set of distinct cards of `pool` (ascending card numbers), in slot order.
struct DrawSum {
    int64_t sum = 0;
    int64_t ways = 0;
};

void drawAll(PokerHand& evaluator, HandValues& hand, const std::vector<int>& openSlots, size_t next,
             const std::vector<int>& pool, size_t from, int bet, DrawSum& out) {
    if (next == openSlots.size()) {
        out.sum += evaluator.getPokerHandCoin(evaluator.checkPokerHand(hand), bet);
        ++out.ways;
        return;
    }
    for (size_t i = from; i < pool.size(); ++i) {
        hand[openSlots[next]] = Tables::cardValue(pool[i]);
        drawAll(evaluator, hand, openSlots, next + 1, pool, i + 1, bet, out);
    }
}

// The draws of hold `mask` from the deck without the cards `excluded` (card numbers).
DrawSum bruteForceHold(PokerHand& evaluator, int deckSize, const HandValues& deal, int mask,
                       const std::vector<int>& excluded, int bet) {
    std::vector<int> pool;
    for (int c = 0; c < deckSize; ++c)
        if (std::find(excluded.begin(), excluded.end(), c) == excluded.end()) pool.push_back(c);
    std::vector<int> open;
    for (int slot = 0; slot < kHandSize; ++slot)
        if (!(mask & (1 << slot))) open.push_back(slot);
    HandValues hand = deal;
    DrawSum out;
    drawAll(evaluator, hand, open, 0, pool, 0, bet, out);
    return out;
}

class StrategyAdvisorTable : public testing::TestWithParam<int> {};

TEST_P(StrategyAdvisorTable, JudgesEveryHandAsItsEvaluator) {
    const int gameId = GetParam();
    const StrategyAdvisor advisor(gameId);
    std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(gameId);
    const int n = advisor.tables().deckSize();
    ASSERT_EQ(n, evaluator->jokerDeck ? 53 : 52);
    std::vector<int64_t> byEvaluator(StrategyTables::kHandIdSlots, 0);
    int64_t wrongIds = 0, wrongPays = 0;
    for (int e = 4; e < n; ++e)
        for (int d = 3; d < e; ++d)
            for (int c = 2; c < d; ++c)
                for (int b = 1; b < c; ++b)
                    for (int a = 0; a < b; ++a) {
                        // Not the ascending order the tables were built in.
                        const HandValues v = {Tables::cardValue(d), Tables::cardValue(a), Tables::cardValue(e),
                                              Tables::cardValue(c), Tables::cardValue(b)};
                        const int id = evaluator->checkPokerHand(v);
                        ++byEvaluator[id + 1];
                        if (advisor.handId(v) != id) ++wrongIds;
                        for (const int bet : {1, 5})  // the royal's pay is not linear in the bet
                            if (advisor.payout(v, bet) != evaluator->getPokerHandCoin(id, bet)) ++wrongPays;
                    }
    EXPECT_EQ(wrongIds, 0);
    EXPECT_EQ(wrongPays, 0);
    // The empty set lies under every hand: its counts are the deck's whole census.
    const int32_t* census = advisor.tables().counts(nullptr, 0);
    for (int id = -1; id <= 15; ++id) {
        const int cls = advisor.tables().classOf(id);
        EXPECT_EQ(cls < 0 ? 0 : census[cls], byEvaluator[id + 1]) << "hand id " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, StrategyAdvisorTable, testing::Range(1, 10));

struct HoldCase {
    int gameId;
    int bet;
    const char* deal;
};
const HoldCase kHoldCases[] = {
    {1, 5, "Ah Kh 3c Qh Jh"},                             // four to a royal, the odd card in the middle
    {2, 3, "4c As Ad 4d Ah"},                             // aces full: the fours of the Bonus table
    {3, 5, "7s Ad Ah 5c As"},  {4, 5, "2s 7c 2h 8c 9d"},  // deuces and a straight flush draw
    {5, 5, "Kd JK Ah 5s 6c"},                             // the joker dealt
    {5, 2, "Qs Qh 3d 4c 9s"},                             // the joker among the draws
    {6, 2, "Ks Qs 10d 4c 4h"},  // 4 lines: extra lines draw from the deck without the held cards
    {9, 5, "5h 2h 6h Kc 7h"},   // 10 lines with a deuce
};

class StrategyAdvisorHold : public testing::TestWithParam<HoldCase> {};

TEST_P(StrategyAdvisorHold, ValuesEqualABruteForceOverTheDraws) {
    const HoldCase& c = GetParam();
    SCOPED_TRACE(std::string("game ") + std::to_string(c.gameId) + ": " + c.deal);
    const StrategyAdvisor advisor(c.gameId);
    std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(c.gameId);
    const HandValues deal = parseTestHand(c.deal);
    ASSERT_TRUE(advisor.isValidDeal(deal));
    std::vector<int> dealt;
    for (const CardValue& v : deal) dealt.push_back(Tables::cardIndex(v));
    const StrategyAdvisor::Holds holds = advisor.evaluateHolds(deal, c.bet);
    for (int mask = 0; mask < 32; ++mask) {
        SCOPED_TRACE("hold mask " + std::to_string(mask));
        const HoldValue& h = holds[mask];
        EXPECT_EQ(h.mask, mask);
        const DrawSum main = bruteForceHold(*evaluator, advisor.tables().deckSize(), deal, mask, dealt, c.bet);
        EXPECT_EQ(h.mainSum, main.sum);
        EXPECT_EQ(h.mainWays, main.ways);
        EXPECT_EQ(h.extraLines, advisor.lines() - 1);
        if (advisor.lines() > 1) {
            std::vector<int> held;
            for (int slot = 0; slot < kHandSize; ++slot)
                if (mask & (1 << slot)) held.push_back(dealt[slot]);
            const DrawSum line = bruteForceHold(*evaluator, advisor.tables().deckSize(), deal, mask, held, c.bet);
            EXPECT_EQ(h.lineSum, line.sum);
            EXPECT_EQ(h.lineWays, line.ways);
            EXPECT_DOUBLE_EQ(h.value(),
                             double(main.sum) / main.ways + (advisor.lines() - 1) * (double(line.sum) / line.ways));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, StrategyAdvisorHold, testing::ValuesIn(kHoldCases));

TEST(StrategyAdvisor, RanksHoldsBestFirstWithTiesToTheSmallerMask) {
    const StrategyAdvisor jacks(1);
    const std::vector<HoldValue> ranked = jacks.rankHolds(parseTestHand("Ah Kh 3c Qh Jh"), 5);
    ASSERT_EQ(ranked.size(), 32u);
    EXPECT_EQ(ranked[0].mask, 0b11011);  // the four royal cards
    EXPECT_EQ(ranked[0].mainSum, 4000 + 8 * 30 + 3 * 20 + 12 * 5);
    EXPECT_EQ(ranked[0].mainWays, 47);
    for (size_t i = 1; i < ranked.size(); ++i) EXPECT_GE(ranked[i - 1].value(), ranked[i].value());

    // Four deuces pay 1000 whatever the fifth card: keeping or drawing it ties exactly.
    const StrategyAdvisor deuces(4);
    const HandValues fourDeuces = parseTestHand("7c 2s 2h 2d 2c");
    const HoldValue best = deuces.bestHold(fourDeuces, 5);
    EXPECT_EQ(best.mask, 0b11110);
    EXPECT_DOUBLE_EQ(best.value(), 1000.0);
    const std::vector<HoldValue> tied = deuces.rankHolds(fourDeuces, 5);
    EXPECT_EQ(tied[0].mask, 0b11110);
    EXPECT_EQ(tied[1].mask, 0b11111);
    EXPECT_DOUBLE_EQ(tied[1].value(), 1000.0);
}

TEST(StrategyAdvisor, RefusesDealsThatNoDeckOfTheTableHolds) {
    const StrategyAdvisor jacks(1);
    const HandValues bad[] = {
        parseTestHand("Ah Ah Qh Jh 10h"),            // a card twice
        parseTestHand("JK Kh Qh Jh 10h"),            // no joker outside Joker Wild
        {{{0, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},  // rank 0
        {{{1, 7}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},  // no suit 7
    };
    for (const HandValues& deal : bad) {
        EXPECT_FALSE(jacks.isValidDeal(deal));
        const StrategyAdvisor::Holds holds = jacks.evaluateHolds(deal, 5);
        for (const HoldValue& h : holds) EXPECT_EQ(h.mainSum, 0);
    }
    EXPECT_TRUE(StrategyAdvisor(5).isValidDeal(parseTestHand("JK Kh Qh Jh 10h")));
    EXPECT_EQ(jacks.tableReturn(0).handProbabilities.size(), 0u);
    EXPECT_EQ(jacks.tableReturn(6).returnRate, 0.0);
}

// Percent with four decimals, as the tool prints it.
double percent4(double rate) { return std::round(rate * 1e6) / 1e4; }

TEST(StrategyAdvisor, TableReturnsMatchPublishedAndCrossCheckedFigures) {
    struct Case {
        int gameId;
        int bet;
        double percent;
    };
    const Case cases[] = {
        {1, 5, 99.5439},   // full-pay 9/6 Jacks or Better (royal 800 per coin at five coins)
        {2, 5, 99.1660},   // 8/5 Bonus Poker
        {4, 5, 100.7620},  // full-pay Deuces Wild
        // The game's own tables: figures of this computation, its deal enumeration cross-checked
        // against every deal below and its hold values against the draws above.
        {1, 1, 98.3735},  // the same table with the royal at 250 per coin,
        {3, 5, 95.1094},
        {5, 5, 98.5987},
        {6, 5, 97.3317},
        {7, 5, 97.8600},
        {8, 5, 96.8900},
        {9, 5, 97.2810},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("game " + std::to_string(c.gameId) + " bet " + std::to_string(c.bet));
        const StrategyAdvisor advisor(c.gameId);
        std::vector<double> seen;
        const TableReturn r = advisor.tableReturn(c.bet, [&seen](double f) { seen.push_back(f); });
        EXPECT_DOUBLE_EQ(percent4(r.returnRate), c.percent) << r.returnRate * 100;
        EXPECT_EQ(r.deals, StrategyTables::choose(advisor.tables().deckSize(), 5));
        EXPECT_LT(r.distinctDeals * 10, r.deals);
        double total = 0, paid = 0;
        for (const auto& [id, p] : r.handProbabilities) {
            EXPECT_GE(p, 0.0);
            total += p;
            paid += p * advisor.payoutOf(id, c.bet);
        }
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_NEAR(paid / c.bet, r.returnRate, 1e-12);
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(seen.back(), 1.0);
    }
}

class StrategyAdvisorReturn : public testing::TestWithParam<int> {};

TEST_P(StrategyAdvisorReturn, EqualsBestHoldsOverEveryDealWithoutSuitSymmetry) {
    const int gameId = GetParam();
    const int bet = 5;
    const StrategyAdvisor advisor(gameId);
    const int n = advisor.tables().deckSize();
    long double sum = 0;
    int64_t deals = 0;
    for (int e = 4; e < n; ++e)
        for (int d = 3; d < e; ++d)
            for (int c = 2; c < d; ++c)
                for (int b = 1; b < c; ++b)
                    for (int a = 0; a < b; ++a) {
                        const HandValues v = {Tables::cardValue(a), Tables::cardValue(b), Tables::cardValue(c),
                                              Tables::cardValue(d), Tables::cardValue(e)};
                        sum += advisor.bestHold(v, bet).value();
                        ++deals;
                    }
    const double bruteForce = static_cast<double>(sum / deals / (bet * advisor.lines()));
    EXPECT_NEAR(advisor.tableReturn(bet).returnRate, bruteForce, 1e-12);
}

// Joker Wild (the 53-card deck) and a 4-line table: the paths that the published figures do not
// reach.
INSTANTIATE_TEST_SUITE_P(UnpublishedTables, StrategyAdvisorReturn, testing::Values(5, 6));

}  // namespace
