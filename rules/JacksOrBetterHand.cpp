// JacksOrBetterHand: the jacks-or-better pair rule and its pay table.
#include "rules/JacksOrBetterHand.h"

// Takes the shared evaluation and turns a pair of twos to tens into no hand, so HAND_HIGH_PAIR
// comes back only for jacks, queens, kings and aces. The ace needs a test of its own because its
// rank is 1, below the jack's 11.
int JacksOrBetterHand::checkPokerHand(const HandValues& cards) {
    const int result = PokerHand::checkPokerHand(cards);
    if (result == HAND_HIGH_PAIR && !(pairNo > 10 || pairNo == RANK_ACE)) {
        clearHandCards();
        return HAND_NONE;
    }
    return result;
}

std::string JacksOrBetterHand::getGameName() const {
    if (lines == 10) return "10-Lines Jacks or Better";
    if (lines == 4) return "4-Lines Jacks or Better";
    return "Jacks or Better";
}

int JacksOrBetterHand::getPokerHandCoin(int handId, int bet) const {
    if (!isValidBet(bet)) return 0;
    switch (handId) {
        // Five coins earn 4000 where the rate alone would give 1250.
        case HAND_ROYAL_FLUSH: return bet == 5 ? 4000 : 250 * bet;
        case HAND_STRAIGHT_FLUSH: return 50 * bet;
        case HAND_FOUR_OF_A_KIND: return 25 * bet;
        case HAND_FULL_HOUSE: return 9 * bet;
        case HAND_FLUSH: return 6 * bet;
        case HAND_STRAIGHT: return 4 * bet;
        case HAND_THREE_OF_A_KIND: return 3 * bet;
        case HAND_TWO_PAIR: return 2 * bet;
        case HAND_HIGH_PAIR: return bet;
        default: return 0;
    }
}
