// CardValue: the identity of one card as the evaluators see it (rank and suit), and the five of
// a hand in slot order. Evaluation works on these small values so that it needs no sprite.
#pragma once

#include <array>

// Ranks (`no`) and suits (`type`) as the cards carry them. The values are stored and exchanged
// with the server and saved rounds, so they never change.
enum CardRank : int {
    RANK_ACE = 1,
    RANK_JACK = 11,
    RANK_QUEEN = 12,
    RANK_KING = 13,
    RANK_JOKER = 99,
};
enum CardSuit : int {
    SUIT_SPADES = 0,
    SUIT_HEARTS = 1,
    SUIT_CLUBS = 2,
    SUIT_DIAMONDS = 3,
    SUIT_JOKER = 4,  // the joker has no suit
};

struct CardValue {
    int no = 0;    // 1 ace, 2..10, 11 jack, 12 queen, 13 king, 99 joker
    int type = 0;  // 0 spades, 1 hearts, 2 clubs, 3 diamonds, 4 joker
};

constexpr int kHandSize = 5;
using HandValues = std::array<CardValue, kHandSize>;
