// BonusPokerHand: the split fours of a kind, their texts and the Bonus Poker pay table.
#include "rules/BonusPokerHand.h"

namespace {

// Splits a four of a kind by rank into aces, twos to fours and fives to kings, working from the
// result and the pairNo that the Jacks or Better evaluation leaves behind. The id chosen there
// selects both the pay and the texts. Hands that are not split keep their inherited texts but are
// paid from the table here.
const PokerHandText kFourFivesToKings = {
    "Four 5s THRU KINGs", "4 5s THRU KINGs", "fourfiveskings", "effect_text_fourfiveskings", {255, 204, 0}};
const PokerHandText kFourAces = {"Four Aces", "4 ACES", "fouraces", "effect_text_fouraces", {204, 153, 255}};
const PokerHandText kFourLow = {"Four 2s,3s,4s", "4 2s,3s,4s", "four2s3s4s", "effect_text_four2s3s4s", {0, 102, 204}};

}  // namespace

int BonusPokerHand::checkPokerHand(const HandValues& cards) {
    const int result = JacksOrBetterHand::checkPokerHand(cards);
    // From here pairNo is the rank of the four, since the fifth card has no match that could
    // overwrite it. Four 3s give HAND_FOUR_2S_3S_4S, four 9s stay HAND_FOUR_OF_A_KIND.
    if (result != HAND_FOUR_OF_A_KIND) return result;
    if (pairNo == RANK_ACE) return HAND_FOUR_ACES;
    if (pairNo >= 2 && pairNo <= 4) return HAND_FOUR_2S_3S_4S;
    return result;
}

std::string BonusPokerHand::getGameName() const { return "Bonus Poker"; }

int BonusPokerHand::getPokerHandCoin(int handId, int bet) const {
    if (!isValidBet(bet)) return 0;
    switch (handId) {
        // Five coins pay 4000, not the 1250 that 250 a coin would give.
        case HAND_ROYAL_FLUSH: return bet == 5 ? 4000 : 250 * bet;
        case HAND_STRAIGHT_FLUSH: return 50 * bet;
        case HAND_FOUR_ACES: return 80 * bet;
        case HAND_FOUR_2S_3S_4S: return 40 * bet;
        case HAND_FOUR_OF_A_KIND: return 25 * bet;
        case HAND_FULL_HOUSE: return 8 * bet;
        case HAND_FLUSH: return 5 * bet;
        case HAND_STRAIGHT: return 4 * bet;
        case HAND_THREE_OF_A_KIND: return 3 * bet;
        case HAND_TWO_PAIR: return 2 * bet;
        case HAND_HIGH_PAIR: return bet;
        default: return 0;
    }
}

std::vector<int> BonusPokerHand::getPokerHandList() const { return {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11}; }

const PokerHandText& BonusPokerHand::handText(int handId) const {
    switch (handId) {
        case HAND_FOUR_OF_A_KIND: return kFourFivesToKings;
        case HAND_FOUR_ACES: return kFourAces;
        case HAND_FOUR_2S_3S_4S: return kFourLow;
        default: return JacksOrBetterHand::handText(handId);
    }
}
