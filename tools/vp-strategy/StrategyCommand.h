// StrategyCommand: the vp-strategy commands.
//   hold GAME BET C1 C2 C3 C4 C5   the 32 holds, best first: held cards ("-" for none) and the
//                                  expected payout in coins on all lines, 6 decimals
//   return GAME BET                the best-play return in percent of the coins bet (4
//                                  decimals), then per hand id of the table the probability
//                                  that a line ends in it (averaged over the lines)
// "--progress" anywhere shows the progress of "return" on the error stream. Cards are written
// as vp-hands reads them ("10h", "Qs", "JK").
#pragma once

#include "rules/CardValue.h"

#include <ostream>
#include <string>
#include <vector>

class StrategyCommand {
public:
    // Exit statuses: 0 done, 2 bad usage, game id, bet or card.
    static constexpr int kOk = 0;
    static constexpr int kUsage = 2;

    // `args` excludes the program name.
    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;

    // "10h", "As", "JK" for the joker.
    static std::string cardText(const CardValue& card);

private:
    int hold(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;
    int tableReturn(const std::vector<std::string>& args, bool progress, std::ostream& out, std::ostream& err) const;
    static bool parseGameAndBet(const std::vector<std::string>& args, int& gameId, int& bet, std::ostream& err);
};
