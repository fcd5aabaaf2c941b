// JacksOrBetterHand: the Jacks or Better evaluator (also the 4-line and 10-line tables): the
// standard hands, a pair paying from jacks up.
#pragma once

#include "rules/PokerHand.h"

class JacksOrBetterHand : public PokerHand {
public:
    // A pair of twos to tens is no paying hand.
    int checkPokerHand(const HandValues& cards) override;
    std::string getGameName() const override;
    int getPokerHandCoin(int handId, int bet) const override;
};
