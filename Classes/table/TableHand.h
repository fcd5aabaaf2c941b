// TableHand: the evaluators applied to the table's card sprites. A line of TCard goes through
// the variant's rules on its card values, and the slots of the cards that make the hand come back
// as the cards themselves; the hand tint becomes the engine's colour.
#pragma once

#include "rules/PokerHand.h"

#include "engine/Color.h"

#include <vector>

class TCard;

// The hand a line of cards makes and the cards that make it (in the order the evaluator found
// them; not owning).
struct TableHand {
    int handId = HAND_NONE;
    std::vector<TCard*> cards;
};

// The hand of the five cards of one line (slot order) by `evaluator`. Fewer than five cards (or a
// null card) give HAND_NONE with no cards and a log line, and clear the evaluator's result.
TableHand checkPokerHand(PokerHand& evaluator, const std::vector<TCard*>& cards);

inline engine::Color3B toColor3B(const HandTint& tint) { return engine::Color3B(tint.r, tint.g, tint.b); }
