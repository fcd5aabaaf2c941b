// DoubleBonusPokerHand: the Double Bonus Poker pay table.
#include "rules/DoubleBonusPokerHand.h"

// Changes only the name and the pay table; evaluation, hand list and texts are those of
// BonusPokerHand.
std::string DoubleBonusPokerHand::getGameName() const { return "Double Bonus Poker"; }

int DoubleBonusPokerHand::getPokerHandCoin(int handId, int bet) const {
    if (!isValidBet(bet)) return 0;
    switch (handId) {
        case HAND_ROYAL_FLUSH: return bet == 5 ? 4000 : 250 * bet;
        case HAND_STRAIGHT_FLUSH: return 50 * bet;
        case HAND_FOUR_ACES: return 160 * bet;
        case HAND_FOUR_2S_3S_4S: return 80 * bet;
        case HAND_FOUR_OF_A_KIND: return 25 * bet;
        case HAND_FULL_HOUSE: return 9 * bet;
        case HAND_FLUSH: return 7 * bet;
        case HAND_STRAIGHT: return 5 * bet;
        case HAND_THREE_OF_A_KIND: return 3 * bet;
        // Two pair pays the same as a high pair, where Bonus Poker pays 2 a coin; full house,
        // flush and straight pay one coin more each.
        case HAND_TWO_PAIR: return bet;
        case HAND_HIGH_PAIR: return bet;
        default: return 0;
    }
}
