/*
 * Turns game operations on users, data slots, jackpots, purchases and rankings into parameterised
 * SQL run inside Database sessions. Plain lookups use withReadSession and anything that writes
 * uses withSession; the one exception is adding to a jackpot, which goes through contributions_.
 * Database errors come back as a status, an empty optional or false. prepare() has to succeed
 * first, since it migrates the schema and creates the jackpot rows the other methods expect.
 */
#include "GameStore.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "Schema.h"
#include "ServerLog.h"

namespace vpserver {
namespace {

// SQL NULL gives 0, and so does text that doesn't start with a number, so callers that must tell a
// missing value from zero have to check before converting.
int64_t toInt64(const std::optional<std::string>& text) { return text ? std::strtoll(text->c_str(), nullptr, 10) : 0; }

}  // namespace

GameStore::GameStore(Database& db) : db_(db), contributions_(db), random_(std::random_device{}()) {}

bool GameStore::prepare(const std::vector<int>& jackpotGames) {
    if (Schema::migrate(db_) < 0) return false;
    return db_.withSession([&](DbSession& s) {
        for (int game : jackpotGames) {
            // DO NOTHING keeps the pot of a game that already has a row, so a restart doesn't
            // reset it; only new games start at 0.
            if (!s.query("INSERT INTO jackpots (game_key, value, last_won, updated_at) "
                         "VALUES (?, 0, 0, 0) ON CONFLICT (game_key) DO NOTHING",
                         {int64_t{game}})) {
                return false;
            }
        }
        return true;
    });
}

int64_t GameStore::randomUserId() {
    // Ids are not sequential, so that one id does not tell the next; 8 digits fit the restore
    // screen's entry field.
    std::lock_guard<std::mutex> lock(randomMutex_);
    return std::uniform_int_distribution<int64_t>(10000000, 99999999)(random_);
}

std::string GameStore::randomToken() {
    std::lock_guard<std::mutex> lock(randomMutex_);
    // Two zero-padded groups of 16 hex digits plus the terminating NUL fill exactly 33 bytes.
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(random_()),
                  static_cast<unsigned long long>(random_()));
    return buf;
}

std::optional<int64_t> GameStore::registerUser(const std::string& nickname, const std::string& country, int64_t now) {
    std::optional<int64_t> id;
    bool ok = db_.withSession([&](DbSession& s) {
        // A taken id (rare among 90 million) just draws again.
        for (int attempt = 0; attempt < 32 && !id; ++attempt) {
            int64_t candidate = randomUserId();
            SqlRows rows;
            // The insert is itself the test for a free id, so two registrations drawing the same
            // number can't both get it. RETURNING yields a row only when one was inserted; an
            // empty result means the id was taken and the loop draws again. After 32 taken ids the
            // registration fails.
            if (!s.query("INSERT INTO users (user_id, nickname, country, created_at) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (user_id) DO NOTHING RETURNING user_id",
                         {candidate, nickname, country, now}, &rows)) {
                return false;
            }
            if (!rows.empty()) id = candidate;
        }
        return id.has_value();
    });
    if (!ok) return std::nullopt;
    return id;
}

StoreStatus GameStore::userExists(int64_t userId) {
    SqlRows rows;
    bool ok = db_.withReadSession(
        [&](DbSession& s) { return s.query("SELECT 1 FROM users WHERE user_id = ?", {userId}, &rows); });
    // A failed query stays distinct from an unknown user, so a database outage isn't mistaken for
    // a missing account.
    if (!ok) return StoreStatus::Failed;
    return rows.empty() ? StoreStatus::NotFound : StoreStatus::Ok;
}

StoreStatus GameStore::storeSlot(int64_t userId, int gameKey, const std::string& data, const std::string& appVersion,
                                 int64_t now) {
    bool ok = db_.withSession([&](DbSession& s) {
        // One row per user and game: a later save replaces data, version and time together,
        // whatever the earlier save held.
        return s.query(
            "INSERT INTO user_data (user_id, game_key, game_data, app_version, updated_at) "
            "VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, game_key) DO UPDATE SET "
            "game_data = excluded.game_data, app_version = excluded.app_version, "
            "updated_at = excluded.updated_at",
            {userId, int64_t{gameKey}, data, appVersion, now});
    });
    return ok ? StoreStatus::Ok : StoreStatus::Failed;
}

SlotValue GameStore::loadSlot(int64_t userId, int gameKey) {
    SlotValue result;
    SqlRows rows;
    bool ok = db_.withReadSession([&](DbSession& s) {
        return s.query("SELECT game_data FROM user_data WHERE user_id = ? AND game_key = ?", {userId, int64_t{gameKey}},
                       &rows);
    });
    if (!ok) return result;
    // A row whose data is NULL counts as no save, while an empty string is a valid save and
    // returns Ok.
    if (rows.empty() || !rows[0][0]) {
        result.status = StoreStatus::NotFound;
        return result;
    }
    result.status = StoreStatus::Ok;
    result.data = *rows[0][0];
    return result;
}

