#include "SqliteDatabase.h"

#include <sqlite3.h>

#include "ServerLog.h"

namespace vpserver {

// One connection and its prepared statements.
class SqliteDatabase::Connection : public DbSession {
public:
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection() override {
        for (auto& entry : statements_) sqlite3_finalize(entry.second);
        sqlite3_close(db_);
    }

    bool query(const std::string& sql, const std::vector<SqlParam>& params, SqlRows* rows) override;
    bool begin() override { return query("BEGIN IMMEDIATE", {}, nullptr); }
    bool commit() override { return query("COMMIT", {}, nullptr); }
    void rollback() override {
        if (!sqlite3_get_autocommit(db_)) query("ROLLBACK", {}, nullptr);
    }

private:
    sqlite3_stmt* prepared(const std::string& sql);

    sqlite3* db_;
    std::map<std::string, sqlite3_stmt*> statements_;
};

namespace {

// Opens the file with the settings every connection shares; null (logged) on failure.
sqlite3* openConnection(const std::string& path, bool create) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        ServerLog::write("sqlite: cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "no memory"));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return db;
}

bool configure(sqlite3* db, const char* pragmas) {
    char* err = nullptr;
    if (sqlite3_exec(db, pragmas, nullptr, nullptr, &err) != SQLITE_OK) {
        ServerLog::write(std::string("sqlite: cannot configure: ") + (err ? err : ""));
        sqlite3_free(err);
        return false;
    }
    return true;
}

}  // namespace

SqliteDatabase::SqliteDatabase() = default;

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, int readers) {
    sqlite3* db = openConnection(path, true);
    if (!db) return nullptr;
    // WAL lets readers (the pool below, backups, the operator's shell) run beside the writer;
    // NORMAL syncs at checkpoints, not at every commit: a power loss may drop the last commits but
    // never corrupts the file.
    // wal_autocheckpoint=0: the background thread checkpoints instead of the committing request.
    if (!configure(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;"
                   "PRAGMA wal_autocheckpoint=0;")) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> result(new SqliteDatabase());
    result->writer_ = std::make_unique<Connection>(db);
    if (path == ":memory:" || path.empty()) {
        // A private database exists on its one connection only: no readers, no checkpoints.
        configure(db, "PRAGMA wal_autocheckpoint=1000;");
        return result;
    }
    for (int i = 0; i < readers; ++i) {
        sqlite3* reader = openConnection(path, false);
        if (!reader || !configure(reader, "PRAGMA query_only=1;")) {
            sqlite3_close(reader);
            return nullptr;
        }
        result->readers_.push_back(std::make_unique<Connection>(reader));
        result->idleReaders_.push_back(result->readers_.back().get());
    }
    sqlite3* checkpointDb = openConnection(path, false);
    if (!checkpointDb) return nullptr;
    // A connection sees the WAL only once it has read the file; until then a checkpoint is a no-op.
    sqlite3_exec(checkpointDb, "PRAGMA journal_mode;", nullptr, nullptr, nullptr);
    result->startCheckpoints(checkpointDb);
    return result;
}

void SqliteDatabase::startCheckpoints(sqlite3* checkpointDb) {
    checkpointDb_ = checkpointDb;
    checkpointer_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(stopMutex_);
        while (!stopping_) {
            stopSignal_.wait_for(lock, std::chrono::milliseconds(500));
            if (stopping_) break;
            lock.unlock();
            // PASSIVE copies what it can without waiting for, or blocking, the writer. Under steady
            // writes it never catches up completely, so the log would grow without end: past
            // kRestartFrames a RESTART makes the writer start the log over (a short pause of writes).
            constexpr int kRestartFrames = 32768;  // 128 MiB of 4 KiB pages
            int logFrames = 0, copied = 0;
            sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
            if (logFrames > kRestartFrames) {
                sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            }
            lock.lock();
        }
    });
}

SqliteDatabase::~SqliteDatabase() {
    if (checkpointer_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(stopMutex_);
            stopping_ = true;
        }
        stopSignal_.notify_all();
        checkpointer_.join();
    }
    sqlite3_close(checkpointDb_);
    readers_.clear();
    writer_.reset();  // last, so that the log is checkpointed and removed by the final close
}

bool SqliteDatabase::withSession(const std::function<bool(DbSession&)>& work) {
    std::lock_guard<std::mutex> lock(writerMutex_);
    return work(*writer_);
}

bool SqliteDatabase::withReadSession(const std::function<bool(DbSession&)>& work) {
    if (readers_.empty()) return withSession(work);
    Connection* reader = nullptr;
    {
        std::unique_lock<std::mutex> lock(readersMutex_);
        readerFree_.wait(lock, [this] { return !idleReaders_.empty(); });
        reader = idleReaders_.back();
        idleReaders_.pop_back();
    }
    bool ok = work(*reader);
    reader->rollback();  // a session never leaves a transaction open for the next user
    {
        std::lock_guard<std::mutex> lock(readersMutex_);
        idleReaders_.push_back(reader);
    }
    readerFree_.notify_one();
    return ok;
}

sqlite3_stmt* SqliteDatabase::Connection::prepared(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        ServerLog::write(std::string("sqlite: cannot prepare: ") + sqlite3_errmsg(db_));
        return nullptr;
    }
    statements_[sql] = stmt;
    return stmt;
}

bool SqliteDatabase::Connection::query(const std::string& sql, const std::vector<SqlParam>& params, SqlRows* rows) {
    // Schema scripts hold several statements: run them unprepared, without parameters.
    if (params.empty() && !rows && sql.find(';') != std::string::npos) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            ServerLog::write(std::string("sqlite: ") + (err ? err : "error"));
            sqlite3_free(err);
            return false;
        }
        return true;
    }
    sqlite3_stmt* stmt = prepared(sql);
    if (!stmt) return false;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        const SqlParam& p = params[i];
        if (auto v = std::get_if<int64_t>(&p)) {
            sqlite3_bind_int64(stmt, index, *v);
        } else if (auto d = std::get_if<double>(&p)) {
            sqlite3_bind_double(stmt, index, *d);
        } else {
            const std::string& s = std::get<std::string>(p);
            sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows) continue;
        SqlRow row;
        int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
            } else {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                             static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
            }
        }
        rows->push_back(std::move(row));
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok) ServerLog::write(std::string("sqlite: ") + sqlite3_errmsg(db_));
    sqlite3_reset(stmt);
    return ok;
}

}  // namespace vpserver
