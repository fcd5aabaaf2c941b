// WildBasePokerHand: the tests with wild cards filling in.
#include "rules/WildBasePokerHand.h"

int WildBasePokerHand::getWildCardCount() const {
    int count = 0;
    for (int i = 0; i < _handCount; ++i)
        if (isWild(_cards[_handIndex[i]])) ++count;
    return count;
}

bool WildBasePokerHand::isFlush(const HandValues& cards) const {
    int suit = -1;
    for (const CardValue& c : cards) {
        if (isWild(c)) continue;
        if (suit < 0)
            suit = c.type;
        else if (c.type != suit)
            return false;
    }
    return true;
}

bool WildBasePokerHand::isStraight(const HandValues& cards) const {
    int ranks[kHandSize];
    int n = 0, wild = 0, highest = 0;
    bool king = false, deuce = false;
    for (const CardValue& c : cards) {
        if (isWild(c)) {
            ++wild;
            continue;
        }
        ranks[n++] = c.no;
        if (c.no > highest) highest = c.no;
        king = king || c.no == RANK_KING;
        deuce = deuce || c.no == 2;
    }
    if (king && deuce) return false;
    // Insertion sort of at most five ranks; the ace moves to the top when it plays high.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i < n; ++i) {
            const int v = ranks[i];
            int j = i - 1;
            while (j >= 0 && ranks[j] > v) {
                ranks[j + 1] = ranks[j];
                --j;
            }
            ranks[j + 1] = v;
        }
        // The ace plays high whenever the highest other card is a ten or better.
        if (pass == 0 && n > 0 && highest > 9 && ranks[0] == RANK_ACE)
            ranks[0] = 14;
        else
            break;
    }
    for (int i = 1; i < n; ++i) {
        const int gap = ranks[i] - ranks[i - 1] - 1;
        if (gap == 0) continue;
        if (wild == 0 || gap < 0 || gap > wild) return false;  // gap < 0: a pair
        wild -= gap;
    }
    return true;  // wild cards left over extend the straight at either end
}

std::pair<int, int> WildBasePokerHand::countPair(const HandValues& cards) {
    int natural[kHandSize], wild[kHandSize];
    int naturals = 0, wilds = 0;
    for (int i = 0; i < kHandSize; ++i) {
        if (isWild(cards[i]))
            wild[wilds++] = i;
        else
            natural[naturals++] = i;
    }
    std::pair<int, int> groups = groupRanks(cards, natural, naturals);
    if (wilds == 0) return groups;
    if (groups.first > 0) {
        // The wild cards join the larger group.
        groups.first += wilds;
        for (int i = 0; i < wilds; ++i) addHandCard(wild[i]);
        return groups;
    }
    // No natural group: the wild cards pair up with the best natural card (the ace above all;
    // among equals the later card).
    int best = -1, bestValue = -1;
    for (int i = 0; i < naturals; ++i) {
        const int no = cards[natural[i]].no;
        const int value = no == RANK_ACE ? 14 : no;
        if (value >= bestValue) {
            bestValue = value;
            best = natural[i];
        }
    }
    if (best >= 0) {
        addHandCard(best);
        pairNo = cards[best].no;
    }
    for (int i = 0; i < wilds; ++i) addHandCard(wild[i]);
    return {(best >= 0 ? 1 : 0) + wilds, 0};
}

bool WildBasePokerHand::canRoyalFlushCard(const CardValue& card) const {
    return card.no >= 10 || card.no == RANK_ACE || isWild(card);
}
