// DoubleBonusPokerHand: the Double Bonus Poker evaluator: the Bonus Poker hands with their own
// pay table (fours paid double, two pair paid one coin).
#pragma once

#include "rules/BonusPokerHand.h"

class DoubleBonusPokerHand : public BonusPokerHand {
public:
    std::string getGameName() const override;
    int getPokerHandCoin(int handId, int bet) const override;
};
