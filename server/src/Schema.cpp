/*
 * Brings a database up to the newest table layout by running a numbered list of SQL scripts. The
 * schema_migrations table records which numbers have run, and migrate() reads the highest one,
 * applies the next script and repeats until none is left. Script and version row are written in
 * one transaction, so a recorded version means its script was committed.
 */
#include "Schema.h"

#include <ctime>
#include <string>

#include "ServerLog.h"

namespace vpserver {
namespace Schema {
namespace {

// Append only: a deployed database has run every entry up to its recorded version.
const char* const kMigrations[] = {
    // 1: users, their data slots, the shared jackpots, purchase reports and the world ranking.
    "CREATE TABLE users ("
    "  user_id BIGINT PRIMARY KEY,"
    "  nickname TEXT NOT NULL,"
    "  country TEXT NOT NULL,"
    "  created_at BIGINT NOT NULL);"
    "CREATE TABLE user_data ("
    "  user_id BIGINT NOT NULL REFERENCES users (user_id),"
    "  game_key INTEGER NOT NULL,"
    "  game_data TEXT NOT NULL,"
    "  app_version TEXT NOT NULL,"
    "  updated_at BIGINT NOT NULL,"
    "  PRIMARY KEY (user_id, game_key));"
    "CREATE TABLE jackpots ("
    "  game_key INTEGER PRIMARY KEY,"
    "  value BIGINT NOT NULL,"
    "  last_won BIGINT NOT NULL,"
    "  updated_at BIGINT NOT NULL);"
    "CREATE TABLE purchases ("
    "  purchase_id TEXT PRIMARY KEY,"
    "  user_id BIGINT NOT NULL REFERENCES users (user_id),"
    "  product_id TEXT NOT NULL,"
    "  result INTEGER NOT NULL,"
    "  receipt TEXT NOT NULL,"
    "  os TEXT NOT NULL,"
    "  app_version TEXT NOT NULL,"
    "  memo TEXT NOT NULL,"
    "  created_at BIGINT NOT NULL);"
    "CREATE TABLE rankings ("
    "  board INTEGER NOT NULL,"
    "  user_id BIGINT NOT NULL REFERENCES users (user_id),"
    "  score DOUBLE PRECISION NOT NULL,"
    "  updated_at BIGINT NOT NULL,"
    "  PRIMARY KEY (board, user_id));"
    "CREATE INDEX rankings_by_score ON rankings (board, score);",
};

// Derived from the list, so appending a script raises the latest version by itself.
constexpr int kCount = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);

}  // namespace

int latestVersion() { return kCount; }

// On a fresh database the version reads 0, kMigrations[0] runs as version 1, and the next round
// finds 1 and stops. Running it again on an up-to-date database changes no tables.
int migrate(Database& db) {
    int reached = -1;
    bool ok = db.withSession([&](DbSession& s) {
        // Must come first, since the version query below needs the table. IF NOT EXISTS makes it
        // harmless on later starts.
        if (!s.query("CREATE TABLE IF NOT EXISTS schema_migrations ("
                     "  version INTEGER PRIMARY KEY,"
                     "  applied_at BIGINT NOT NULL);",
                     {})) {
            return false;
        }
        for (;;) {
            SqlRows rows;
            // MAX over an empty table is NULL, which COALESCE turns into version 0.
            if (!s.query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {}, &rows)) {
                return false;
            }
            int current = rows.empty() || !rows[0][0] ? 0 : std::stoi(*rows[0][0]);
            // A database already beyond this build's list is accepted as it is, and its own higher
            // version is answered.
            if (current >= kCount) {
                reached = current;
                return true;
            }
            int next = current + 1;
            bool applied = inTransaction(s, [&] {
                // Versions count from 1 and the array from 0. The script is sent without
                // parameters or a rows argument because it holds several statements.
                return s.query(kMigrations[next - 1], {}) &&
                       s.query("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)",
                               {int64_t{next}, static_cast<int64_t>(std::time(nullptr))});
            });
            if (!applied) {
                ServerLog::write("schema: migration " + std::to_string(next) + " failed");
                // Migrations committed in earlier rounds stay, so a later start resumes at the one
                // that failed.
                return false;
            }
            ServerLog::write("schema: applied migration " + std::to_string(next));
        }
    });
    return ok ? reached : -1;
}

}  // namespace Schema
}  // namespace vpserver
