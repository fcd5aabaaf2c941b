// PokerHand: the shared evaluation, the base tests and the standard hand texts.
#include "rules/PokerHand.h"

#include <algorithm>

namespace {

// Rows of the standard hands; hand ids without a row take kNoHand.
const PokerHandText kStandardTexts[] = {
    {"Royal Flush", "ROYAL FLUSH", "royalflush", "effect_text_royalflush", {255, 0, 0}},
    {"Straight Flush", "STR. FLUSH", "straightflush", "effect_text_straightflush", {255, 102, 0}},
    {"Four of a Kind", "4 OF A KIND", "fourofakind", "effect_text_fourofakind", {255, 204, 0}},
    {"Full House", "FULL HOUSE", "fullhouse", "effect_text_fullhouse", {102, 204, 0}},
    {"Flush", "FLUSH", "flush", "effect_text_flush", {0, 153, 102}},
    {"Straight", "STRAIGHT", "straight", "effect_text_straight", {0, 153, 204}},
    {"Three of a Kind", "3 OF A KIND", "threeofakind", "effect_text_threeofakind", {0, 51, 204}},
    {"Two Pair", "2 PAIR", "twopair", "effect_text_twopair", {153, 51, 204}},
    {"Jacks or Better", "JACKS OR BETTER", "jacksorbetter", "effect_text_jacksorbetter", {255, 51, 153}},
};
const PokerHandText kNoHand = {"None...", "None...", "youlose", "effect_text_youlose", {255, 51, 153}};

// Sorts a handful of ranks ascending (at most five; insertion sort beats std::sort here).
void sortRanks(int* r, int n) {
    // The ranks before i are already in order. v is held aside because shifting the larger ones up
    // overwrites r[i].
    for (int i = 1; i < n; ++i) {
        int v = r[i];
        int j = i - 1;
        while (j >= 0 && r[j] > v) {
            r[j + 1] = r[j];
            --j;
        }
        r[j + 1] = v;
    }
}

}  // namespace

int PokerHand::checkPokerHand(const HandValues& cards) { return checkBaseHand(cards); }

// The entries of _handIndex stay as they are; with _handCount at 0 none of them counts.
void PokerHand::clearResult() {
    pairNo = 0;
    _handCount = 0;
}

// Decides the hand by testing in a fixed order, so a hand that fits several ids gets the first:
// royal flush, five of a kind, straight flush, four of a kind, flush, straight, then the smaller
// groups. The order matters once wild cards let one hand pass several tests. Besides the id it
// leaves pairNo and the list of slots that form the hand, which derived evaluators read
// afterwards.
int PokerHand::checkBaseHand(const HandValues& cards) {
    _cards = cards;
    pairNo = 0;
    _handCount = 0;
    const bool flush = isFlush(cards);
    const bool straight = isStraight(cards);
    if (flush || straight) setAllHandCards();
    if (flush && straight) {
        bool royal = true;
        for (const CardValue& c : cards) royal = royal && canRoyalFlushCard(c);
        if (royal) return HAND_ROYAL_FLUSH;
        // The list is emptied so that the grouping starts afresh, and filled again below if the
        // hand is a straight flush after all, because countPair may have added slots of its own.
        _handCount = 0;
        if (countPair(cards).first == 5) return HAND_FIVE_OF_A_KIND;
        setAllHandCards();
        return HAND_STRAIGHT_FLUSH;
    }
    _handCount = 0;  // the grouping's cards replace the flush/straight list
    const std::pair<int, int> groups = countPair(cards);
    if (groups.first == 5) return HAND_FIVE_OF_A_KIND;
    if (groups.first == 4) return HAND_FOUR_OF_A_KIND;
    if (flush) {
        // countPair may have left a partial list, but all five cards make a flush.
        setAllHandCards();
        return HAND_FLUSH;
    }
    if (straight) {
        setAllHandCards();
        return HAND_STRAIGHT;
    }
    // The larger group comes first, so 3 with 2 is a full house and 3 with 0 three of a kind.
    if (groups.first == 3) return groups.second == 2 ? HAND_FULL_HOUSE : HAND_THREE_OF_A_KIND;
    if (groups.first == 2) return groups.second == 2 ? HAND_TWO_PAIR : HAND_HIGH_PAIR;
    return HAND_NONE;
}

bool PokerHand::isFlush(const HandValues& cards) const {
    for (int i = 1; i < kHandSize; ++i)
        if (cards[i].type != cards[0].type) return false;
    return true;
}

bool PokerHand::isStraight(const HandValues& cards) const {
    int r[kHandSize];
    bool king = false, deuce = false;
    for (int i = 0; i < kHandSize; ++i) {
        r[i] = cards[i].no;
        king = king || r[i] == RANK_KING;
        deuce = deuce || r[i] == 2;
    }
    if (king && deuce) return false;  // no straight wraps round the ace
    sortRanks(r, kHandSize);
    // With a king the ace counts high: 1 10 11 12 13 becomes 14 10 11 12 13 and must be sorted
    // again. In A 2 3 4 5 there is no king, so the ace stays 1.
    if (king && r[0] == RANK_ACE) {
        r[0] = 14;
        sortRanks(r, kHandSize);
    }
    // Equal ranks fail here too, so a hand with a pair is no straight.
    for (int i = 1; i < kHandSize; ++i)
        if (r[i] != r[i - 1] + 1) return false;
    return true;
}

