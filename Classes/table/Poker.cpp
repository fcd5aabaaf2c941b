// Poker: the deal, the extra lines, the opening, holds, the draw and the evaluation of a table.
#include "table/Poker.h"

#include "table/PokerAccount.h"
#include "table/PokerMoney.h"
#include "table/PokerTable.h"
#include "table/TCard.h"
#include "table/TableHand.h"

#include "rules/PokerHandFactory.h"
#include "util/MyHelpers.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "ui/MyHelpersSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const char* const kPlaySheet = "p03_Play.plist";
// All delayed steps started through after() carry this one tag, so the destructor can stop them on
// the play area with a single call.
constexpr int kTimerTag = 0x504B01;    // delayed steps run on the play area
constexpr int kReleaseTag = 0x504B02;  // the delayed exchange of a released line card
constexpr float kOpenSeconds = 0.4f;

// Drawing order inside the play area.
constexpr int kLineCardZ = 100;  // + 10 per line + slot
// Line cards stay below the hand: on a 10-line table the last of the nine extra lines tops out at
// 100 + 8 * 10 + 4 = 184, while the hand starts at 300. Hold labels and line results lie above
// both.
constexpr int kHandZ = 300;      // + slot
constexpr int kHoldLabelZ = 320;
constexpr int kLineResultZ = 330;

constexpr float kLineGap = 4;  // points between neighbouring extra lines

// Children of a line's result node.
constexpr int kBackTag = 1, kPictureTag = 2, kAmountTag = 3;
constexpr int kAmountSprites = 23;  // "+$" and the longest amount getDollarString writes
const char* const kAmountFormat = "effect_text%d";

void loadPlaySheet() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPlaySheet); }

}  // namespace

Poker::Poker(int id, PokerTable* owner, PokerAccount* playerAccount)
    : CardGame(id),
      pokerHand(PokerHandFactory::create(id)),
      table(owner),
      account(playerAccount ? playerAccount : PokerAccount::player()) {
    // The count includes the main hand, so a table with 10 lines keeps nine extra decks.
    lines = pokerHand->lines;
}

// The flag goes false first, so an account answer that arrives during teardown finds the engine
// gone. Stopping the actions of each line card matters as well: the delayed exchange started in
// linesRelease() captures a plain `this` and does not look at the flag. Each line card also gives
// up the one reference that lineDecks holds; the cards of `deck` just leave the play area here.
Poker::~Poker() {
    *_alive = false;
    engine::Node* area = _playArea.get();
    if (area) area->stopAllActionsByTag(kTimerTag);
    auto leave = [](engine::Node* node) {
        if (!node) return;
        node->stopAllActions();
        node->removeFromParent();
    };
    for (TCard* card : deck) leave(card);
    for (auto& cards : lineDecks) {
        for (TCard* card : cards) {
            leave(card);
            card->release();
        }
    }
    lineDecks.clear();
    for (engine::Sprite* label : holdLabels) leave(label);
    for (engine::Node* node : lineResultNodes) leave(node);
}

// Asked from the table at first need and then kept by reference, so the destructor can still reach
// it without the table. A null answer is not remembered; the next call asks again.
engine::Node* Poker::playArea() const {
    if (!_playArea && table) _playArea = table->getPlayArea();
    return _playArea.get();
}

void Poker::setup() {
    TCard::setStandardWidth(59);
    dealStartGame();
}

// The hand is still empty at the first deal, so dealCard() does not mix again and the shuffling
// here decides the first cards. On a later call the deck exists and dealCard() does the mixing.
void Poker::dealStartGame() {
    if (deck.empty()) {
        createAllCards();
        deck = shuffleList00(deck);
        deck = shuffleList00(deck);
        shuffle();
    }
    dealCard(false);
}

void Poker::startGame() {
    gameStatusFlags[0] = false;
    resetCard();
}

// --- decks ----------------------------------------------------------------------------------

std::vector<TCard*> Poker::shuffle(std::vector<TCard*>& list) {
    // One pass here and four in the loop make the five.
    std::vector<TCard*> result = shuffleList(list);
    for (int pass = 1; pass < 5; ++pass) result = shuffleList(result);
    return result;
}

