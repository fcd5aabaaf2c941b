// PokerAccount: the two account operations of a deal — taking the stake and feeding the
// progressive jackpot. The table plays against the player's account; tests give their own.
#pragma once

#include <cstdint>
#include <functional>

class PokerAccount {
public:
    using Done = std::function<void(bool ok)>;
    using JackpotDone = std::function<void(bool ok, int amount)>;

    virtual ~PokerAccount() = default;

    // Changes the balance by `delta` cents (a bet is negative); `done` tells whether it did.
    virtual void addCoin(Done done, int64_t delta) = 0;
    // Adds the contribution of a bet of `totalBet` cents on table `gameId`; `done` receives the
    // pot it knows (0 when the table has none or nothing is known yet).
    virtual void updateProgressiveJackpot(int gameId, int64_t totalBet, int lines, JackpotDone done) = 0;

    // The player's account (process-wide, never destroyed).
    static PokerAccount* player();
};
