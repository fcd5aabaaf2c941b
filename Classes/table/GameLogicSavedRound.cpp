// VideoPoker::GameLogic: the money of a round survives the process. Rounds are never restored
// card by card; the pending win and the stake of an undrawn round are kept in two store keys
// while the application is in the background and credited at the next start if it ended there.
#include "table/VideoPokerGameLogic.h"

#include "table/PokerAccount.h"

#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include <algorithm>

namespace VideoPoker {

void GameLogic::saveOnBackground() {
    MyUserDefault* store = MyUserDefault::getInstance();
    // A draw not yet settled is owed what its cards pay, not its stake.
    const int64_t drawn = isDrawPending() ? drawnPayout() : 0;
    // Likewise a duel whose picked card is on view counts as it falls.
    const int64_t pending = pickedSlot >= 0 ? wonAfterPick() : won;
    store->setLongLongForKey(StoreKeys::PLAY_GOT_CENT, pending + jackpotPending + drawn);
    // Written either way, so that a value of an earlier round never stays behind.
    const bool undrawn = isBettingCoin() && !roundOver && !drawing;
    store->setIntegerForKey(StoreKeys::PLAY_BET_CENT, undrawn ? static_cast<int>(totalBet()) : 0);
}

void GameLogic::clearSavedRound() {
    MyUserDefault* store = MyUserDefault::getInstance();
    store->setLongLongForKey(StoreKeys::PLAY_GOT_CENT, 0);
    store->setIntegerForKey(StoreKeys::PLAY_BET_CENT, 0);
}

int64_t GameLogic::creditSavedRound(PokerAccount* account) {
    MyUserDefault* store = MyUserDefault::getInstance();
    const int64_t got = store->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, 0);
    const int64_t stake = store->getIntegerForKey(StoreKeys::PLAY_BET_CENT, 0);
    if (got <= 0 && stake == 0) return 0;
    // Cleared before the credit, so that it can never be paid twice.
    clearSavedRound();
    // The game only writes amounts of 0 or more; anything else is not money to pay out.
    const int64_t amount = std::max<int64_t>(got, 0) + std::max<int64_t>(stake, 0);
    if (amount <= 0) return 0;
    if (!account) account = PokerAccount::player();
    account->addCoin(nullptr, amount);
    return amount;
}

}  // namespace VideoPoker
