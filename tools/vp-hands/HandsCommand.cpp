// HandsCommand: argument checks, one-hand evaluation and the full-deck count.
#include "HandsCommand.h"

#include "rules/Deck.h"
#include "rules/PokerHandFactory.h"

#include <cctype>
#include <map>
#include <memory>

namespace {

constexpr const char* kUsageText =
    "usage: vp-hands eval GAME C1 C2 C3 C4 C5\n"
    "       vp-hands count GAME\n"
    "GAME is a game id 1..9; a card is its rank (A, 2..10, J, Q, K) and suit (s, h, c, d), or JK\n";

}  // namespace

// The whole list is passed on, command word included, so the handlers find the game id at args[1].
int HandsCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
    if (!args.empty() && args[0] == "eval") return eval(args, out, err);
    if (!args.empty() && args[0] == "count") return count(args, out, err);
    err << kUsageText;
    return kUsage;
}

// Exactly one character is accepted, so "10" and "01" fail. The factory then has the final say on
// whether the digit names a game.
bool HandsCommand::parseGameId(const std::string& text, int& gameId) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '9') return false;
    gameId = text[0] - '0';
    return PokerHandFactory::isKnownGameId(gameId);
}

// Works on an upper-case copy, so "qh" and "QH" are the same card. On false neither `no` nor
// `type` has been written.
bool HandsCommand::parseCard(const std::string& text, int& no, int& type) {
    std::string t;
    // toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char c : text) t += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (t == "JK") {
        no = 99;
        type = 4;
        return true;
    }
    // Three characters are needed only for tens, such as "10h".
    if (t.size() < 2 || t.size() > 3) return false;
    static const std::string kSuits = "SHCD";  // suit letters in `type` order
    // The position in kSuits is the suit number: s is 0, h is 1, c is 2 and d is 3.
    const size_t suit = kSuits.find(t.back());
    if (suit == std::string::npos) return false;
    // All but the last character is the rank, so "10H" gives "10". "1H" is refused further down,
    // as the ace is written only as A.
    const std::string rank = t.substr(0, t.size() - 1);
    if (rank == "A")
        no = 1;
    else if (rank == "J")
        no = 11;
    else if (rank == "Q")
        no = 12;
    else if (rank == "K")
        no = 13;
    else if (rank == "10")
        no = 10;
    else if (rank.size() == 1 && rank[0] >= '2' && rank[0] <= '9')
        no = rank[0] - '0';
    else
        return false;
    type = static_cast<int>(suit);
    return true;
}

int HandsCommand::eval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
    // Seven entries are the command word, the game id and five cards.
    if (args.size() != 7) {
        err << kUsageText;
        return kUsage;
    }
    int gameId = 0;
    if (!parseGameId(args[1], gameId)) {
        err << "vp-hands: unknown game id '" << args[1] << "' (expected 1..9)\n";
        return kUsage;
    }
    std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(gameId);
    HandValues hand;
    for (size_t i = 2; i < args.size(); ++i) {
        int no = 0, type = 0;
        if (!parseCard(args[i], no, type)) {
            err << "vp-hands: malformed card '" << args[i] << "'\n";
            return kUsage;
        }
        // The evaluator knows whether its table plays with a joker, so it has to exist before the
        // cards are read.
        if (no == 99 && !evaluator->jokerDeck) {
            err << "vp-hands: game " << gameId << " has no joker\n";
            return kUsage;
        }
        const size_t slot = i - 2;
        // Compares with the slots filled so far, by value and not by spelling: "qh" after "QH" is
        // a duplicate, and so is a second "JK".
        for (size_t j = 0; j < slot; ++j) {
            if (hand[j].no == no && hand[j].type == type) {
                err << "vp-hands: card '" << args[i] << "' appears twice\n";
                return kUsage;
            }
        }
        hand[slot] = {no, type};
    }
    // Prints one line: the hand id followed by the payouts for bets 1 to 5.
    const int handId = evaluator->checkPokerHand(hand);
    out << handId;
    for (int bet = 1; bet <= 5; ++bet) out << ' ' << evaluator->getPokerHandCoin(handId, bet);
    out << '\n';
    return kOk;
}

// Evaluates every five-card combination of the deck by brute force and tallies the hand ids. 52
// cards make 2,598,960 hands; a joker as 53rd card raises that to 2,869,685.
int HandsCommand::count(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const {
    if (args.size() != 2) {
        err << kUsageText;
        return kUsage;
    }
    int gameId = 0;
    if (!parseGameId(args[1], gameId)) {
        err << "vp-hands: unknown game id '" << args[1] << "' (expected 1..9)\n";
        return kUsage;
    }
    std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(gameId);
    // The deck in building order: suits 0..3, ranks 1..13, then the joker.
    std::vector<CardValue> deck;
    for (const DeckCard& card : Deck::create1Deck(evaluator->jokerDeck)) deck.push_back(card.value);
    // The map starts a new id at zero and keeps ids sorted, so the output is in ascending order
    // and lists only hands that occurred.
    std::map<int, long long> counts;
    HandValues hand;
    const int n = static_cast<int>(deck.size());
    // Each inner loop starts just after the index of the loop around it, so a set of five cards is
    // visited once and not in all its orders. `hand` is reused, and a loop rewrites only its own
    // slot.
    for (int a = 0; a < n; ++a) {
        hand[0] = deck[a];
        for (int b = a + 1; b < n; ++b) {
            hand[1] = deck[b];
            for (int c = b + 1; c < n; ++c) {
                hand[2] = deck[c];
                for (int d = c + 1; d < n; ++d) {
                    hand[3] = deck[d];
                    for (int e = d + 1; e < n; ++e) {
                        hand[4] = deck[e];
                        ++counts[evaluator->checkPokerHand(hand)];
                    }
                }
            }
        }
    }
    for (const auto& entry : counts) out << entry.first << ' ' << entry.second << '\n';
    return kOk;
}
