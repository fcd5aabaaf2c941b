// StrategyThreads: the few lines that split the strategy counts over worker threads. The
// advisor's work runs on the caller's thread plus workers of its own; none outlives the call.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace StrategyThreads {

// Threads of the machine, at least 1.
inline int hardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

// Runs job(worker) for worker 0..count-1, worker 0 on the calling thread, and waits for all.
template <typename Job>
void run(int count, const Job& job) {
    std::vector<std::thread> workers;
    for (int w = 1; w < count; ++w) workers.emplace_back([&job, w] { job(w); });
    job(0);
    for (std::thread& t : workers) t.join();
}

}  // namespace StrategyThreads
