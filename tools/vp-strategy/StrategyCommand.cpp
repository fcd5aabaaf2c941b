// StrategyCommand: argument checks and the output of the advisor's figures.
#include "StrategyCommand.h"

#include "HandsCommand.h"

#include "rules/PokerHandFactory.h"
#include "rules/StrategyAdvisor.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kUsageText =
    "usage: vp-strategy hold GAME BET C1 C2 C3 C4 C5\n"
    "       vp-strategy return GAME BET [--progress]\n"
    "GAME is a game id 1..9, BET the coins per line 1..5; a card is its rank (A, 2..10, J, Q, K)\n"
    "and suit (s, h, c, d), or JK\n";

// fixed(97.5, 4) gives "97.5000". snprintf is bound to the buffer size, so an extremely large
// value is cut off and cannot overrun it.
std::string fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

// The reverse of HandsCommand::parseCard: rank 12 with suit 1 reads kRanks[11] and kSuits[1] and
// gives "Qh".
std::string StrategyCommand::cardText(const CardValue& card) {
    // The joker is handled first because its rank lies outside the kRanks table and would end up
    // as "?".
    if (card.no == RANK_JOKER) return "JK";
    static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char kSuits[] = "shcd";  // suit letters in `type` order
    // Guards both table lookups below; a card outside the tables yields "?".
    if (card.no < RANK_ACE || card.no > RANK_KING || card.type < 0 || card.type > 3) return "?";
    return std::string(kRanks[card.no - 1]) + kSuits[card.type];
}

int StrategyCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
    std::vector<std::string> rest;
    bool progress = false;
    // The flag is taken out wherever it stands, which leaves the command, game and bet at fixed
    // positions 0, 1 and 2 of `rest`. "hold" accepts the flag but does not use it.
    for (const std::string& a : args) {
        if (a == "--progress")
            progress = true;
        else
            rest.push_back(a);
    }
    if (!rest.empty() && rest[0] == "hold") return hold(rest, out, err);
    if (!rest.empty() && rest[0] == "return") return tableReturn(rest, progress, out, err);
    err << kUsageText;
    return kUsage;
}

// Reads args[1] and args[2] unchecked, so callers must test the argument count first. A bad bet is
// reported after `gameId` has been set, so the outputs count only when true is returned.
bool StrategyCommand::parseGameAndBet(const std::vector<std::string>& args, int& gameId, int& bet, std::ostream& err) {
    const std::string& game = args[1];
    if (game.size() != 1 || game[0] < '1' || game[0] > '9') {
        err << "vp-strategy: unknown game id '" << game << "' (expected 1..9)\n";
        return false;
    }
    gameId = game[0] - '0';
    const std::string& betText = args[2];
    if (betText.size() != 1 || betText[0] < '1' || betText[0] > '5') {
        err << "vp-strategy: bad bet '" << betText << "' (expected 1..5)\n";
        return false;
    }
    bet = betText[0] - '0';
    return true;
}

int StrategyCommand::hold(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
    // Eight entries are the command word, game id, bet and five cards.
    if (args.size() != 8) {
        err << kUsageText;
        return kUsage;
    }
    int gameId = 0, bet = 0;
    if (!parseGameAndBet(args, gameId, bet, err)) return kUsage;
    // The evaluator is needed only for this flag and is destroyed at the end of the statement.
    const bool joker = PokerHandFactory::create(gameId)->jokerDeck;
    HandValues deal;
    for (int i = 0; i < kHandSize; ++i) {
        const std::string& text = args[3 + i];
        // A reference, so parseCard fills the slot of `deal` directly and the checks below see the
        // new card.
        CardValue& card = deal[i];
        if (!HandsCommand::parseCard(text, card.no, card.type)) {
            err << "vp-strategy: malformed card '" << text << "'\n";
            return kUsage;
        }
        if (card.no == RANK_JOKER && !joker) {
            err << "vp-strategy: game " << gameId << " has no joker\n";
            return kUsage;
        }
        // Only earlier slots are compared, since later ones are not filled yet.
        for (int j = 0; j < i; ++j) {
            if (deal[j].no == card.no && deal[j].type == card.type) {
                err << "vp-strategy: card '" << text << "' appears twice\n";
                return kUsage;
            }
        }
    }
    const StrategyAdvisor advisor(gameId);
    // Lines are printed in the order rankHolds returns them; nothing is sorted here.
    for (const HoldValue& h : advisor.rankHolds(deal, bet)) {
        std::string held;
        // Bit i of the mask stands for card i as typed: mask 5, binary 101, holds the first and
        // third cards. Mask 0 leaves `held` empty and prints "-".
        for (int i = 0; i < kHandSize; ++i)
            if (h.mask & (1 << i)) held += (held.empty() ? "" : " ") + cardText(deal[i]);
        out << (held.empty() ? "-" : held) << ' ' << fixed(h.value(), 6) << '\n';
    }
    return kOk;
}

int StrategyCommand::tableReturn(const std::vector<std::string>& args, bool progress, std::ostream& out,
                                 std::ostream& err) const {
    if (args.size() != 3) {
        err << kUsageText;
        return kUsage;
    }
    int gameId = 0, bet = 0;
    if (!parseGameAndBet(args, gameId, bet, err)) return kUsage;
    const StrategyAdvisor advisor(gameId);
    // No percentage equals -1, so the first report is shown even at 0%.
    int shown = -1;
    StrategyAdvisor::Progress report;
    if (progress) {
        // Captures `err` and `shown` by reference, so the callback is valid only while this
        // function runs.
        report = [&err, &shown](double fraction) {
            // A fraction of 0.257 becomes 25. Repeated calls within the same percent return early,
            // so the stream is written only when the figure changes.
            const int percent = std::min(100, static_cast<int>(fraction * 100));
            if (percent == shown) return;
            shown = percent;
            // The carriage return redraws the same line, and the newline comes only at 100.
            // Without a newline the text could sit in a buffer, hence the flush. Using `err` keeps
            // progress out of the results.
            err << "\rvp-strategy: " << percent << "%" << (percent == 100 ? "\n" : "") << std::flush;
        };
    }
    const TableReturn result = advisor.tableReturn(bet, report);
    // The rate is a fraction of the coins bet, so 0.995 prints as 99.5000.
    out << fixed(result.returnRate * 100, 4) << '\n';
    for (const auto& entry : result.handProbabilities) out << entry.first << ' ' << fixed(entry.second, 12) << '\n';
    return kOk;
}
