// PokerHandFactory: the evaluator of a table, chosen by game id, with its line count set.
#pragma once

#include "rules/PokerHand.h"

#include <memory>

class PokerHandFactory {
public:
    // Game ids 1..9 of the game catalogue; any other id gets the table of game id 1.
    static std::unique_ptr<PokerHand> create(int gameId);
    // Lines of the table: 4 for ids 6 and 7, 10 for ids 8 and 9, else 1.
    static int linesOf(int gameId);
    static bool isKnownGameId(int gameId) { return gameId >= 1 && gameId <= 9; }
};
