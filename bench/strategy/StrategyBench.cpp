// The strategy advisor of every table on two threads: building its tables, the best hold of one
// deal once they are built (a fixed set of random deals, cycled), and the exact best-play return
// of the whole table at five coins, with and without building the tables.
#include "rules/PokerHandFactory.h"
#include "rules/StrategyAdvisor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int kThreads = 2;
constexpr int kBet = 5;

// One advisor per table, built on first use and kept for the runs of the process.
const StrategyAdvisor& advisorOf(int gameId) {
    static std::map<int, std::unique_ptr<StrategyAdvisor>> advisors;
    std::unique_ptr<StrategyAdvisor>& a = advisors[gameId];
    if (!a) a = std::make_unique<StrategyAdvisor>(gameId, kThreads);
    return *a;
}

std::vector<HandValues> randomDeals(int deckSize, int count) {
    std::mt19937 random(12345);
    std::vector<int> deck(deckSize);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<HandValues> deals(count);
    for (HandValues& deal : deals) {
        std::shuffle(deck.begin(), deck.end(), random);
        for (int i = 0; i < kHandSize; ++i) deal[i] = StrategyTables::cardValue(deck[i]);
    }
    return deals;
}

void setLabel(benchmark::State& state, int gameId) { state.SetLabel(PokerHandFactory::create(gameId)->getGameName()); }

void BM_BuildTables(benchmark::State& state) {
    const int gameId = static_cast<int>(state.range(0));
    for (auto _ : state) {
        StrategyAdvisor advisor(gameId, kThreads);
        benchmark::DoNotOptimize(&advisor);
    }
    setLabel(state, gameId);
}

void BM_BestHold(benchmark::State& state) {
    const int gameId = static_cast<int>(state.range(0));
    const StrategyAdvisor& advisor = advisorOf(gameId);
    const std::vector<HandValues> deals = randomDeals(advisor.tables().deckSize(), 4096);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(advisor.bestHold(deals[i], kBet));
        i = (i + 1) % deals.size();
    }
    setLabel(state, gameId);
}

void BM_TableReturn(benchmark::State& state) {
    const int gameId = static_cast<int>(state.range(0));
    const StrategyAdvisor& advisor = advisorOf(gameId);
    for (auto _ : state) benchmark::DoNotOptimize(advisor.tableReturn(kBet).returnRate);
    setLabel(state, gameId);
}

void BM_TableReturnWithTables(benchmark::State& state) {
    const int gameId = static_cast<int>(state.range(0));
    for (auto _ : state) {
        StrategyAdvisor advisor(gameId, kThreads);
        benchmark::DoNotOptimize(advisor.tableReturn(kBet).returnRate);
    }
    setLabel(state, gameId);
}

}  // namespace

BENCHMARK(BM_BuildTables)->DenseRange(1, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BestHold)->DenseRange(1, 9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableReturn)->DenseRange(1, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableReturnWithTables)->DenseRange(1, 9)->Unit(benchmark::kMillisecond)->UseRealTime();
