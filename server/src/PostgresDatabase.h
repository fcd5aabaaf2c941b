// PostgreSQL backend (libpq): a fixed pool of connections, each with its own prepared
// statements; a session holds one connection for its duration. The production storage.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Database.h"

struct pg_conn;

namespace vpserver {

class PostgresDatabase : public Database {
public:
    // conninfo: a libpq URI or keyword string. Opens poolSize connections up front.
    static std::unique_ptr<PostgresDatabase> open(const std::string& conninfo, int poolSize);
    ~PostgresDatabase() override;

    bool withSession(const std::function<bool(DbSession&)>& work) override;
    std::string backend() const override { return "postgresql"; }

    class Connection;

private:
    PostgresDatabase() = default;

    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> all_;
    std::vector<Connection*> idle_;
};

}  // namespace vpserver
