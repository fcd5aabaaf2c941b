// Poker: the cards of one table. It owns the table's evaluator and decks, deals the player's hand
// and, on 4- and 10-line tables, the extra lines (each from a complete deck of its own), charges
// the bet when the hand is opened, keeps the held cards of the main hand on every extra line,
// draws replacements, and evaluates and labels every line. The table's controller owns it and is
// reached through PokerTable for everything the play screen shows.
#pragma once

#include "rules/CardValue.h"
#include "rules/PokerHand.h"
#include "table/CardGame.h"

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class PokerAccount;
class PokerTable;
class TCard;

class Poker : public CardGame {
public:
    static constexpr int kSlots = kHandSize;
    static constexpr int kGrey = 0xAAAAAA;            // tint of the cards that do not make the hand
    static constexpr float kHoldFlipSeconds = 0.25f;  // an extra line's card turning at a hold
    static constexpr float kAutoHoldDelay = 0.4f;     // from the opening to the auto-hold
    static constexpr float kLineLabelStep = 0.07f;    // between the chips of paying lines

    // The evaluator and line count come from the game id (unknown ids play as game id 1).
    // `table` must outlive the engine; `account` defaults to the player's account.
    Poker(int gameId, PokerTable* table, PokerAccount* account = nullptr);
    ~Poker() override;

    // Standard card width 59, then the face-down hand of the first deal.
    virtual void setup();
    // First deal of a table: the deck is built and mixed once, the hand dealt face down.
    virtual void dealStartGame();
    // Cards back to standard size, upright and visible.
    virtual void startGame();
    // Rounds are not saved by the deal engine.
    virtual void afterRestoreGame() {}
    virtual void saveGame() {}
    virtual void restoreGame() {}

    // Deals the main hand (and the extra lines) face down; every deal but the first reshuffles the
    // whole deck. With `open` the hand is then charged and opened.
    void dealCard(bool open);
    // Charges the bet, feeds the jackpot, turns the hand face up and runs the auto-hold 0.4 s later.
    void openCard();
    // Holds the cards of a paying hand that the deal made (wild cards only where they alone make
    // it), or the wild cards of a hand that pays nothing; through the table's changeHold.
    void autoHold();

    // Whether the card of `slot` in the main hand is held.
    bool isHeld(int slot) const;
    // Holds or releases `slot` and the same slot of every extra line; false (nothing changes)
    // while that slot of an extra line is still turning, or before the first deal.
    bool toggleHold(int slot);
    // The extra lines' part of a hold: each line shows the held card in that slot.
    void linesHold(int slot);
    // The extra lines' part of a release: each line's slot turns face down and shows again the
    // card first dealt to it.
    void linesRelease(int slot);
    // Whether the card of `slot` on some extra line is still turning or waiting to be exchanged.
    bool isLineSlotBusy(int slot) const;
    // Whether any card of the main hand or of an extra line is animating.
    bool isBusy() const;

    // Replaces the cards not held from the front of the draw pile and opens the extra lines.
    void fixDraw();
    // Evaluates every line, greys the cards that do not count and labels the paying extra lines;
    // the paying hand ids, main line first.
    std::vector<int> checkPokerHand();
    // The hand of the double-up game: a fresh face-down deal without the joker, dealer card open.
    void dealDouble();

    // The first card of the hand whose contains() holds for `point` (play-area space), or null.
    TCard* findTapCard(const engine::Vec2& point) const;
    // Moves a card off-screen.
    void throwCard(TCard* card);
    // A chip flies from the line's third card to the bet coin mark; the bet display pulses.
    void cardToBetAnime(const std::vector<TCard*>& cards, bool particle);

    // Five passes of the random draw-out; shuffle() mixes `deck` in place.
    std::vector<TCard*> shuffle(std::vector<TCard*>& list);
    void shuffle();
    void createAllCards() override;
    // A deck; on wild-card variants every wild card carries the "label_wild" mark.
    std::vector<TCard*> create1Deck(bool joker) override;

    int getLines() const { return lines; }
    PokerHand* getPokerHand() const { return pokerHand.get(); }
    // Where the cards of `slot` of the main hand stand (play-area space).
    engine::Vec2 slotPosition(int slot) const;
    // The factor of the extra lines' cards against the standard size.
    float lineScale() const;

    std::array<engine::Sprite*, kSlots> holdLabels{};  // children of the play area
    std::vector<TCard*> hand;
    std::vector<TCard*> drawPile;
    std::vector<std::vector<TCard*>> lineDecks;  // owning: one reference per card
    std::vector<std::vector<TCard*>> lineHands;
    // Per extra line and slot, the card identity dealt to that slot: a release puts it back
    // wherever later holds have moved it.
    std::vector<HandValues> lineDealt;
    std::vector<std::vector<TCard*>> linePiles;
    std::vector<engine::Node*> lineResultNodes;  // children of the play area
    std::unique_ptr<PokerHand> pokerHand;
    int lastMainHand = HAND_NONE;
    std::vector<std::vector<engine::Sprite*>> lineNumberSprites;

protected:
    // The cards of a line on the table, standing in slot order, each above the previous one.
    void linesDealCard();
    void layoutLine(size_t line);
    engine::Vec2 linePosition(size_t line, int slot) const;
    void showLineResult(size_t line, int handId);
    // Greys every card of `cards` that is not among `made` (the cards that make the line's hand).
    void greyOutside(const std::vector<TCard*>& cards, const std::vector<TCard*>& made);
    void addToPlayArea(TCard* card, int z);
    void ensureHoldLabels();
    // After the turn of a released line card: the slot, and any other free slot, show again the
    // card dealt to them unless that card is held in another slot.
    void releaseLine(size_t line, int slot);
    void restoreSlot(size_t line, int slot);
    // Runs `fn` after `delay` seconds unless the engine is gone by then.
    void after(float delay, std::function<void()> fn);
    engine::Vec2 memberPosition(const char* name) const;
    // The table's play area, kept while the engine lives so that its cards can leave it.
    engine::Node* playArea() const;

    PokerTable* table = nullptr;
    PokerAccount* account = nullptr;
    int lines = 1;

private:
    mutable engine::RefPtr<engine::Node> _playArea;
    bool _resultBackLowered = false;
    unsigned _dealSerial = 0;                                     // tells a round's late timers apart
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // late account answers check it
};
