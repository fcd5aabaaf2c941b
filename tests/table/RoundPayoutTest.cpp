// The pay of a drawn round as a value: totals over the lines, the best hand (the first of the
// highest pays), the congratulation threshold (0: none set up), the jackpot claim only for a
// natural royal at five coins on a jackpot table, and the main line's pay on multi-line tables.
#include "rules/PokerHandFactory.h"
#include "table/RoundPayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RoundPayout, PaysEveryLineAndNamesWhatTheRoundEarns) {
    struct Case {
        const char* what;
        int gameId, bet;
        std::vector<int> lines;
        int mainHand;
        int64_t congratsCoin;
        RoundPayout expected;
    };
    // RoundPayout fields: total, bestHand, bestPay, royal, congratulate, claimsJackpot, mainLinePay.
    const Case cases[] = {
        {"one line, a flush", 1, 3, {HAND_FLUSH}, HAND_FLUSH, 0, {1800, HAND_FLUSH, 1800, false, false, false, -1}},
        {"royal at five coins, jackpot table",
         1,
         5,
         {HAND_ROYAL_FLUSH},
         HAND_ROYAL_FLUSH,
         0,
         {400000, HAND_ROYAL_FLUSH, 400000, true, false, true, -1}},
        {"royal at four coins",
         1,
         4,
         {HAND_ROYAL_FLUSH},
         HAND_ROYAL_FLUSH,
         0,
         {100000, HAND_ROYAL_FLUSH, 100000, true, false, false, -1}},
        {"royal at five coins, no jackpot",
         3,
         5,
         {HAND_ROYAL_FLUSH},
         HAND_ROYAL_FLUSH,
         0,
         {400000, HAND_ROYAL_FLUSH, 400000, true, false, false, -1}},
        {"threshold reached",
         1,
         1,
         {HAND_FULL_HOUSE},
         HAND_FULL_HOUSE,
         900,
         {900, HAND_FULL_HOUSE, 900, false, true, false, -1}},
        {"threshold missed by a cent",
         1,
         1,
         {HAND_FULL_HOUSE},
         HAND_FULL_HOUSE,
         901,
         {900, HAND_FULL_HOUSE, 900, false, false, false, -1}},
        {"four lines, the main line lost",
         6,
         2,
         {HAND_TWO_PAIR, HAND_FLUSH, HAND_TWO_PAIR},
         HAND_NONE,
         0,
         {2000, HAND_FLUSH, 1200, false, false, false, 0}},
        {"ten lines, equal pays keep the first",
         8,
         1,
         {HAND_TWO_PAIR, HAND_TWO_PAIR},
         HAND_TWO_PAIR,
         0,
         {400, HAND_TWO_PAIR, 200, false, false, false, 200}},
    };
    for (const Case& c : cases) {
        const auto evaluator = PokerHandFactory::create(c.gameId);
        const RoundPayout got = RoundPayout::of(*evaluator, c.lines, c.bet, c.gameId,
                                                PokerHandFactory::linesOf(c.gameId), c.mainHand, c.congratsCoin);
        EXPECT_EQ(got.total, c.expected.total) << c.what;
        EXPECT_EQ(got.bestHand, c.expected.bestHand) << c.what;
        EXPECT_EQ(got.bestPay, c.expected.bestPay) << c.what;
        EXPECT_EQ(got.royal, c.expected.royal) << c.what;
        EXPECT_EQ(got.congratulate, c.expected.congratulate) << c.what;
        EXPECT_EQ(got.claimsJackpot, c.expected.claimsJackpot) << c.what;
        EXPECT_EQ(got.mainLinePay, c.expected.mainLinePay) << c.what;
    }
}

}  // namespace
