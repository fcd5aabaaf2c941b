// JokerWildPokerHand: the joker results, texts and pay table.
#include "rules/JokerWildPokerHand.h"

namespace {

// Corrects the shared evaluation for a deck with a joker: low pairs become no hand, and a royal
// flush that holds the joker gets an id of its own. That id then selects the pay and the texts.
// Five of a kind needs no step here, because the shared evaluation already reports it.
const PokerHandText kKingsOrBetter = {
    "King or Better", "KING OR BETTER", "kingsorbetter", "effect_text_kingsorbetter", {255, 51, 153}};
const PokerHandText kFiveOfAKind = {
    "Five of a Kind", "5 OF A KIND", "fiveofakind", "effect_text_fiveofakind", {255, 153, 0}};
const PokerHandText kJokerRoyal = {
    "Joker Royal Flush", "JOKER ROYAL FLUSH", "jokerroyalflush", "effect_text_jokerroyalflush", {153, 204, 0}};

}  // namespace

// The wild rank handed to the base is 99, which no suited card of the deck carries.
JokerWildPokerHand::JokerWildPokerHand() : WildBasePokerHand(RANK_JOKER) { jokerDeck = true; }

int JokerWildPokerHand::checkPokerHand(const HandValues& cards) {
    const int result = PokerHand::checkPokerHand(cards);
    // Kings (13) and aces (1) lie outside 2 to 12, so their pairs keep HAND_HIGH_PAIR; a pair of
    // queens is dropped.
    if (result == HAND_HIGH_PAIR && pairNo >= 2 && pairNo <= 12) {
        clearHandCards();
        return HAND_NONE;
    }
    // Without the joker the id stays HAND_ROYAL_FLUSH, which pays 750 a coin instead of 100.
    if (result == HAND_ROYAL_FLUSH && isExistWildCard()) return HAND_JOKER_ROYAL_FLUSH;
    return result;
}

std::string JokerWildPokerHand::getGameName() const { return "Joker Wild Poker"; }

int JokerWildPokerHand::getPokerHandCoin(int handId, int bet) const {
    if (!isValidBet(bet)) return 0;
    switch (handId) {
        case HAND_ROYAL_FLUSH: return bet == 5 ? 5000 : 750 * bet;
        case HAND_FIVE_OF_A_KIND: return 200 * bet;
        case HAND_JOKER_ROYAL_FLUSH: return 100 * bet;
        case HAND_STRAIGHT_FLUSH: return 50 * bet;
        case HAND_FOUR_OF_A_KIND: return 17 * bet;
        case HAND_FULL_HOUSE: return 7 * bet;
        case HAND_FLUSH: return 5 * bet;
        case HAND_STRAIGHT: return 3 * bet;
        case HAND_THREE_OF_A_KIND: return 2 * bet;
        case HAND_TWO_PAIR: return bet;
        case HAND_HIGH_PAIR: return bet;
        default: return 0;
    }
}

std::vector<int> JokerWildPokerHand::getPokerHandList() const { return {1, 14, 15, 2, 3, 6, 7, 8, 9, 10, 11}; }

const PokerHandText& JokerWildPokerHand::handText(int handId) const {
    switch (handId) {
        // The standard row for this id reads Jacks or Better, which does not fit a pair that
        // starts at kings.
        case HAND_HIGH_PAIR: return kKingsOrBetter;
        case HAND_FIVE_OF_A_KIND: return kFiveOfAKind;
        case HAND_JOKER_ROYAL_FLUSH: return kJokerRoyal;
        default: return WildBasePokerHand::handText(handId);
    }
}
