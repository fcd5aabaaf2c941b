// PokerHand: the base of the hand evaluators. It decides which poker hand five card values make,
// remembers the slots of the cards that make it and the rank of the last matched group
// (`pairNo`), and gives each variant's pay table, hand texts, pictures and pay-table order.
#pragma once

#include "rules/CardValue.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Hand ids. Saved records, the server and every screen pass these numbers: never renumber.
enum PokerHandId : int {
    HAND_NONE = -1,
    HAND_ROYAL_FLUSH = 1,
    HAND_STRAIGHT_FLUSH = 2,
    HAND_FOUR_OF_A_KIND = 3,  // Bonus variants: four 5s through kings
    HAND_FOUR_ACES = 4,
    HAND_FOUR_2S_3S_4S = 5,
    HAND_FULL_HOUSE = 6,
    HAND_FLUSH = 7,
    HAND_STRAIGHT = 8,
    HAND_THREE_OF_A_KIND = 9,
    HAND_TWO_PAIR = 10,
    HAND_HIGH_PAIR = 11,  // jacks or better; kings or better in Joker Wild
    HAND_FOUR_DEUCES = 12,
    HAND_ROYAL_FLUSH_WITH_DEUCES = 13,
    HAND_FIVE_OF_A_KIND = 14,
    HAND_JOKER_ROYAL_FLUSH = 15,
};

// Colour of a hand's announcement back; the table turns it into the engine's colour where it
// draws. White means no tint.
struct HandTint {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const HandTint& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const HandTint& o) const { return !(*this == o); }
};

// The texts and pictures of one hand id in one variant.
struct PokerHandText {
    const char* name;       // localization key and English text
    const char* shortName;  // localization key and English text
    const char* fileStem;   // "paytable_text_" / "effect_text_" + stem, best-hand record
    const char* picture;    // announcement picture on the table
    HandTint tint;          // tint of the announcement back
};

class PokerHand {
public:
    using Localizer = std::function<std::string(const std::string& key)>;

    PokerHand() = default;
    virtual ~PokerHand() = default;
    PokerHand(const PokerHand&) = delete;
    PokerHand& operator=(const PokerHand&) = delete;

    // The hand id of the five cards of one line (slot order), by the variant's rules; the slots
    // of the cards that make it are then given by getHandCardIndexes(), and `pairNo` is updated.
    virtual int checkPokerHand(const HandValues& cards);
    // Forgets the last evaluation (no hand cards, `pairNo` 0), as for a line that cannot be
    // evaluated.
    void clearResult();

    virtual std::string getGameName() const = 0;
    // Name and short name, passed through the localizer (identity until one is set).
    virtual std::string getPokerHandName(int handId) const;
    virtual std::string getPokerHandShortName(int handId) const;
    virtual std::string getPokerHandNameOfFile(int handId) const;
    virtual std::string getPokerHandFileName(int handId) const;
    // "effect_bg_white"; `tint` receives the hand colour.
    virtual std::string getPokerHandBackFileName(int handId, HandTint& tint) const;
    // Coins paid for one line at `bet` coins per line (1..5); 0 for hands not paid or bets out
    // of range.
    virtual int getPokerHandCoin(int handId, int bet) const = 0;
    // Hand ids of the pay table, highest first.
    virtual std::vector<int> getPokerHandList() const;
    virtual int getWildCardNo() const { return 0; }
    virtual int getWildCardCount() const { return 0; }
    virtual bool isWildCardMark() const { return false; }
    virtual bool isFlush(const HandValues& cards) const;
    virtual bool isStraight(const HandValues& cards) const;
    // Groups equal ranks: (first, second) counts with first >= second; fills the hand cards with
    // the grouped cards and sets `pairNo`.
    virtual std::pair<int, int> countPair(const HandValues& cards);
    virtual bool canRoyalFlushCard(const CardValue& card) const;

    // Whether the table of `gameId` takes part in a progressive jackpot.
    static bool isProgressiveJackpot(int gameId);

    // Slots (0..4) of the cards that make the last evaluated hand, in the order found.
    const int* getHandCardIndexes() const { return _handIndex.data(); }
    int getHandCardCount() const { return _handCount; }
    // The card values of the last evaluation.
    const HandValues& getEvaluatedCards() const { return _cards; }

    // Names and short names go through this (the game's localization lookup).
    void setLocalizer(Localizer localizer) { _localizer = std::move(localizer); }

    bool jokerDeck = false;
    bool doubleUpEnabled = true;
    int lines = 1;
    int pairNo = 0;

protected:
    // The evaluation shared by all variants, calling the virtual tests.
    int checkBaseHand(const HandValues& cards);
    // The base grouping over the cards at `slots` (in that order), appending to the hand cards.
    std::pair<int, int> groupRanks(const HandValues& cards, const int* slots, int count);
    // The variant's row for a hand id; the base gives the texts of the standard hands.
    virtual const PokerHandText& handText(int handId) const;

    void clearHandCards() { _handCount = 0; }
    void addHandCard(int slot) { _handIndex[_handCount++] = slot; }
    void setAllHandCards();
    // Removes the entry at position `pos` of the hand cards.
    void eraseHandCard(int pos);
    bool isValidBet(int bet) const { return bet >= 1 && bet <= 5; }

    HandValues _cards{};
    std::array<int, kHandSize> _handIndex{};
    int _handCount = 0;

private:
    std::string localize(const char* key) const;

    Localizer _localizer;
};
