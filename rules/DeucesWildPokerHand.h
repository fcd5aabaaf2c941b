// DeucesWildPokerHand: the Deuces Wild evaluator (also the 4-line and 10-line tables): every 2
// is wild and carries the wild label; four deuces, royal flush with deuces and five of a kind
// are added, two pair and one pair do not pay.
#pragma once

#include "rules/WildBasePokerHand.h"

class DeucesWildPokerHand : public WildBasePokerHand {
public:
    DeucesWildPokerHand() : WildBasePokerHand(2) {}

    int checkPokerHand(const HandValues& cards) override;
    std::string getGameName() const override;
    int getPokerHandCoin(int handId, int bet) const override;
    std::vector<int> getPokerHandList() const override;
    int getWildCardNo() const override { return 2; }
    bool isWildCardMark() const override { return true; }

    // Drops the first card that is not wild from the hand cards, leaving the four deuces.
    void toFourDeuces();

protected:
    const PokerHandText& handText(int handId) const override;
};
