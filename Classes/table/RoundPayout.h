// RoundPayout: what the lines of a drawn round pay at a bet — the total, the best hand, whether
// the round is congratulated and whether a natural royal at the maximum bet claims the table's
// progressive pot. A plain value worked out before anything is booked or shown, so the
// controller's settlement only has to book and show it.
#pragma once

#include <cstdint>
#include <vector>

class PokerHand;

struct RoundPayout {
    int64_t total = 0;           // cents, every line
    int bestHand = -1;           // the first of the highest-paying hands; -1 without one
    int64_t bestPay = -1;        // its pay (cents); -1 without a paying hand
    bool royal = false;          // some line made a natural royal flush
    bool congratulate = false;   // some line pays at least the congratulation threshold
    bool claimsJackpot = false;  // a natural royal at the maximum bet on a progressive table
    int64_t mainLinePay = -1;    // multi-line tables: the main line's pay; -1 on one-line tables

    // `lineHands` are the paying hand ids of the lines, main line first; `mainHand` is the main
    // line's hand (-1 for none). A congratulation threshold of 0 means none is set up.
    static RoundPayout of(const PokerHand& evaluator, const std::vector<int>& lineHands, int bet, int gameId, int lines,
                          int mainHand, int64_t congratsCoin);
};
