// GameUser: the shared progressive jackpots — every deal's contribution gathered and uploaded in
// batches, the pot fetched at most once per freshness period, the claim of a royal flush.
#include "account/GameUser.h"

#include "account/Games.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include "engine/Json.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// The pot is kept in 64 bits, but JackpotCallback is handed an int. A pot of 3000000000 is
// reported as 2147483647 instead of wrapping to a negative number.
int clampToInt(int64_t value) { return int(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, value))); }

// An answer without "ret" reads as -1 and so counts as failed. The null test must stand before the
// lookup.
bool done200(int status, const engine::Json* tree) {
    return status == 200 && tree != nullptr && MyHelpers::Json_getInt(tree, "ret", -1) == 0;
}

// The pot's value of an answer: list[0].gamePJackpot.value; 0 when any level is missing.
int64_t potValue(const engine::Json* tree) {
    const engine::Json* list = tree ? tree->get("list") : nullptr;
    const engine::Json* first = list ? list->at(0) : nullptr;
    const engine::Json* pot = first ? first->get("gamePJackpot") : nullptr;
    if (!pot) return 0;
    // atoll's reading, but text beyond 64 bits saturates instead of being undefined.
    return std::strtoll(MyHelpers::Json_getString(pot, "value", "0").c_str(), nullptr, 10);
}

}  // namespace

void GameUser::getProgressiveJackpot(int gameId, JackpotValueCallback done) {
    PJackpotItem& item = _jackpots[gameId];
    const double now = MyHelpers::getCurrentTime();
    const bool jackpot = hasProgressiveJackpot(gameId);
    // While a request is running or the value is fresh, the held value is returned at once: with a
    // period of 60 seconds, a fetch 45 seconds ago still serves.
    if (item.fetching || now - item.lastFetch < _jackpotUpdateSec) {
        if (done) done(true, jackpot ? item.value : 0);
        return;
    }
    if (jackpot) {
        item.fetching = true;
        const Form form = {{"appli_id", Constant::WAPI::APPLI_ID.str()},
                           {"game_key", std::to_string(gameId)},
                           {"access_key", Constant::WAPI::ACCESS_KEY.str()}};
        postTree(Constant::WAPI::WAPI_GET_P_JACKPOT, form, [gameId, now, done](int status, engine::Json* tree) {
            // Looked up again by id, since the reference above belongs to a call that has
            // returned.
            PJackpotItem& item = GameUser::getInstance()->_jackpots[gameId];
            item.fetching = false;
            // Counts from the moment the request was sent, and is set after a failure too, so a
            // server that does not answer is not asked again before the period is over.
            item.lastFetch = now;
            if (done200(status, tree)) {
                item.value = potValue(tree);
                if (done) done(true, item.value);
            } else if (done) {
                // A failure still hands out the last known pot.
                done(false, item.value);
            }
        });
    } else if (done) {
        done(true, 0);
    }
    uploadCoin([](bool) {});
}

void GameUser::updateProgressiveJackpot(int gameId, int64_t totalBet, int /*lines*/, JackpotCallback done) {
    if (!hasProgressiveJackpot(gameId)) {
        if (done) done(true, 0);
        return;
    }
    PJackpotItem& item = _jackpots[gameId];
    // The percentage is in percent: a bet of 1000 at 0.5 adds 5.
    item.pending += float(double(totalBet) * _jackpotPercentage * 0.01);
    // Answers at once with the known pot. If a batch is sent, done is called a second time when
    // the server replies, so callers must cope with both.
    if (done) done(true, clampToInt(item.value));
    // A batch needs nine times the minimum: with 100, pending must reach 900. While an upload is
    // running, further bets only gather.
    if (item.pending / 9 < _jackpotUploadMinCoin || item.uploading) return;
    // Whole cents only; the fraction stays pending for the next batch.
    const double whole = std::floor(double(item.pending));
    // Written as a negated test so that NaN is refused too.
    if (!(whole >= 1)) return;
    // The cap lies below 2^53, where a double still holds whole numbers exactly, so the conversion
    // cannot overflow.
    const int64_t sent = int64_t(std::min(whole, 9.0e15));
    item.uploading = true;
    const Form form = {{"appli_id", Constant::WAPI::APPLI_ID.str()},
                       {"game_key", std::to_string(gameId)},
                       {"access_key", Constant::WAPI::ACCESS_KEY.str()},
                       {"add_value", std::to_string(static_cast<long long>(sent))}};
    postTree(Constant::WAPI::WAPI_UPDATE_P_JACKPOT, form, [gameId, sent, done](int status, engine::Json* tree) {
        PJackpotItem& item = GameUser::getInstance()->_jackpots[gameId];
        item.uploading = false;
        // pending is left as it is on failure, so the amount goes out with a later batch.
        if (!done200(status, tree)) {
            if (done) done(true, 0);
            return;
        }
        // Subtracts what was sent instead of clearing, because bets may have come in meanwhile:
        // 950.4 sends 950, 30 more arrive, and 30.4 remains.
        item.pending = float(double(item.pending) - double(sent));
        item.value = potValue(tree);
        // The answer carries the new pot, so it counts as a fetch and starts a new freshness
        // period.
        item.lastFetch = MyHelpers::getCurrentTime();
        if (done) done(true, clampToInt(item.value));
    });
}

void GameUser::useProgressiveJackpot(int gameId, JackpotValueCallback done) {
    if (!hasProgressiveJackpot(gameId)) {
        if (done) done(true, 0);
        return;
    }
    const Form form = {{"appli_id", Constant::WAPI::APPLI_ID.str()},
                       {"game_key", std::to_string(gameId)},
                       {"access_key", Constant::WAPI::ACCESS_KEY.str()},
                       {"use", "1"}};
    postTree(Constant::WAPI::WAPI_UPDATE_P_JACKPOT, form, [gameId, done](int status, engine::Json* tree) {
        if (!done200(status, tree)) {
            if (done) done(false, 0);
            return;
        }
        GameUser* user = GameUser::getInstance();
        const int64_t won = potValue(tree);
        PJackpotItem& item = user->_jackpots[gameId];
        // The held pot is emptied only after the server has confirmed the claim; on failure it
        // stays as it was.
        item.value = 0;
        // The next getProgressiveJackpot fetches the pot afresh.
        item.lastFetch = MyHelpers::getCurrentTime() - user->_jackpotUpdateSec - 1;
        if (done) done(true, won);
    });
}

// The gate for fetching, contributing and claiming alike: a game not listed here has a pot of 0
// and sends no jackpot requests.
bool GameUser::hasProgressiveJackpot(int gameId) {
    switch (gameId) {
        case Games::JACKS_OR_BETTER:
        case Games::BONUS_POKER:
        case Games::DEUCES_WILD:
        case Games::JOKER_WILD:
        case Games::FOUR_LINE_DEUCES_WILD:
        case Games::TEN_LINE_JACKS_OR_BETTER: return true;
        default: return false;
    }
}

void GameUser::saveOnToBackground() {
    for (const auto& [gameId, item] : _jackpots) {
        // Only the contributions not yet uploaded are saved, as they exist nowhere else; the pot
        // itself can be fetched again.
        MyUserDefault::getInstance()->setFloatForKey(StoreKeys::JACKPOT_SAVE(gameId), item.pending);
    }
}
