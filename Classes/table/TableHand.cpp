// TableHand: card sprites to card values and back.
#include "table/TableHand.h"

#include "table/TCard.h"

#include "engine/Log.h"

// Converts the first five cards to values, has the evaluator judge them and copies its finding
// into a result of its own; further cards are ignored. Both early returns clear the evaluator, so
// the hand of an earlier call cannot be taken for this one.
TableHand checkPokerHand(PokerHand& evaluator, const std::vector<TCard*>& cards) {
    TableHand result;
    if (cards.size() < static_cast<size_t>(kHandSize)) {
        engine::logTagged("PokerHand", "checkPokerHand: %zu cards, need 5", cards.size());
        evaluator.clearResult();
        return result;
    }
    HandValues values;
    for (int i = 0; i < kHandSize; ++i) {
        if (!cards[i]) {
            engine::logTagged("PokerHand", "checkPokerHand: card %d is null", i);
            evaluator.clearResult();
            return result;
        }
        values[i] = {cards[i]->no, cards[i]->type};
    }
    result.handId = evaluator.checkPokerHand(values);
    const int* slots = evaluator.getHandCardIndexes();
    result.cards.reserve(static_cast<size_t>(evaluator.getHandCardCount()));
    // Slots index the line passed in: slots 0 and 3 give cards[0] and cards[3].
    for (int i = 0; i < evaluator.getHandCardCount(); ++i) result.cards.push_back(cards[slots[i]]);
    return result;
}
