// CardGame: the deck base of a card table. It builds a 52- or 53-card deck of TCard, finds a card
// by rank and suit, and shuffles a list two ways: a fixed mixing pass and a random draw-out from
// its random generator (the engine's shared random engine unless another is given). The order of
// the deck and of both shuffles is the rules' Deck. The deal engine derives from it.
#pragma once

#include <vector>

class RandomGenerator;
class TCard;
namespace VideoPoker {
class GameLogic;
}

class CardGame {
public:
    // `random` (not owned) feeds the draw-out; null means EngineRandomGenerator::shared().
    explicit CardGame(int gameId = 1, RandomGenerator* random = nullptr);
    // Releases the cards of `deck`.
    virtual ~CardGame();
    CardGame(const CardGame&) = delete;
    CardGame& operator=(const CardGame&) = delete;

    // Suit 4: the first joker whatever `no` says; otherwise the first card of rank `no` whose
    // suit is `type` (a negative `type` matches any suit). `remove` also erases it from `list`.
    // Null when nothing matches.
    virtual TCard* findCard(std::vector<TCard*>& list, int no, int type, bool remove);
    // `deck` becomes a new deck without the joker (the old cards are released).
    virtual void createAllCards();
    // Suits 0..3, ranks 1..13 inside each, `key` 1..52, then the joker (key 53) when asked.
    // The caller owns one reference to each card.
    virtual std::vector<TCard*> create1Deck(bool joker);
    // The fixed mixing pass: start at position 2 with step 2; the step runs 2..11, 0, 1, ...
    // Both shuffles empty `list` and return the same cards in their new order.
    virtual std::vector<TCard*> shuffleList00(std::vector<TCard*>& list);
    // The random draw-out: positions drawn from the random generator, draws with the top bit set
    // thrown away, the position taken modulo the cards left (its small bias kept).
    virtual std::vector<TCard*> shuffleList(std::vector<TCard*>& list);
    // The generator of the draw-out; null sets EngineRandomGenerator::shared() again. Not owned:
    // it must outlive the table or be replaced first.
    void setRandomGenerator(RandomGenerator* random);
    RandomGenerator& getRandomGenerator() const { return *_random; }
    // reset() on every card of `deck`.
    void resetCard();

    int gameId;
    VideoPoker::GameLogic* logic = nullptr;  // the table's controller, not owned
    std::vector<TCard*> deck;                // owning: one reference per card
    // Status flags of a generic card game; the poker game never raises them.
    bool gameStatusFlags[4] = {false, false, false, false};

protected:
    // A card of the deck being built; a card whose picture does not load still keeps its place
    // (as a card without picture) so that decks stay complete.
    virtual TCard* newCard(int no, int type);
    void releaseDeck();

private:
    RandomGenerator* _random;  // never null
};