void Poker::shuffle() { deck = shuffle(deck); }

// The cards are detached while the pointers in `deck` can still be used, before releaseDeck() lets
// them go.
void Poker::createAllCards() {
    for (TCard* card : deck)
        if (card) card->removeFromParent();
    releaseDeck();
    deck = create1Deck(pokerHand->jokerDeck);
}

// Position and size of the mark follow the card's content size. If the picture cannot be loaded
// the card stays in the deck without a mark, since the evaluator recognises wild cards by number
// and not by the mark.
std::vector<TCard*> Poker::create1Deck(bool joker) {
    std::vector<TCard*> cards = CardGame::create1Deck(joker);
    if (!pokerHand->isWildCardMark()) return cards;
    loadPlaySheet();
    const int wildNo = pokerHand->getWildCardNo();
    for (TCard* card : cards) {
        if (card->no != wildNo) continue;
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("label_wild");
        if (!mark) continue;
        const engine::Size size = card->getContentSize();
        mark->setPosition(0.425f * size.width, 0.2f * size.height);
        mark->setScale(0.85f);
        mark->setRotation(-30);
        card->addMark(mark);
    }
    return cards;
}

// --- placement ------------------------------------------------------------------------------

engine::Vec2 Poker::memberPosition(const char* name) const {
    // Table members may hang under another parent than the play area, so the position goes through
    // world space. A missing member gives the zero point; a member without a parent, or a missing
    // play area, gives the member's own position unconverted.
    engine::Node* node = table ? table->getMember(name) : nullptr;
    engine::Node* area = playArea();
    if (!node) return engine::Vec2::ZERO;
    if (!node->getParent() || !area) return node->getPosition();
    return area->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

engine::Vec2 Poker::slotPosition(int slot) const {
    const std::string name = "holdButton" + std::to_string(slot + 1);
    engine::Vec2 at;
    if (table && table->getMember(name)) {
        at = memberPosition(name.c_str());
    } else {
        // Without hold buttons the slots stand side by side along the bottom of the play area.
        engine::Node* area = playArea();
        const float middle = area ? area->getContentSize().width / 2 : 0;
        at = engine::Vec2(middle + float(slot - 2) * (TCard::width + 4), TCard::height / 2);
    }
    // The point so far is that of the hold button, and the card stands half its height above it.
    // Without buttons this adds up to TCard::height / 2 + TCard::height / 2, one full card height
    // above the bottom of the play area.
    at.y += TCard::height / 2;
    if (table && table->isSmallScreen()) at.y -= TCard::height / 10;
    return at;
}

// The small-screen factors must stay in step with the ratios 0.464 / 0.58 and 0.7 / 0.9 in
// linePosition(), or the cards would shrink without their spacing.
float Poker::lineScale() const {
    const bool small = table && table->isSmallScreen();
    if (lines >= 10) return small ? 0.464f : 0.58f;
    return small ? 0.7f : 0.9f;
}

engine::Vec2 Poker::linePosition(size_t line, int slot) const {
    const bool small = table && table->isSmallScreen();
    const float standard = static_cast<float>(TCard::mStandardWidth);
    const float factor = lineScale();
    const float cardW = TCard::width * factor;
    const float cardH = TCard::height * factor;
    // Distance from one card of a line to the next. With the standard width of 59 it is 0.27 * 59
    // * 1.2 = about 19.1 on 10 lines and floor(22.42) * 1.35 = 29.7 on fewer, before the
    // small-screen factor.
    float spacing;
    if (lines >= 10)
        spacing = 0.27f * standard * 1.2f * (small ? 0.464f / 0.58f : 1.0f);
    else
        spacing = std::floor(0.38f * standard) * 1.35f * (small ? 0.7f / 0.9f : 1.0f);
    const engine::Vec2 first = slotPosition(0);
    const engine::Vec2 last = slotPosition(kSlots - 1);
    const float middle = (first.x + last.x) / 2;
    // The lowest row clears the main hand by kLineGap: half a main card up from the slot, the gap,
    // then half a scaled card. Further rows stack upwards from here.
    const float base = first.y + TCard::height / 2 + kLineGap + cardH / 2;
    size_t row = line, column = 1;
    if (lines >= 10) {
        row = line / 3;
        column = line % 3;
    }
    // Width of one fanned hand, four steps and a whole card, plus the gap to the next hand.
    float pitch = 4 * spacing + cardW + kLineGap;
    engine::Node* area = playArea();
    if (lines >= 10 && area && area->getContentSize().width > 0 && pitch > area->getContentSize().width / 3) {
        // Three hands side by side must fit the play area: the cards of a hand overlap more
        // rather than the hands running into each other and off the screen.
        pitch = area->getContentSize().width / 3;
        // The pitch formula solved for the spacing. With cards 34 wide in an area 300 wide the
        // pitch becomes 100 and the spacing (100 - 4 - 34) / 4 = 15.5. The floor of zero keeps the
        // slots from running backwards when even a single card is too wide.
        spacing = std::max(0.0f, (pitch - kLineGap - cardW) / 4);
    }
    const float x = middle + (float(column) - 1) * pitch + float(slot - 2) * spacing;
    const float y = base + float(row) * (cardH + kLineGap);
    return engine::Vec2(x, y);
}

void Poker::addToPlayArea(TCard* card, int z) {
    engine::Node* area = playArea();
    if (!area || !card) return;
    // A card already in the area just changes its drawing order; one with another parent has to
    // leave it before it can be added.
    if (card->getParent() == area) {
        area->reorderChild(card, z);
        return;
    }
    if (card->getParent()) card->removeFromParent();
    area->addChild(card, z);
}

void Poker::throwCard(TCard* card) {
    if (card) card->setPosition(-TCard::width, -TCard::height);
}

void Poker::ensureHoldLabels() {
    engine::Node* area = playArea();
    // The five labels are created together, so the first one stands for all. Their visibility is
    // the hold state itself, read by isHeld(); there is no separate flag.
    if (!area || holdLabels[0]) return;
    loadPlaySheet();
    for (int slot = 0; slot < kSlots; ++slot) {
        engine::Sprite* label = engine::Sprite::createWithSpriteFrameName("label_hold");
        // Without its picture the label still carries the hold state.
        if (!label) label = engine::Sprite::create();
        label->setVisible(false);
        area->addChild(label, kHoldLabelZ);
        holdLabels[slot] = label;
    }
}

// --- the deal -------------------------------------------------------------------------------

void Poker::dealCard(bool open) {
    // Timers of the previous round compare the serial they captured with this one and do nothing
    // after a new deal, so a late auto-hold or chip cannot touch the new cards.
    ++_dealSerial;
    if (engine::Node* back = table ? table->getMember("resultBack") : nullptr) back->setVisible(false);
    for (engine::Node* node : lineResultNodes) node->setVisible(false);

    // The hand and the pile only point at cards owned by the deck, so clearing them loses nothing,
    // and the shuffle takes in the cards drawn or discarded last round.
    if (!hand.empty()) {
        for (TCard* card : hand) card->setColor(0);
        hand.clear();
        drawPile.clear();
        shuffle();
    }
    // Leaves the hand empty. Opening, holding, auto-hold and evaluation all check for five cards
    // first, so they do nothing until a deal succeeds.
    if (deck.size() < static_cast<size_t>(kSlots)) {
        engine::logTagged("Poker", "dealCard: %zu cards in the deck", deck.size());
        return;
    }

    ensureHoldLabels();
    const bool small = table && table->isSmallScreen();
    // The shift is relative to the current position, so without the flag the panel would sink a
    // little further at every deal.
    if (small && !_resultBackLowered) {
        if (engine::Node* back = table->getMember("resultBack")) {
            back->setPositionY(back->getPositionY() - TCard::height / 10);
            _resultBackLowered = true;
        }
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        TCard* card = deck[static_cast<size_t>(slot)];
        card->setColor(0);
        addToPlayArea(card, kHandZ + slot);
        card->setPosition(slotPosition(slot));
        card->setVisible(true);
        card->touchable = true;
        card->toClose();
        hand.push_back(card);
        if (holdLabels[slot]) {
            const engine::Vec2 at = card->getPosition();
            holdLabels[slot]->setPosition(at.x,
                                          at.y + TCard::height / 2 + holdLabels[slot]->getContentSize().height / 2);
            holdLabels[slot]->setVisible(false);
        }
    }
    // Everything after the first five cards becomes the draw pile in deck order; a deck of 52
    // leaves 47. These cards stay children of the play area but wait off-screen.
    for (size_t i = kSlots; i < deck.size(); ++i) {
        TCard* card = deck[i];
        addToPlayArea(card, kHandZ);
        card->touchable = false;
        throwCard(card);
        drawPile.push_back(card);
    }
    if (lines > 1) linesDealCard();
    if (open) openCard();
}

void Poker::linesDealCard() {
    const size_t extra = static_cast<size_t>(lines - 1);
    // Decks from earlier deals are shuffled again and only the missing ones are built, so in
    // practice the building happens at the first deal. All per-line lists grow together in that
    // loop, which is why one line index fits each of them.
    const size_t existing = std::min(lineDecks.size(), extra);
    const float factor = lineScale();
    for (size_t line = 0; line < existing; ++line) {
        for (TCard* card : lineDecks[line]) {
            // A release still waiting for its exchange belongs to the round that ends here.
            card->stopAllActionsByTag(kReleaseTag);
            card->setColor(0);
        }
        lineDecks[line] = shuffle(lineDecks[line]);
    }
    while (lineDecks.size() < extra) {
        std::vector<TCard*> cards = create1Deck(pokerHand->jokerDeck);
        cards = shuffleList00(cards);
        cards = shuffleList00(cards);
        cards = shuffle(cards);
        for (TCard* card : cards) {
            // Multiplies the scale the card already has, so it must happen once per card, at
            // creation, and not at each deal.
            card->setScale(card->getScaleX() * factor, card->getScaleY() * factor);
            addToPlayArea(card, kLineCardZ);
        }
        lineDecks.push_back(std::move(cards));
        lineHands.emplace_back();
        linePiles.emplace_back();
        lineDealt.emplace_back();
        lineNumberSprites.emplace_back();
        engine::Node* result = engine::Node::create();
        result->setVisible(false);
        if (engine::Node* area = playArea()) area->addChild(result, kLineResultZ);
        lineResultNodes.push_back(result);
    }
    for (size_t line = 0; line < extra; ++line) layoutLine(line);
}

void Poker::layoutLine(size_t line) {
    std::vector<TCard*>& cards = lineDecks[line];
    if (cards.size() < static_cast<size_t>(kSlots)) return;
    lineHands[line].clear();
    linePiles[line].clear();
    for (int slot = 0; slot < kSlots; ++slot) {
        TCard* card = cards[static_cast<size_t>(slot)];
        addToPlayArea(card, kLineCardZ + int(line) * 10 + slot);
        card->setPosition(linePosition(line, slot));
        card->touchable = false;
        card->toClose();
        lineHands[line].push_back(card);
        // Kept as values and not as a pointer, because exchange() moves identities between card
        // objects and a pointer would no longer tell which card was dealt here.
        lineDealt[line][static_cast<size_t>(slot)] = {card->no, card->type};
    }
    for (size_t i = kSlots; i < cards.size(); ++i) {
        throwCard(cards[i]);
        linePiles[line].push_back(cards[i]);
    }
}

// --- opening and auto-hold ------------------------------------------------------------------

void Poker::after(float delay, std::function<void()> fn) {
    // Without a play area there is nothing to run a timer on, so the step runs at once instead of
    // being lost.
    engine::Node* area = playArea();
    if (!area) {
        fn();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    engine::Sequence* wait = engine::Sequence::create({
        engine::DelayTime::create(delay),
        engine::CallFunc::create([alive, fn = std::move(fn)] {
            // The lock fails once the engine is destroyed, and the flag is false while its
            // destructor is running.
            if (auto live = alive.lock(); live && *live) fn();
        }),
    });
    wait->setTag(kTimerTag);
    area->runAction(wait);
}

void Poker::openCard() {
    if (!table || hand.size() < static_cast<size_t>(kSlots)) return;
    const int bet = table->getBet();
    table->updateBet(bet);
    // The stake covers every line: a bet of 3 on 10 lines costs 30 times kCoinValue. Widening to
    // 64 bits comes before the multiplication.
    const int64_t totalBet = int64_t(bet) * PokerMoney::kCoinValue * lines;
    std::weak_ptr<bool> alive = _alive;
    PokerTable* owner = table;
    if (account) {
        account->addCoin(
            [alive, owner](bool ok) {
                if (!ok) engine::logTagged("Poker", "the stake was not taken");
                if (auto live = alive.lock(); live && *live) owner->updateOwnCoin(false);
            },
            -totalBet);
    }
    const float flight =
        table->moveCoinAnime(playArea(), memberPosition("ownCoinParent"), memberPosition("betCoinMark"), false);
    table->receiveCoinAnime(flight, table->getMember("betCoinMark"));
    table->setNeedRegistRanking();
    if (account) {
        account->updateProgressiveJackpot(gameId, totalBet, lines, [alive, owner](bool, int amount) {
            // A jackpot amount is applied only if it is above zero and the player is still at this
            // table when the answer arrives.
            auto live = alive.lock();
            if (live && *live && amount > 0 && owner->isCurrentTable()) owner->applyProgressiveJackpot(amount);
        });
    }
    for (TCard* card : hand) {
        card->setColor(0);
        card->toOpenAnime(kOpenSeconds);
    }
    const unsigned serial = _dealSerial;
    after(kAutoHoldDelay, [this, serial] {
        if (serial == _dealSerial) autoHold();
    });
}

void Poker::autoHold() {
    if (!table || hand.size() < static_cast<size_t>(kSlots)) return;
    std::vector<int> slots;
    const int wildNo = pokerHand->getWildCardNo();
    // The wild count and card indexes read below come from the evaluator as this call leaves it,
    // so no other hand may be evaluated in between.
    const int handId = ::checkPokerHand(*pokerHand, hand).handId;
    if (handId != HAND_NONE) {
        const int wilds = pokerHand->getWildCardCount();
        // Three of a kind from two wild cards, or a pair from one, is made by the wild cards alone.
        const bool wildOnly =
            (handId == HAND_THREE_OF_A_KIND && wilds == 2) || (handId == HAND_HIGH_PAIR && wilds == 1);
        const int* indexes = pokerHand->getHandCardIndexes();
        for (int i = 0; i < pokerHand->getHandCardCount(); ++i) {
            const int slot = indexes[i];
            // Two wild cards with a 5, a 9 and a king make three of a kind, but which plain card
            // counts is arbitrary, so just the two wild cards are held and three cards are drawn.
            if (wildOnly && hand[static_cast<size_t>(slot)]->no != wildNo) continue;
            slots.push_back(slot);
        }
    } else if (wildNo > 0) {
        for (int slot = 0; slot < kSlots; ++slot)
            if (hand[static_cast<size_t>(slot)]->no == wildNo) slots.push_back(slot);
    }
    for (int slot : slots)
        if (!isHeld(slot)) table->changeHold(slot);
}

// --- holds ----------------------------------------------------------------------------------

bool Poker::isHeld(int slot) const {
    if (slot < 0 || slot >= kSlots) return false;
    const engine::Sprite* label = holdLabels[static_cast<size_t>(slot)];
    return label && label->isVisible();
}

bool Poker::isLineSlotBusy(int slot) const {
    if (slot < 0 || slot >= kSlots) return false;
    for (const auto& cards : lineHands)
        if (cards.size() > static_cast<size_t>(slot) &&
            cards[static_cast<size_t>(slot)]->getNumberOfRunningActions() > 0)
            return true;
    return false;
}

bool Poker::isBusy() const {
    for (const TCard* card : hand)
        if (card->getNumberOfRunningActions() > 0) return true;
    for (const auto& cards : lineHands)
        for (const TCard* card : cards)
            if (card->getNumberOfRunningActions() > 0) return true;
    return false;
}

bool Poker::toggleHold(int slot) {
    if (slot < 0 || slot >= kSlots || hand.size() < static_cast<size_t>(kSlots)) return false;
    engine::Sprite* label = holdLabels[static_cast<size_t>(slot)];
    // A release exchanges the line card only after its turn. A hold accepted before that would
    // have its card swapped away by the late exchange, so the whole toggle is refused.
    if (!label || isLineSlotBusy(slot)) return false;
    const bool hold = !label->isVisible();
    label->setVisible(hold);
    if (hold)
        linesHold(slot);
    else
        linesRelease(slot);
    return true;
}

// The held card is looked up in the line's own deck, wherever it lies, and trades identities with
// the card in the slot. If the line has that card in slot 3 and slot 0 is held, slot 0 shows it
// and slot 3 gets what slot 0 had. The deck stays complete, with no card twice.
void Poker::linesHold(int slot) {
    const TCard* held = hand[static_cast<size_t>(slot)];
    for (size_t line = 0; line < lineHands.size(); ++line) {
        if (lineHands[line].size() < static_cast<size_t>(kSlots)) continue;
        TCard* card = lineHands[line][static_cast<size_t>(slot)];
        TCard* same = findCard(lineDecks[line], held->no, held->type, false);
        if (!same) {
            engine::logTagged("Poker", "line %zu has no %d/%d to hold", line, held->no, held->type);
            continue;
        }
        // The line's card takes the held identity; the deck card carries the one it had.
        card->exchange(same);
        card->toOpenAnime(kHoldFlipSeconds);
    }
}

void Poker::linesRelease(int slot) {
    for (size_t line = 0; line < lineHands.size(); ++line) {
        if (lineHands[line].size() < static_cast<size_t>(kSlots)) continue;
        TCard* card = lineHands[line][static_cast<size_t>(slot)];
        card->toCloseAnime(kHoldFlipSeconds);
        // Exchanged once the card has turned, so the dealt card is never seen face up.
        engine::Sequence* back = engine::Sequence::create({
            engine::DelayTime::create(kHoldFlipSeconds),
            engine::CallFunc::create([this, line, slot] { releaseLine(line, slot); }),
        });
        back->setTag(kReleaseTag);
        card->runAction(back);
    }
}

// Example: slot 0 was dealt A and slot 1 B, and the main hand holds X in slot 0 and A in slot 1.
// Releasing slot 0 first leaves X there, since A is held in slot 1. Releasing slot 1 then brings B
// back and frees A, and the loop over the other slots returns A to slot 0.
void Poker::releaseLine(size_t line, int slot) {
    restoreSlot(line, slot);
    // A slot released earlier may have found its dealt card held elsewhere; that hold may be gone.
    for (int other = 0; other < kSlots; ++other) {
        if (other == slot || isHeld(other)) continue;
        // A slot still turning is skipped, because its own delayed exchange will restore it.
        if (lineHands[line][static_cast<size_t>(other)]->getNumberOfRunningActions() == 0) restoreSlot(line, other);
    }
}

void Poker::restoreSlot(size_t line, int slot) {
    TCard* card = lineHands[line][static_cast<size_t>(slot)];
    const CardValue dealt = lineDealt[line][static_cast<size_t>(slot)];
    if (card->no == dealt.no && card->type == dealt.type) return;
    // Holds move identities around the line's deck: the dealt card is looked up by identity.
    TCard* owner = findCard(lineDecks[line], dealt.no, dealt.type, false);
    if (!owner) return;
    for (int other = 0; other < kSlots; ++other) {
        // The dealt card is held in another slot: this slot keeps the released card for now,
        // which no other slot of the line shows.
        if (other != slot && lineHands[line][static_cast<size_t>(other)] == owner && isHeld(other)) return;
    }
    // A swap, not a copy, so the line's deck still contains the same cards.
    card->exchange(owner);
}

// --- draw and evaluation --------------------------------------------------------------------

void Poker::fixDraw() {
    // Slots are filled from left to right: with slots 0 and 2 held, slots 1, 3 and 4 take the
    // first three cards of the pile. An empty pile ends the loop and leaves the remaining slots
    // unchanged.
    for (int slot = 0; slot < kSlots && slot < static_cast<int>(hand.size()); ++slot) {
        if (isHeld(slot)) continue;
        if (drawPile.empty()) {
            engine::logTagged("Poker", "fixDraw: the draw pile is empty");
            break;
        }
        TCard* old = hand[static_cast<size_t>(slot)];
        const engine::Vec2 at = old->getPosition();
        // The old card leaves the hand but remains in `deck`, so the next shuffle has it again.
        throwCard(old);
        old->touchable = false;
        TCard* card = drawPile.front();
        drawPile.erase(drawPile.begin());
        card->setColor(0);
        addToPlayArea(card, kHandZ + slot);
        card->setPosition(at);
        card->touchable = true;
        card->toClose();
        card->toOpenAnime(kOpenSeconds);
        hand[static_cast<size_t>(slot)] = card;
    }
    // Cleared after the replacement loop, which reads the holds from these labels. From here on
    // isHeld() is false for all slots.
    for (engine::Sprite* label : holdLabels)
        if (label) label->setVisible(false);
    // Line cards in held slots were already turned up by the hold, so only those still face down
    // are opened.
    for (const auto& cards : lineHands)
        for (TCard* card : cards)
            if (card->isClose()) card->toOpenAnime(kOpenSeconds);
}

void Poker::greyOutside(const std::vector<TCard*>& cards, const std::vector<TCard*>& made) {
    // Compares card objects, not values, so `made` has to contain pointers from the same line.
    for (TCard* card : cards)
        if (std::find(made.begin(), made.end(), card) == made.end()) card->setColor(kGrey);
}

std::vector<int> Poker::checkPokerHand() {
    loadPlaySheet();
    // Reset first so that no earlier result survives; it is set again only for a paying main hand
    // on a table with extra lines.
    lastMainHand = HAND_NONE;
    std::vector<int> results;
    if (hand.size() < static_cast<size_t>(kSlots)) return results;

    // The free function (TableHand.h), not this member: the line's cards through the evaluator.
    const TableHand mainHand = ::checkPokerHand(*pokerHand, hand);
    const int main = mainHand.handId;
    if (main == HAND_NONE) {
        for (TCard* card : hand) card->setColor(kGrey);
    } else {
        results.push_back(main);
        greyOutside(hand, mainHand.cards);
        if (lines > 1) {
            if (table) table->applyPokerhand(std::string(), main);
            lastMainHand = main;
        }
        cardToBetAnime(hand, true);
    }

    // Chips leave one after another. If the main hand and two extra lines pay, they start at 0,
    // 0.07 and 0.14 seconds; if the main hand pays nothing, the first paying line starts at 0.
    float delay = main == HAND_NONE ? 0.0f : kLineLabelStep;
    for (size_t line = 0; line < lineHands.size(); ++line) {
        std::vector<TCard*>& cards = lineHands[line];
        if (cards.size() < static_cast<size_t>(kSlots)) continue;
        const TableHand lineHand = ::checkPokerHand(*pokerHand, cards);
        const int handId = lineHand.handId;
        if (handId == HAND_NONE) {
            for (TCard* card : cards) card->setColor(kGrey);
            continue;
        }
        for (TCard* card : cards) card->setColor(0);
        // Counted before this line is added and with the main hand included, so the first five
        // paying hands get particles and later ones fly without.
        const bool particle = results.size() < 5;
        results.push_back(handId);
        greyOutside(cards, lineHand.cards);
        showLineResult(line, handId);
        after(delay, [this, line, particle, serial = _dealSerial] {
            if (serial == _dealSerial) cardToBetAnime(lineHands[line], particle);
        });
        delay += kLineLabelStep;
    }
    return results;
}

void Poker::showLineResult(size_t line, int handId) {
    engine::Node* node = lineResultNodes[line];
    // The node is reused from round to round, so the old background and picture must go before new
    // ones are added under the same tags.
    for (int tag : {kBackTag, kPictureTag})
        if (engine::Node* old = node->getChildByTag(tag)) old->removeFromParent();

    const std::vector<TCard*>& cards = lineHands[line];
    const float cardW = TCard::width * lineScale();
    const float left = cards.front()->getPositionX() - cardW / 2;
    const float right = cards.back()->getPositionX() + cardW / 2;
    const float width = right - left;
    node->setPosition((left + right) / 2, cards.front()->getPositionY());

    // Used when the background picture is missing: half the height of a line card.
    float height = TCard::height * lineScale() / 2;
    HandTint tint;
    pokerHand->getPokerHandBackFileName(handId, tint);
    if (engine::Scale9Sprite* back = engine::Scale9Sprite::createWithSpriteFrameName("effect_bg_white_s")) {
        // The background keeps its own height and is stretched to the width of the fanned cards.
        height = back->getOriginalSize().height;
        back->setPreferredSize(engine::Size(width, height));
        back->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        back->setColor(toColor3B(tint));
        node->addChild(back, 0, kBackTag);
    }

    const std::string picture = pokerHand->getPokerHandFileName(handId) + "_s";
    if (engine::Sprite* name = engine::Sprite::createWithSpriteFrameName(picture)) {
        const engine::Size size = name->getContentSize();
        // The picture is shrunk to fit but never enlarged. On a panel of 120 by 40, a picture of
        // 200 by 20 gets min(1, 114 / 200, 16 / 20) = 0.57.
        float scale = 1;
        if (size.width > 0) scale = std::min(scale, 0.95f * width / size.width);
        if (size.height > 0) scale = std::min(scale, 0.4f * height / size.height);
        name->setScale(scale);
        name->setPosition(0, height * 0.15f);
        node->addChild(name, 1, kPictureTag);
    }

    // The amount keeps its digit sprites from round to round; its node scales them as a whole.
    engine::Node* amount = node->getChildByTag(kAmountTag);
    if (!amount) {
        amount = engine::Node::create();
        node->addChild(amount, 2, kAmountTag);
    }
    const int64_t win =
        int64_t(pokerHand->getPokerHandCoin(handId, table ? table->getBet() : 0)) * PokerMoney::kCoinValue;
    std::vector<engine::Sprite*>& digits = lineNumberSprites[line];
    MyHelpers::applyNumberAndInitCenter(amount, engine::Vec2::ZERO, kAmountSprites, digits,
                                        "+$" + PokerMoney::getDollarString(win), kAmountFormat);
    const float digitHeight = digits.empty() || !digits.front() ? 0 : digits.front()->getContentSize().height;
    // The first sprite sets the scale for the whole amount, so that it takes 30% of the panel
    // height: 12 / 48 = 0.25 for a panel of 40 and digits of 48. Without a usable sprite the scale
    // stays 1.
    amount->setScale(digitHeight > 0 ? 0.3f * height / digitHeight : 1.0f);
    amount->setPosition(0, -height / 5 - (lines >= 10 ? height / 20 : 0));
    node->setVisible(true);
}

void Poker::cardToBetAnime(const std::vector<TCard*>& cards, bool particle) {
    // The chip starts at the third card, the middle of the five, so fewer than three cards give no
    // starting point.
    if (!table || cards.size() < 3) return;
    const float flight =
        table->moveCoinAnime(playArea(), cards[2]->getPosition(), memberPosition("betCoinMark"), particle);
    table->receiveCoinAnime(flight, table->getMember("betParent"));
}

void Poker::dealDouble() {
    dealCard(false);
    if (hand.size() < static_cast<size_t>(kSlots)) return;
    for (TCard* card : hand) {
        // The joker takes no part in the duel: it changes places with the first card of the pile.
        if (card->type == SUIT_JOKER && !drawPile.empty()) card->exchange(drawPile.front());
    }
    hand.front()->toOpenAnime(kOpenSeconds);
}

TCard* Poker::findTapCard(const engine::Vec2& point) const {
    for (TCard* card : hand)
        if (card->contains(point)) return card;
    return nullptr;
}
