#include "JackpotContributions.h"

#include <cstdlib>
#include <limits>
#include <map>

namespace vpserver {

JackpotContributions::Result JackpotContributions::add(int gameKey, int64_t amount, int64_t now) {
    Pending mine{gameKey, amount, now, {}, false, {}};
    std::unique_lock<std::mutex> lock(mutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
        if (writing_) {
            mine.wake.wait(lock);
            continue;
        }
        // No write is running: this caller writes everything queued so far, its own entry included.
        writing_ = true;
        std::vector<Pending*> batch;
        batch.swap(queue_);
        lock.unlock();
        write(batch);
        lock.lock();
        for (Pending* p : batch) {
            p->done = true;
            if (p != &mine) p->wake.notify_one();
        }
        writing_ = false;
        // Whoever queued meanwhile is written next, by the first of them.
        if (!queue_.empty()) queue_.front()->wake.notify_one();
    }
    return mine.result;
}

void JackpotContributions::write(const std::vector<Pending*>& batch) {
    // One UPDATE per table in the batch: the pot moves by the batch's sum, and each entry is
    // answered the value it would have seen had the entries run one after another in queue order.
    std::map<int, std::vector<Pending*>> byGame;
    for (Pending* p : batch) byGame[p->gameKey].push_back(p);
    bool committed = db_.withSession([&](DbSession& s) {
        return inTransaction(s, [&] {
            for (auto& [game, entries] : byGame) {
                int64_t sum = 0;
                bool fits = true;
                for (Pending* p : entries) {
                    if (p->amount > std::numeric_limits<int64_t>::max() - sum) fits = false;
                    if (fits) sum += p->amount;
                }
                if (!fits) continue;  // entries stay not ok
                SqlRows rows;
                // The guard keeps the pot in 64 bits.
                if (!s.query("UPDATE jackpots SET value = value + ?, updated_at = ? "
                             "WHERE game_key = ? AND value <= ? RETURNING value",
                             {sum, entries.back()->now, int64_t{game}, std::numeric_limits<int64_t>::max() - sum},
                             &rows)) {
                    return false;
                }
                if (rows.empty() || !rows[0][0]) continue;
                int64_t after = std::strtoll(rows[0][0]->c_str(), nullptr, 10);
                for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
                    (*it)->result = Result{true, after};
                    after -= (*it)->amount;
                }
            }
            return true;
        });
    });
    if (!committed) {
        for (Pending* p : batch) p->result = Result{};
    }
}

}  // namespace vpserver
