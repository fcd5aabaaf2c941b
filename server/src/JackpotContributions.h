// Group commit for jackpot contributions: concurrent contributions are queued, and whichever
// caller finds no write running takes the whole queue into one transaction, so a burst of N
// contributions costs one commit instead of N. Each caller still gets the pot value right after
// its own addition; a failed transaction fails every contribution in it, and none is applied.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Database.h"

namespace vpserver {

class JackpotContributions {
public:
    explicit JackpotContributions(Database& db) : db_(db) {}

    // Adds amount (>= 0) to the pot of gameKey. ok false on storage failure, on an unknown game or
    // when the pot would overflow; value is the pot after the addition.
    struct Result {
        bool ok = false;
        int64_t value = 0;
    };
    Result add(int gameKey, int64_t amount, int64_t now);

private:
    struct Pending {
        int gameKey;
        int64_t amount;
        int64_t now;
        Result result;
        bool done = false;
        // Each caller is woken on its own: when its batch is written, or when it is first in the
        // queue and the writer has finished (then it writes the next batch).
        std::condition_variable wake;
    };
    void write(const std::vector<Pending*>& batch);

    Database& db_;
    std::mutex mutex_;
    std::vector<Pending*> queue_;
    bool writing_ = false;
};

}  // namespace vpserver
