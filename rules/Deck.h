// Deck: one deck of card values in deck-building order, and the two shuffles of a card table: the
// fixed mixing pass and the random draw-out. The shuffles work on a list of anything (the table
// runs them over its card sprites) and the draw-out draws from the generator it is given, so a
// deal is a function of the deck and the generator alone.
#pragma once

#include "rules/CardValue.h"
#include "rules/RandomGenerator.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// One card of a deck: its value and its serial number inside the deck.
struct DeckCard {
    CardValue value;
    int key = 0;  // 1..52 in deck-building order, 53 for the joker
};

class Deck {
public:
    static constexpr int kJokerKey = 53;

    // Suits 0..3 in this order and, inside each, ranks 1..13, `key` counting from 1; then the
    // joker (rank 99, suit 4, key 53) when asked. Keys and every seeded deal start from this
    // order: never change it.
    static std::vector<DeckCard> create1Deck(bool joker);

    // The fixed mixing pass: the card at position 2 first, then on by a step of 2, 3, ..., 11, 0,
    // 1, 2, ... (positions wrap round the cards left). It uses no random number. Both shuffles
    // empty `list` and return its elements in their new order.
    template <class T>
    static std::vector<T> shuffleList00(std::vector<T>& list);
    // The random draw-out: draw 32-bit numbers until one is below 2^31 (those with the top bit set
    // are thrown away); the card at (number modulo cards left) goes next. The small bias of the
    // modulo is part of the deal order and is kept.
    template <class T>
    static std::vector<T> shuffleList(std::vector<T>& list, RandomGenerator& random);

    // A deck of its own, in building order.
    explicit Deck(bool joker = false) : _cards(create1Deck(joker)) {}

    const std::vector<DeckCard>& cards() const { return _cards; }
    // One mixing pass, or one random draw-out, over the whole deck.
    void mix() { _cards = shuffleList00(_cards); }
    void drawOut(RandomGenerator& random) { _cards = shuffleList(_cards, random); }

private:
    std::vector<DeckCard> _cards;
};

template <class T>
std::vector<T> Deck::shuffleList00(std::vector<T>& list) {
    std::vector<T> result;
    result.reserve(list.size());
    size_t p = 2;
    size_t s = 2;
    while (!list.empty()) {
        if (p >= list.size()) p %= list.size();
        result.push_back(std::move(list[p]));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
        p += s;
        if (++s == 12) s = 0;
    }
    return result;
}

template <class T>
std::vector<T> Deck::shuffleList(std::vector<T>& list, RandomGenerator& random) {
    std::vector<T> result;
    result.reserve(list.size());
    while (!list.empty()) {
        uint32_t draw;
        do {
            draw = random.next32();
        } while (draw >= 0x80000000u);
        const size_t p = draw % list.size();
        result.push_back(std::move(list[p]));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
    }
    return result;
}
