// TableSession: what the tables of one process share, beyond any one table's life: whether the
// balance is due for the world ranking, the hands already reported as achievements, and the last
// winning hand (for sharing). The play screens hand their controller the application's; a test
// gives its own.
#pragma once

#include <cstdint>
#include <set>
#include <string>

struct TableSession {
    // Set whenever coins were bet or won: the balance is due for the world ranking.
    bool rankingDue = false;
    // Hand ids already reported as achievements.
    std::set<int> reportedHands;
    // The best payout (cents) and short hand name of the last winning round.
    int64_t lastWinCoin = 0;
    std::string lastWinHandName;
};
