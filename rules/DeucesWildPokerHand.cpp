// DeucesWildPokerHand: the deuces results, texts and pay table.
#include "rules/DeucesWildPokerHand.h"

namespace {

// Runs the shared evaluation first and then corrects its result for this game: two pair and one
// pair become no hand, and royal flushes with and without deuces are told apart. Four deuces take
// precedence over the other wild results, and their fifth card is taken off the hand cards. The id
// that comes out selects the pay and the texts.
const PokerHandText kFourDeuces = {"Four Deuces", "4DEUCES", "fourdeuces", "effect_text_fourdeuces", {51, 204, 51}};
const PokerHandText kRoyalWithDeuces = {"Royal Flush with Deuces",
                                        "ROYAL FLUSH W/2",
                                        "royalflushwithdeuces",
                                        "effect_text_royalflushwithdeuces",
                                        {0, 205, 214}};
const PokerHandText kFiveOfAKind = {
    "Five of a Kind", "5 OF A KIND", "fiveofakind", "effect_text_fiveofakind", {255, 153, 0}};

}  // namespace

int DeucesWildPokerHand::checkPokerHand(const HandValues& cards) {
    const int result = PokerHand::checkPokerHand(cards);
    if (result == HAND_TWO_PAIR || result == HAND_HIGH_PAIR) {
        clearHandCards();
        return HAND_NONE;
    }
    const int deuces = getWildCardCount();
    if (result == HAND_ROYAL_FLUSH && deuces > 0) {
        // Tested before the royal flush with deuces because both can apply, and four deuces pay
        // 200 a coin against 25.
        if (deuces == 4) {
            toFourDeuces();
            return HAND_FOUR_DEUCES;
        }
        return HAND_ROYAL_FLUSH_WITH_DEUCES;
    }
    // Four deuces with any fifth card are always four deuces.
    if (_handCount == kHandSize && deuces == 4) {
        toFourDeuces();
        return HAND_FOUR_DEUCES;
    }
    return result;
}

// Needs _cards and _handIndex from a finished evaluation. For 2 2 K 2 2 the list 0 1 2 3 4 becomes
// 0 1 3 4. It returns after one removal, as four deuces leave a single other card.
void DeucesWildPokerHand::toFourDeuces() {
    for (int i = 0; i < _handCount; ++i) {
        if (!isWild(_cards[_handIndex[i]])) {
            eraseHandCard(i);
            return;
        }
    }
}

std::string DeucesWildPokerHand::getGameName() const {
    if (lines == 10) return "10-Lines Deuces Wild Poker";
    if (lines == 4) return "4-Lines Deuces Wild Poker";
    return "Deuces Wild Poker";
}

int DeucesWildPokerHand::getPokerHandCoin(int handId, int bet) const {
    if (!isValidBet(bet)) return 0;
    switch (handId) {
        case HAND_ROYAL_FLUSH: return bet == 5 ? 4000 : 300 * bet;
        case HAND_FOUR_DEUCES: return 200 * bet;
        case HAND_ROYAL_FLUSH_WITH_DEUCES: return 25 * bet;
        case HAND_FIVE_OF_A_KIND: return 15 * bet;
        case HAND_STRAIGHT_FLUSH: return 9 * bet;
        case HAND_FOUR_OF_A_KIND: return 5 * bet;
        case HAND_FULL_HOUSE: return 3 * bet;
        case HAND_FLUSH: return 2 * bet;
        case HAND_STRAIGHT: return 2 * bet;
        case HAND_THREE_OF_A_KIND: return bet;
        default: return 0;
    }
}

// Against the base list, 10 and 11 are left out and 12, 13 and 14 follow the 1.
std::vector<int> DeucesWildPokerHand::getPokerHandList() const { return {1, 12, 13, 14, 2, 3, 6, 7, 8, 9}; }

const PokerHandText& DeucesWildPokerHand::handText(int handId) const {
    switch (handId) {
        case HAND_FOUR_DEUCES: return kFourDeuces;
        case HAND_ROYAL_FLUSH_WITH_DEUCES: return kRoyalWithDeuces;
        case HAND_FIVE_OF_A_KIND: return kFiveOfAKind;
        default: return WildBasePokerHand::handText(handId);
    }
}
