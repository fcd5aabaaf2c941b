// BonusPokerHand: the Bonus Poker evaluator: Jacks or Better with four aces and four 2s-4s paid
// apart from the other fours of a kind. Double Bonus Poker derives from it.
#pragma once

#include "rules/JacksOrBetterHand.h"

class BonusPokerHand : public JacksOrBetterHand {
public:
    int checkPokerHand(const HandValues& cards) override;
    std::string getGameName() const override;
    int getPokerHandCoin(int handId, int bet) const override;
    std::vector<int> getPokerHandList() const override;

protected:
    const PokerHandText& handText(int handId) const override;
};
