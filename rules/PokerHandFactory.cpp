// PokerHandFactory: game id to evaluator.
#include "rules/PokerHandFactory.h"

#include "rules/BonusPokerHand.h"
#include "rules/DeucesWildPokerHand.h"
#include "rules/DoubleBonusPokerHand.h"
#include "rules/JacksOrBetterHand.h"
#include "rules/JokerWildPokerHand.h"

// Maps a game id to a newly made evaluator owned by the caller, in two independent steps: the
// switch picks the variant's rules, then linesOf() gives the line count. Ids 4, 7 and 9 thus share
// one class and differ just in lines: 1, 4 and 10.
std::unique_ptr<PokerHand> PokerHandFactory::create(int gameId) {
    std::unique_ptr<PokerHand> hand;
    switch (gameId) {
        case 2: hand = std::make_unique<BonusPokerHand>(); break;
        case 3: hand = std::make_unique<DoubleBonusPokerHand>(); break;
        case 4:
        case 7:
        case 9: hand = std::make_unique<DeucesWildPokerHand>(); break;
        case 5: hand = std::make_unique<JokerWildPokerHand>(); break;
        default: hand = std::make_unique<JacksOrBetterHand>(); break;  // 1, 6, 8 and unknown ids
    }
    hand->lines = linesOf(gameId);
    return hand;
}

int PokerHandFactory::linesOf(int gameId) {
    switch (gameId) {
        case 6:
        case 7: return 4;
        case 8:
        case 9: return 10;
        default: return 1;
    }
}
