/*
 * Picks the storage backend from the prefix of the connection setting and wraps work in a
 * transaction. The "sqlite:" and "pg:" prefixes are cut off before the rest is passed on, while a
 * PostgreSQL URI goes through whole.
 */
#include "Database.h"

#include "PostgresDatabase.h"
#include "ServerLog.h"
#include "SqliteDatabase.h"

namespace vpserver {

std::unique_ptr<Database> Database::open(const std::string& connection, int poolSize) {
    if (connection.rfind("sqlite:", 0) == 0) {
        return SqliteDatabase::open(connection.substr(7), poolSize);
    }
    if (connection.rfind("postgresql://", 0) == 0 || connection.rfind("postgres://", 0) == 0) {
        return PostgresDatabase::open(connection, poolSize);
    }
    if (connection.rfind("pg:", 0) == 0) return PostgresDatabase::open(connection.substr(3), poolSize);
    ServerLog::write("database: unknown connection kind (use sqlite:, postgresql:// or pg:)");
    return nullptr;
}

bool inTransaction(DbSession& session, const std::function<bool()>& work) {
    if (!session.begin()) return false;
    if (!work()) {
        session.rollback();
        return false;
    }
    // A failed commit is reported like failed work: rolled back and false.
    if (!session.commit()) {
        session.rollback();
        return false;
    }
    return true;
}

}  // namespace vpserver