JackpotValue GameStore::jackpot(int gameKey) {
    JackpotValue result;
    SqlRows rows;
    bool ok = db_.withReadSession([&](DbSession& s) {
        return s.query("SELECT value FROM jackpots WHERE game_key = ?", {int64_t{gameKey}}, &rows);
    });
    if (!ok) return result;
    result.status = rows.empty() ? StoreStatus::NotFound : StoreStatus::Ok;
    if (!rows.empty()) result.value = toInt64(rows[0][0]);
    return result;
}

JackpotValue GameStore::contribute(int gameKey, int64_t amount, int64_t now) {
    JackpotValue result;
    // A negative amount would shrink the pot, so it is refused before reaching contributions_;
    // zero passes.
    if (amount < 0) return result;
    JackpotContributions::Result added = contributions_.add(gameKey, amount, now);
    if (!added.ok) return result;
    result.status = StoreStatus::Ok;
    result.value = added.value;
    return result;
}

JackpotValue GameStore::claim(int gameKey, int64_t now) {
    JackpotValue result;
    SqlRows rows;
    // SET expressions read the row as it was before the update, so last_won takes the old pot;
    // a second claim queued behind the first sees the emptied pot and wins 0.
    bool ok = db_.withSession([&](DbSession& s) {
        // RETURNING reads the row after the update, so last_won is the amount just won. With a pot
        // of 5000 the first claim returns 5000; a second one straight after returns 0 with status
        // Ok and leaves last_won at 0. NotFound means the game has no jackpot row.
        return s.query(
            "UPDATE jackpots SET last_won = value, value = 0, updated_at = ? "
            "WHERE game_key = ? RETURNING last_won",
            {now, int64_t{gameKey}}, &rows);
    });
    if (!ok) return result;
    result.status = rows.empty() ? StoreStatus::NotFound : StoreStatus::Ok;
    if (!rows.empty()) result.value = toInt64(rows[0][0]);
    return result;
}

StoreStatus GameStore::recordPurchase(const PurchaseReport& r, int64_t now) {
    // The insert has no conflict clause, so a clashing id ends as Failed and never overwrites an
    // earlier report.
    std::string id = randomToken();
    bool ok = db_.withSession([&](DbSession& s) {
        return s.query(
            "INSERT INTO purchases (purchase_id, user_id, product_id, result, receipt, os, "
            "app_version, memo, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, r.userId, r.productId, int64_t{r.result}, r.receipt, r.os, r.appVersion, r.memo, now});
    });
    return ok ? StoreStatus::Ok : StoreStatus::Failed;
}

RankingPlace GameStore::registerScore(int board, int64_t userId, double score, bool keepBest, int64_t now) {
    RankingPlace result;
    bool ok = db_.withSession([&](DbSession& s) {
        SqlRows stored;
        // With keepBest, a stored 90 survives a new 70; without it the 70 replaces it. updated_at
        // moves in both cases. RETURNING gives the score that was kept, and the place is worked
        // out from that, not from the submitted score.
        if (!s.query("INSERT INTO rankings (board, user_id, score, updated_at) VALUES (?, ?, ?, ?) "
                     "ON CONFLICT (board, user_id) DO UPDATE SET "
                     "score = CASE WHEN ? = 1 AND rankings.score > excluded.score "
                     "THEN rankings.score ELSE excluded.score END, "
                     "updated_at = excluded.updated_at RETURNING score",
                     {int64_t{board}, userId, score, now, int64_t{keepBest ? 1 : 0}}, &stored) ||
            stored.empty() || !stored[0][0]) {
            return false;
        }
        result.score = std::strtod(stored[0][0]->c_str(), nullptr);
        SqlRows above, total;
        if (!s.query("SELECT COUNT(*) FROM rankings WHERE board = ? AND score > ?", {int64_t{board}, result.score},
                     &above) ||
            !s.query("SELECT COUNT(*) FROM rankings WHERE board = ?", {int64_t{board}}, &total)) {
            return false;
        }
        // Only strictly higher scores count, so ties share a place: 90, 80, 80, 70 rank 1, 2, 2,
        // 4. The total includes this player's own row.
        result.place = toInt64(above[0][0]) + 1;
        result.count = toInt64(total[0][0]);
        return true;
    });
    // The score may already be filled in when a count query fails, so callers must go by status.
    if (ok) result.status = StoreStatus::Ok;
    return result;
}

UserProfile GameStore::profile(int64_t userId) {
    UserProfile result;
    SqlRows rows;
    bool ok = db_.withReadSession([&](DbSession& s) {
        return s.query("SELECT nickname, country, created_at FROM users WHERE user_id = ?", {userId}, &rows);
    });
    if (!ok) return result;
    if (rows.empty()) {
        result.status = StoreStatus::NotFound;
        return result;
    }
    result.status = StoreStatus::Ok;
    // NULL columns become an empty string, or 0 for the creation time, and the profile is still
    // Ok.
    result.nickname = rows[0][0].value_or("");
    result.country = rows[0][1].value_or("");
    result.createdAt = toInt64(rows[0][2]);
    return result;
}

bool GameStore::healthy() {
    SqlRows rows;
    // Reads no table, so it tests only that a session can be had and a query answered.
    return db_.withReadSession([&](DbSession& s) { return s.query("SELECT 1", {}, &rows); }) && !rows.empty();
}

}  // namespace vpserver
