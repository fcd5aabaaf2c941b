// CardGame: deck building, card lookup and the two shuffles.
#include "table/CardGame.h"

#include "table/TCard.h"
#include "util/EngineRandomGenerator.h"

#include "rules/Deck.h"

#include "engine/Log.h"

// Builds decks of reference-counted cards, looks cards up in lists and leaves the shuffle order to
// the rules' Deck. Building a deck takes one reference per card, and releaseDeck gives it back on
// a rebuild and in the destructor. A null generator is replaced before it is stored, so
// shuffleList can dereference it unchecked.
CardGame::CardGame(int id, RandomGenerator* random) : gameId(id) { setRandomGenerator(random); }

void CardGame::setRandomGenerator(RandomGenerator* random) {
    _random = random ? random : &EngineRandomGenerator::shared();
}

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
    // Deck-building order fixes `key` and the start of every shuffle: suits, then ranks.
    for (const DeckCard& value : Deck::create1Deck(joker)) {
        TCard* card = newCard(value.value.no, value.value.type);
        // Without a card the deck is one shorter, but the later cards keep their own keys.
        if (!card) continue;
        card->key = value.key;
        card->retain();
        cards.push_back(card);
    }
    return cards;
}

void CardGame::createAllCards() {
    // Must run before the assignment, which would overwrite the old pointers while their
    // references are still held.
    releaseDeck();
    deck = create1Deck(false);
}

TCard* CardGame::findCard(std::vector<TCard*>& list, int no, int type, bool remove) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        TCard* card = *it;
        if (!card) continue;
        // With type -1 and no 5 the first five of any suit matches; with type 4 the rank is not
        // compared.
        const bool match = type == 4 ? card->type == 4 : card->no == no && (type < 0 || card->type == type);
        if (!match) continue;
        // Erasing drops just the pointer, not the reference, and invalidates the iterator, hence
        // the immediate return.
        if (remove) list.erase(it);
        return card;
    }
    return nullptr;
}

std::vector<TCard*> CardGame::shuffleList00(std::vector<TCard*>& list) { return Deck::shuffleList00(list); }

std::vector<TCard*> CardGame::shuffleList(std::vector<TCard*>& list) { return Deck::shuffleList(list, *_random); }

void CardGame::resetCard() {
    for (TCard* card : deck)
        if (card) card->reset();
}
