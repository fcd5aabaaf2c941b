// CardGame: deck building, card lookup and the two shuffles.
#include "poker/CardGame.h"

#include "poker/TCard.h"

#include "engine/Log.h"
#include "engine/RandomHelper.h"

// Builds and owns a deck of reference-counted cards and offers a lookup and two shuffles on plain
// card lists. create1Deck() retains each card once, and releaseDeck() gives that reference back
// before a rebuild and on destruction. The shuffles and findCard() only move pointers, so
// reference counts stay the same.
CardGame::CardGame(int id) : gameId(id) {}

CardGame::~CardGame() { releaseDeck(); }

void CardGame::releaseDeck() {
    for (TCard* card : deck)
        if (card) card->release();
    deck.clear();
}

TCard* CardGame::newCard(int no, int type) {
    TCard* card = TCard::create(no, type);
    if (!card) {
        engine::logTagged("CardGame", "card %d/%d has no picture; kept without one", no, type);
        card = TCard::createValueCard(no, type);
    }
    return card;
}

std::vector<TCard*> CardGame::create1Deck(bool joker) {
    std::vector<TCard*> cards;
    cards.reserve(53);
    int key = 1;
    // Deck-building order fixes `key` and the start of every shuffle: suits, then ranks.
    for (int type = 0; type < 4; ++type) {
        for (int no = 1; no <= 13; ++no) {
            TCard* card = newCard(no, type);
            if (!card) continue;
            // With all cards made, the key is type*13+no: type 2, no 5 gets 31.
            card->key = key++;
            card->retain();
            cards.push_back(card);
        }
    }
    if (joker) {
        TCard* card = newCard(99, 4);
        if (card) {
            card->key = 53;
            card->retain();
            cards.push_back(card);
        }
    }
    return cards;
}

void CardGame::createAllCards() {
    releaseDeck();
    deck = create1Deck(false);
}

TCard* CardGame::findCard(std::vector<TCard*>& list, int no, int type, bool remove) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        TCard* card = *it;
        if (!card) continue;
        // Type 4 matches by type alone and ignores no; a negative type accepts any suit.
        const bool match = type == 4 ? card->type == 4 : card->no == no && (type < 0 || card->type == type);
        if (!match) continue;
        if (remove) list.erase(it);
        return card;
    }
    return nullptr;
}

// Uses no random numbers, so equal input gives equal output, and empties the list. A B C D E comes
// out as C A B D E.
std::vector<TCard*> CardGame::shuffleList00(std::vector<TCard*>& list) {
    std::vector<TCard*> result;
    result.reserve(list.size());
    size_t p = 2;
    size_t s = 2;
    while (!list.empty()) {
        if (p >= list.size()) p %= list.size();
        result.push_back(list[p]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
        p += s;
        if (++s == 12) s = 0;
    }
    return result;
}

std::vector<TCard*> CardGame::shuffleList(std::vector<TCard*>& list) {
    std::vector<TCard*> result;
    result.reserve(list.size());
    std::mt19937& random = engine::RandomHelper::getEngine();
    while (!list.empty()) {
        uint32_t draw;
        do {
            draw = static_cast<uint32_t>(random());
        } while (draw >= 0x80000000u);
        const size_t p = draw % list.size();
        result.push_back(list[p]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(p));
    }
    return result;
}

void CardGame::resetCard() {
    for (TCard* card : deck)
        if (card) card->reset();
}
