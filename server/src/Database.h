// The storage seam: a database is reached through sessions that run parameterised statements.
// SQL text is fixed in the code and uses "?" placeholders; every outside value is bound as a
// parameter, never spliced into the text. SQLite and PostgreSQL implement it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vpserver {

using SqlParam = std::variant<int64_t, double, std::string>;
// One result row; a NULL column reads as nullopt. Numbers come back as their decimal text.
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

class DbSession {
public:
    virtual ~DbSession() = default;
    // Runs one statement; rows (when not null) receive its result rows. False on any error, which
    // is logged without the parameter values.
    virtual bool query(const std::string& sql, const std::vector<SqlParam>& params, SqlRows* rows = nullptr) = 0;
    // A transaction that takes the write lock at once (so that read-then-write cannot interleave).
    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
};

class Database {
public:
    virtual ~Database() = default;
    // Runs work with a session of its own for its whole duration (one connection, not shared with
    // other threads meanwhile). Answers what work answers, or false when no session could be had.
    virtual bool withSession(const std::function<bool(DbSession&)>& work) = 0;
    // The same for work that only reads. A backend may run it on a connection of its own beside
    // the writing sessions; it sees every write committed before it started.
    virtual bool withReadSession(const std::function<bool(DbSession&)>& work) { return withSession(work); }
    // "sqlite" or "postgresql".
    virtual std::string backend() const = 0;

    // Opens the database named by a connection setting: "sqlite:PATH" (":memory:" for a private
    // in-memory one), "postgresql://..." or "postgres://..." (a libpq URI) or "pg:KEY=VALUE ..."
    // (a libpq keyword string). poolSize: PostgreSQL connections, SQLite reading connections.
    // Null, with a log line, when it cannot be opened.
    static std::unique_ptr<Database> open(const std::string& connection, int poolSize);
};

// Runs work inside a transaction of its own on one session: commits when work answers true,
// rolls back otherwise.
bool inTransaction(DbSession& session, const std::function<bool()>& work);

}  // namespace vpserver
