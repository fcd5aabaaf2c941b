// StrategyAdvisor: the exact expected payout of every hold of a dealt hand on one table, the
// best hold, and the return of the whole table with best play. Hands are judged by the table's
// own evaluator and pay table (through StrategyTables), never by rules of its own.
//
// Draws: the main line draws from the cards left after the deal (47, or 48 with the joker). On
// 4- and 10-line tables every extra line shows the held cards and fills its other slots from its
// own full deck, so its unheld cards are uniform over the deck without the held cards; a hold's
// value is the main line's expectation plus (lines - 1) times an extra line's. The best hold
// maximises that total.
//
// Building the tables takes a few tenths of a second and some 30 MB; after that every const
// operation may run on several threads at once.
#pragma once

#include "rules/CardValue.h"
#include "rules/StrategyTables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class PokerHand;

// One hold of a dealt hand. Sums are exact: value() is their quotient.
struct HoldValue {
    int mask = 0;          // bit i set: slot i (0..4) is held
    int64_t mainSum = 0;   // coins of the main line summed over its draws
    int64_t mainWays = 1;  // number of those draws
    int64_t lineSum = 0;   // coins of one extra line summed over its draws (0 on 1-line tables)
    int64_t lineWays = 1;
    int extraLines = 0;  // lines - 1

    double expected = 0;  // mainSum / mainWays + extraLines * lineSum / lineWays

    // Expected coins paid on all lines of the table.
    double value() const { return expected; }
    // Sets `expected` from the sums.
    void updateValue();
    // Exact comparison of value(); on equal values the smaller mask counts as better, so ties
    // are broken the same way every time (the whole-table return plays each deal with its
    // cards in ascending order: spades, hearts, clubs, diamonds, ace to king, then the joker).
    bool betterThan(const HoldValue& other) const;
    int heldCount() const;
};

// Best-play return of a table at one bet.
struct TableReturn {
    // Expected payout per coin bet (1.0 = 100 %), over every deal with the best hold.
    double returnRate = 0;
    // Per hand id of the table (ascending, -1 first): the probability that a line ends in it.
    // On multi-line tables it is the average over the lines.
    std::vector<std::pair<int, double>> handProbabilities;
    int64_t deals = 0;          // deals of the deck (all, not only the distinct ones)
    int64_t distinctDeals = 0;  // deals evaluated once each, up to a change of suits
};

class StrategyAdvisor {
public:
    using Holds = std::array<HoldValue, 32>;
    // Called on the calling thread with the fraction done (0..1).
    using Progress = std::function<void(double fraction)>;

    // Builds the tables of `gameId` (1..9; other ids take the table of id 1) on `threads`
    // threads (0: one per hardware thread).
    explicit StrategyAdvisor(int gameId, int threads = 0);
    ~StrategyAdvisor();
    StrategyAdvisor(const StrategyAdvisor&) = delete;
    StrategyAdvisor& operator=(const StrategyAdvisor&) = delete;

    int gameId() const { return _gameId; }
    int lines() const { return _lines; }
    bool hasJoker() const { return _tables.hasJoker(); }
    const StrategyTables& tables() const { return _tables; }

    // Whether the five cards are distinct cards of this table's deck.
    bool isValidDeal(const HandValues& cards) const;
    // Hand id and one line's coins of five distinct cards of the deck, from the tables.
    int handId(const HandValues& cards) const;
    int payout(const HandValues& cards, int bet) const;
    // Coins of one line for a hand id at `bet` (the evaluator's pay table).
    int payoutOf(int handId, int bet) const;

    // Every hold of a valid deal at `bet` (1..5), indexed by mask. An invalid deal or bet gives
    // all-zero holds.
    Holds evaluateHolds(const HandValues& cards, int bet) const;
    // The holds ordered best first.
    std::vector<HoldValue> rankHolds(const HandValues& cards, int bet) const;
    HoldValue bestHold(const HandValues& cards, int bet) const;

    // The best-play return at `bet`, exact over every deal and every draw.
    TableReturn tableReturn(int bet, const Progress& progress = {}) const;

private:
    struct Accumulator;

    // Holds of five ascending card numbers, masks over that ascending order.
    void evaluateSorted(const int* sorted, int bet, Holds& holds) const;
    void accumulate(const int* sorted, int64_t weight, int bet, Accumulator& acc) const;

    int _gameId;
    int _lines;
    int _threads;
    std::unique_ptr<PokerHand> _evaluator;  // pay table only
    StrategyTables _tables;
    // Per bet 1..5 and level k: coins summed over the five-card hands above each k-set.
    std::array<std::array<std::vector<int64_t>, kHandSize>, 5> _paySums;
    std::array<std::vector<int>, 5> _classPay;  // per bet, coins per hand class
};
