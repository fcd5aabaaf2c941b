// JokerWildPokerHand: the Joker Wild evaluator: a 53-card deck whose joker is wild; five of a
// kind and the joker royal flush are added, and a pair pays from kings up.
#pragma once

#include "rules/WildBasePokerHand.h"

class JokerWildPokerHand : public WildBasePokerHand {
public:
    JokerWildPokerHand();

    int checkPokerHand(const HandValues& cards) override;
    std::string getGameName() const override;
    int getPokerHandCoin(int handId, int bet) const override;
    std::vector<int> getPokerHandList() const override;
    int getWildCardNo() const override { return RANK_JOKER; }

protected:
    const PokerHandText& handText(int handId) const override;
};
