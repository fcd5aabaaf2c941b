/*
 * Runs the server's SQL over a fixed pool of libpq connections. withSession() lends one connection
 * to a callback, rolls back what the callback left open and puts the connection back. On the
 * connection, query() reconnects if needed, picks plain or prepared execution and copies the
 * result into rows. Pool state is guarded by the mutex, while a borrowed connection is used by one
 * thread at a time without a lock.
 */
#include "PostgresDatabase.h"

#include <cstdio>

#include <libpq-fe.h>

#include "ServerLog.h"

namespace vpserver {
namespace {

// Our statements are written with "?" placeholders; PostgreSQL numbers them ($1, $2, ...).
// None of our SQL has a "?" inside a literal.
std::string numberPlaceholders(const std::string& sql) {
    // Numbers the placeholders from left to right: "a = ? AND b = ?" becomes "a = $1 AND b = $2",
    // matching the order of the parameter vector.
    std::string out;
    int n = 0;
    for (char c : sql) {
        if (c == '?') {
            out += "$" + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

// Parameters travel as text. 17 significant digits bring a double back to the same value, whereas
// std::to_string would keep only six decimals.
std::string paramText(const SqlParam& p) {
    if (auto v = std::get_if<int64_t>(&p)) return std::to_string(*v);
    if (auto d = std::get_if<double>(&p)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", *d);
        return buf;
    }
    return std::get<std::string>(p);
}

}  // namespace

// Owns its PGconn and closes it on destruction. It has no lock of its own and relies on the pool
// to lend it to one session at a time.
class PostgresDatabase::Connection : public DbSession {
public:
    explicit Connection(PGconn* conn) : conn_(conn) {}
    ~Connection() override { PQfinish(conn_); }

    bool query(const std::string& sql, const std::vector<SqlParam>& params, SqlRows* rows) override {
        // This is the state libpq last saw. A connection that drops during a statement fails that
        // statement, and the next call reconnects here.
        if (PQstatus(conn_) != CONNECTION_OK) {
            PQreset(conn_);
            // Prepared statements live in the server session, so after a reset the old names no
            // longer exist and must be prepared again.
            statements_.clear();
            if (PQstatus(conn_) != CONNECTION_OK) {
                ServerLog::write(std::string("postgresql: connection lost: ") + PQerrorMessage(conn_));
                return false;
            }
        }
        PGresult* res = nullptr;
        // A prepared statement may hold only one command, so scripts of several, such as the
        // migrations, go through PQexec. That path takes no parameters and returns no rows, hence
        // the three conditions.
        if (params.empty() && !rows && sql.find(';') != std::string::npos) {
            res = PQexec(conn_, sql.c_str());
        } else {
            const std::string* name = prepared(sql);
            if (!name) return false;
            std::vector<std::string> texts;
            texts.reserve(params.size());
            for (const SqlParam& p : params) texts.push_back(paramText(p));
            // These pointers refer into texts, which must be complete before they are taken and
            // must outlive the execute call.
            std::vector<const char*> values;
            for (const std::string& t : texts) values.push_back(t.c_str());
            res = PQexecPrepared(conn_, name->c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr,
                                 0);
        }
        ExecStatusType status = PQresultStatus(res);
        bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (!ok) {
            ServerLog::write(std::string("postgresql: ") + PQresultErrorMessage(res));
        } else if (rows) {
            int nrows = PQntuples(res), ncols = PQnfields(res);
            for (int r = 0; r < nrows; ++r) {
                SqlRow row;
                for (int c = 0; c < ncols; ++c) {
                    if (PQgetisnull(res, r, c)) {
                        row.emplace_back(std::nullopt);
                    } else {
                        row.emplace_back(
                            std::string(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c))));
                    }
                }
                // Rows are appended; whatever the caller's vector already held stays in front.
                rows->push_back(std::move(row));
            }
        }
        PQclear(res);
        return ok;
    }

    bool begin() override { return query("BEGIN", {}, nullptr); }
    bool commit() override { return query("COMMIT", {}, nullptr); }
    void rollback() override {
        // A broken connection reports an unknown state rather than idle, so it also gets here, and
        // query() then tries to reconnect it.
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) query("ROLLBACK", {}, nullptr);
    }

private:
    // Prepares a statement on first use and answers its name, or nullptr on failure. The cache is
    // keyed by the full SQL text and shrinks only on a reconnect, so varying values belong in
    // parameters, not in the text.
    const std::string* prepared(const std::string& sql) {
        auto it = statements_.find(sql);
        if (it != statements_.end()) return &it->second;
        // Entries are only added or cleared all together, so size + 1 is an unused name.
        std::string name = "s" + std::to_string(statements_.size() + 1);
        // No parameter types are given; the server infers them from the statement.
        PGresult* res = PQprepare(conn_, name.c_str(), numberPlaceholders(sql).c_str(), 0, nullptr);
        bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok) ServerLog::write(std::string("postgresql: cannot prepare: ") + PQresultErrorMessage(res));
        PQclear(res);
        if (!ok) return nullptr;
        return &(statements_[sql] = name);
    }

    PGconn* conn_;
    std::map<std::string, std::string> statements_;
};

// All or nothing: if one connection fails, nullptr is returned and those already opened are closed
// with db. poolSize must be at least 1, or withSession() would wait forever.
std::unique_ptr<PostgresDatabase> PostgresDatabase::open(const std::string& conninfo, int poolSize) {
    std::unique_ptr<PostgresDatabase> db(new PostgresDatabase());
    for (int i = 0; i < poolSize; ++i) {
        PGconn* conn = PQconnectdb(conninfo.c_str());
        if (PQstatus(conn) != CONNECTION_OK) {
            // The message names host and database, never the password.
            ServerLog::write(std::string("postgresql: cannot connect: ") + PQerrorMessage(conn));
            // A failed PGconn still has to be released, and no Connection owns this one yet.
            PQfinish(conn);
            return nullptr;
        }
        // Notices (e.g. "relation already exists, skipping") are not worth a log line each.
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
        db->all_.push_back(std::make_unique<Connection>(conn));
        // all_ owns the connections; idle_ only points at those not lent out.
        db->idle_.push_back(db->all_.back().get());
    }
    return db;
}

// Defined here because destroying all_ needs the complete Connection type, which the header only
// declares.
PostgresDatabase::~PostgresDatabase() = default;

// Blocks without a time limit until a connection is idle. The callback must not call withSession()
// again: it would hold one connection while waiting for another, which with a pool of one never
// comes.
bool PostgresDatabase::withSession(const std::function<bool(DbSession&)>& work) {
    Connection* conn = nullptr;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        available_.wait(lock, [this] { return !idle_.empty(); });
        conn = idle_.back();
        idle_.pop_back();
    }
    // Runs outside the lock, so up to poolSize sessions proceed in parallel.
    bool ok = work(*conn);
    conn->rollback();  // a session never leaves a transaction open for the next user
    {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(conn);
    }
    available_.notify_one();
    return ok;
}

}  // namespace vpserver
