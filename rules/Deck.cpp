// Deck: the deck-building order.
#include "rules/Deck.h"

// Builds the deck suit by suit with key = 13 * suit + rank: the ace of hearts gets 14, the king of
// diamonds 52.
std::vector<DeckCard> Deck::create1Deck(bool joker) {
    std::vector<DeckCard> cards;
    cards.reserve(53);
    int key = 1;
    for (int type = SUIT_SPADES; type <= SUIT_DIAMONDS; ++type)
        for (int no = RANK_ACE; no <= RANK_KING; ++no) cards.push_back({{no, type}, key++});
    if (joker) cards.push_back({{RANK_JOKER, SUIT_JOKER}, kJokerKey});
    return cards;
}