std::pair<int, int> PokerHand::countPair(const HandValues& cards) {
    static constexpr int kAllSlots[kHandSize] = {0, 1, 2, 3, 4};
    return groupRanks(cards, kAllSlots, kHandSize);
}

// Groups the cards in the given slots by rank and returns the sizes of the two groups, larger
// first, with 0 for a missing one. K K 7 7 7 is found as 2 then 3 and returned as {3, 2}. count
// may not exceed kHandSize, the size of consumed, which is indexed by position in slots and not by
// slot.
std::pair<int, int> PokerHand::groupRanks(const HandValues& cards, const int* slots, int count) {
    bool consumed[kHandSize] = {false, false, false, false, false};
    int first = 0, second = 0;
    for (int i = 0; i < count; ++i) {
        if (consumed[i]) continue;
        const int rank = cards[slots[i]].no;
        int matches = 0;
        // Earlier positions with this rank would already have consumed this one.
        for (int j = i + 1; j < count; ++j) {
            if (consumed[j] || cards[slots[j]].no != rank) continue;
            consumed[j] = true;
            // With two groups the one that starts later wins: K K 7 7 7 leaves 7. With a single
            // group this is its rank, and with none pairNo keeps its old value.
            pairNo = rank;
            // The group's first card is added only once a match turns up, so single cards stay off
            // the list.
            if (matches == 0) addHandCard(slots[i]);
            addHandCard(slots[j]);
            ++matches;
        }
        if (matches > 0) {
            if (first == 0)
                first = matches + 1;
            else
                second = matches + 1;
        }
    }
    if (first != 0 && second != 0 && first < second) std::swap(first, second);
    return {first, second};
}

// The joker's rank of 99 passes as well; a 2 does not.
bool PokerHand::canRoyalFlushCard(const CardValue& card) const { return card.no >= 10 || card.no == RANK_ACE; }

bool PokerHand::isProgressiveJackpot(int gameId) {
    switch (gameId) {
        case 1:
        case 2:
        case 4:
        case 5:
        case 7:
        case 8: return true;
        default: return false;
    }
}

std::vector<int> PokerHand::getPokerHandList() const { return {1, 2, 3, 6, 7, 8, 9, 10, 11}; }

// The indexes follow the row order of kStandardTexts, so moving a row means changing them here.
// Derived classes override this for their own ids, and the name and picture getters below pick
// that up.
const PokerHandText& PokerHand::handText(int handId) const {
    switch (handId) {
        case HAND_ROYAL_FLUSH: return kStandardTexts[0];
        case HAND_STRAIGHT_FLUSH: return kStandardTexts[1];
        case HAND_FOUR_OF_A_KIND: return kStandardTexts[2];
        case HAND_FULL_HOUSE: return kStandardTexts[3];
        case HAND_FLUSH: return kStandardTexts[4];
        case HAND_STRAIGHT: return kStandardTexts[5];
        case HAND_THREE_OF_A_KIND: return kStandardTexts[6];
        case HAND_TWO_PAIR: return kStandardTexts[7];
        case HAND_HIGH_PAIR: return kStandardTexts[8];
        default: return kNoHand;
    }
}

// The English text doubles as the lookup key and is returned unchanged when no localizer is set.
std::string PokerHand::localize(const char* key) const { return _localizer ? _localizer(key) : std::string(key); }

std::string PokerHand::getPokerHandName(int handId) const { return localize(handText(handId).name); }

std::string PokerHand::getPokerHandShortName(int handId) const { return localize(handText(handId).shortName); }

std::string PokerHand::getPokerHandNameOfFile(int handId) const { return handText(handId).fileStem; }

std::string PokerHand::getPokerHandFileName(int handId) const { return handText(handId).picture; }

// The picture is the same for every hand; only the tint handed back through the parameter tells
// them apart.
std::string PokerHand::getPokerHandBackFileName(int handId, HandTint& tint) const {
    tint = handText(handId).tint;
    return "effect_bg_white";
}

void PokerHand::setAllHandCards() {
    for (int i = 0; i < kHandSize; ++i) _handIndex[i] = i;
    _handCount = kHandSize;
}

// pos is a position in _handIndex, not a card slot. Later entries move down one, keeping their
// order, and a position outside the list is ignored.
void PokerHand::eraseHandCard(int pos) {
    if (pos < 0 || pos >= _handCount) return;
    for (int i = pos + 1; i < _handCount; ++i) _handIndex[i - 1] = _handIndex[i];
    --_handCount;
}
