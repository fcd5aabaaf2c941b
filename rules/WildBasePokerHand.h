// WildBasePokerHand: the base of the wild-card evaluators. It replaces the grouping, straight,
// flush and royal-card tests so that wild cards (those whose rank is getWildCardNo()) fill in;
// the variants turn the results into their own hands.
#pragma once

#include "rules/PokerHand.h"

class WildBasePokerHand : public PokerHand {
public:
    // Wild cards among the cards of the last evaluated hand (not among the five dealt).
    int getWildCardCount() const override;
    bool isExistWildCard() const { return getWildCardCount() > 0; }
    bool isFlush(const HandValues& cards) const override;
    bool isStraight(const HandValues& cards) const override;
    std::pair<int, int> countPair(const HandValues& cards) override;
    bool canRoyalFlushCard(const CardValue& card) const override;

protected:
    // `wildNo` must equal what the variant's getWildCardNo() answers; kept here so that the tests
    // run per card need no virtual call.
    explicit WildBasePokerHand(int wildNo) : _wildNo(wildNo) {}
    bool isWild(const CardValue& card) const { return card.no == _wildNo; }

private:
    const int _wildNo;
};
