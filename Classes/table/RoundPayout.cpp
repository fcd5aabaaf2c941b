// RoundPayout: the pay of a drawn round.
#include "table/RoundPayout.h"

#include "rules/PokerHand.h"
#include "table/PokerMoney.h"

namespace {

// Reduces the hands of a round's lines to one RoundPayout in a single pass, without touching
// balance or records.
constexpr int kMaxBet = 5;

}  // namespace

RoundPayout RoundPayout::of(const PokerHand& evaluator, const std::vector<int>& lineHands, int bet, int gameId,
                            int lines, int mainHand, int64_t congratsCoin) {
    RoundPayout payout;
    for (int h : lineHands) {
        const int64_t pay = int64_t(evaluator.getPokerHandCoin(h, bet)) * PokerMoney::kCoinValue;
        payout.total += pay;
        payout.royal = payout.royal || h == HAND_ROYAL_FLUSH;
        // Strictly greater, so the first of several equal pays stays the best: pays of 500, 800
        // and 800 keep the second line's hand.
        if (pay > payout.bestPay) {
            payout.bestPay = pay;
            payout.bestHand = h;
        }
        if (congratsCoin > 0 && pay >= congratsCoin) payout.congratulate = true;
    }
    payout.claimsJackpot = payout.royal && bet == kMaxBet && PokerHand::isProgressiveJackpot(gameId);
    if (lines > 1) {
        // A main line without a hand gives 0, which differs from the -1 of one-line tables.
        payout.mainLinePay =
            mainHand == HAND_NONE ? 0 : int64_t(evaluator.getPokerHandCoin(mainHand, bet)) * PokerMoney::kCoinValue;
    }
    return payout;
}
