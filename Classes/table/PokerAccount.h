// PokerAccount: the player's account as a table sees it — the stake and the win, the balance,
// the progressive jackpot of the table, coin recovery and the app parameters that steer the
// table. The table plays against the player's account; tests give their own.
#pragma once

#include <cstdint>
#include <functional>

class PokerAccount {
public:
    using Done = std::function<void(bool ok)>;
    using JackpotDone = std::function<void(bool ok, int amount)>;
    using PotDone = std::function<void(bool ok, int64_t pot)>;

    // The app parameters a table reads; amounts in cents, times in seconds.
    struct Parameters {
        int64_t congratsCoin = 0;         // a line payout at or above it is congratulated
        int64_t congratsCoinCollect = 0;  // a collected win at or above it is congratulated
        int64_t promptMovieCoin = 0;      // balance below which the video offer is made
        double promptMovieSec = 0;        // least time between video offers
        double rankingRegistSec = 0;      // least time between ranking registrations
        int64_t rankingMinCoin = 0;       // least balance that is registered
        double jackpotUpdateSec = 60;     // refresh of the jackpot display
        int64_t rakutenGetChip = 200000;  // a win that counts as a reward-programme mission
    };

    virtual ~PokerAccount() = default;

    // Changes the balance by `delta` cents (a bet is negative); `done` tells whether it did.
    virtual void addCoin(Done done, int64_t delta) = 0;
    // Adds the contribution of a bet of `totalBet` cents on table `gameId`; `done` receives the
    // pot it knows (0 when the table has none or nothing is known yet).
    virtual void updateProgressiveJackpot(int gameId, int64_t totalBet, int lines, JackpotDone done) = 0;

    // The balance in cents.
    virtual int64_t getCoin() const = 0;
    // The pot (cents) of table `gameId` as the server knows it.
    virtual void getProgressiveJackpot(int gameId, PotDone done) = 0;
    // Claims the pot of table `gameId`: (true, pot won) or (false, 0).
    virtual void useProgressiveJackpot(int gameId, PotDone done) = 0;
    // Credits the recovery steps that are due.
    virtual void checkCoinRecovery() = 0;
    // Stores the balance at the game server, not waiting for the answer.
    virtual void uploadCoin() = 0;
    // The developer reset of the balance.
    virtual void resetCoin() = 0;
    virtual Parameters getParameters() const = 0;

    // The player's account (process-wide, never destroyed).
    static PokerAccount* player();
};
