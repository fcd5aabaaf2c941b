// SQLite backend: one writing connection in WAL mode (synchronous=NORMAL), serialised by a mutex,
// and a pool of reading connections that WAL lets run beside it, each connection with a cache of
// prepared statements. Checkpoints (the only step that waits for the disk) run on a connection of
// their own in a background thread, so no request stalls behind an fsync. The default storage
// of the server.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vpserver {

class SqliteDatabase : public Database {
public:
    // Opens (creating when needed) the file at path with readers reading connections; ":memory:"
    // gives a private in-memory database, whose reads go through the writing connection.
    static std::unique_ptr<SqliteDatabase> open(const std::string& path, int readers);
    ~SqliteDatabase() override;

    bool withSession(const std::function<bool(DbSession&)>& work) override;
    bool withReadSession(const std::function<bool(DbSession&)>& work) override;
    std::string backend() const override { return "sqlite"; }

    class Connection;

private:
    SqliteDatabase();
    void startCheckpoints(sqlite3* checkpointDb);

    std::mutex writerMutex_;
    std::unique_ptr<Connection> writer_;

    std::mutex readersMutex_;
    std::condition_variable readerFree_;
    std::vector<std::unique_ptr<Connection>> readers_;
    std::vector<Connection*> idleReaders_;

    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
};

}  // namespace vpserver
