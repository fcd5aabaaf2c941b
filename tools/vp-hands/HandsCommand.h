// HandsCommand: the vp-hands commands. "eval GAME C1..C5" prints the hand id and the payout at
// bets 1 to 5; "count GAME" prints, for every hand id that occurs, how many five-card
// combinations of the table's deck make it. Cards are evaluated by the table's real evaluator
// on card values, so no display or asset is needed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

class HandsCommand {
public:
    // Exit statuses: 0 done, 2 bad usage, unknown game id or malformed card.
    static constexpr int kOk = 0;
    static constexpr int kUsage = 2;

    // `args` excludes the program name.
    int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;

    // "Qh" -> rank 12, suit 1; "JK" -> the joker (99, 4). False for anything else.
    static bool parseCard(const std::string& text, int& no, int& type);

private:
    int eval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;
    int count(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;
    static bool parseGameId(const std::string& text, int& gameId);
};
