// Every five-card hand of a 52-card deck (and the 53-card joker deck) through the real
// checkPokerHand of each variant, on card values; reports hands per second.
#include "rules/PokerHandFactory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_CheckPokerHand(benchmark::State& state) {
    const int gameId = static_cast<int>(state.range(0));
    const bool jokerDeck = state.range(1) != 0;
    std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(gameId);
    std::vector<CardValue> deck;
    for (int type = 0; type < 4; ++type)
        for (int no = 1; no <= 13; ++no) deck.push_back({no, type});
    if (jokerDeck) deck.push_back({RANK_JOKER, SUIT_JOKER});
    const int n = static_cast<int>(deck.size());
    HandValues hand;
    long long hands = 0;
    for (auto _ : state) {
        int sum = 0;
        for (int a = 0; a < n; ++a) {
            hand[0] = deck[a];
            for (int b = a + 1; b < n; ++b) {
                hand[1] = deck[b];
                for (int c = b + 1; c < n; ++c) {
                    hand[2] = deck[c];
                    for (int d = c + 1; d < n; ++d) {
                        hand[3] = deck[d];
                        for (int e = d + 1; e < n; ++e) {
                            hand[4] = deck[e];
                            sum += evaluator->checkPokerHand(hand);
                            ++hands;
                        }
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
    state.SetLabel(evaluator->getGameName());
}

// Game ids 1..5: Jacks or Better, Bonus, Double Bonus, Deuces Wild, Joker Wild (52 cards), then
// Joker Wild on its own 53-card deck.
BENCHMARK(BM_CheckPokerHand)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({5, 0})
    ->Args({5, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
