// StrategyTables: every five-card hand of a table's deck judged once by the table's own
// evaluator, and for every set of up to four cards how many five-card hands containing it end in
// each hand id. The strategy advisor counts the draws of a hold from these tables, so its
// figures come from the same rules that pay the player.
//
// Cards are numbered 0..51 as suit * 13 + (rank - 1) (suits and ranks as CardValue holds them)
// and 52 for the joker. A set of k cards is addressed by its colex rank: the sum over its cards,
// in ascending order, of C(card, position), positions counted from 1.
#pragma once

#include "rules/CardValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace StrategyBinomials {
// kTable[n][k] = C(n, k) for n up to 54 (one past the joker deck) and k up to 6.
using Table = std::array<std::array<int64_t, 7>, 55>;
constexpr Table make() {
    Table t{};
    for (size_t n = 0; n < t.size(); ++n) {
        t[n][0] = 1;
        for (size_t k = 1; k < t[n].size(); ++k) t[n][k] = n == 0 ? 0 : t[n - 1][k - 1] + t[n - 1][k];
    }
    return t;
}
inline constexpr Table kTable = make();
}  // namespace StrategyBinomials

class StrategyTables {
public:
    static constexpr int kJokerIndex = 52;
    static constexpr int kMaxDeck = 53;
    using ChooseTable = StrategyBinomials::Table;
    static constexpr const ChooseTable& kChoose = StrategyBinomials::kTable;
    // Distinct hand ids (-1 and 1..15).
    static constexpr int kHandIdSlots = 17;

    // Judges every hand of the deck of `gameId` with that table's evaluator (PokerHandFactory),
    // on `threads` threads (0: one per hardware thread). Unknown ids take the table of id 1.
    explicit StrategyTables(int gameId, int threads = 0);

    int deckSize() const { return _deckSize; }
    bool hasJoker() const { return _deckSize == kMaxDeck; }

    // The hand ids that some hand of the deck makes, ascending (-1 first when it occurs); the
    // count tables are indexed by position in this list ("hand class").
    const std::vector<int>& handIds() const { return _handIds; }
    int classCount() const { return static_cast<int>(_handIds.size()); }
    // Class of a hand id, or -1 when no hand of the deck makes it.
    int classOf(int handId) const;

    // Class of the five cards `sorted` (ascending card numbers).
    int handClass(const int* sorted) const { return _hands[rank(sorted, 5)]; }
    // For the `k` (0..4) ascending cards `sorted`: per class, how many five-card hands of the
    // deck contain them.
    const int32_t* counts(const int* sorted, int k) const {
        return &_counts[k][static_cast<size_t>(rank(sorted, k)) * _handIds.size()];
    }
    // The same, by colex rank of the set within its size.
    const int32_t* countsAt(int k, int64_t colexRank) const {
        return &_counts[k][static_cast<size_t>(colexRank) * _handIds.size()];
    }
    int handClassAt(int64_t colexRank) const { return _hands[colexRank]; }

    // C(n, k) for 0 <= n <= 53, 0 <= k <= 5 (0 when k > n or out of that range).
    static int64_t choose(int n, int k) { return n < 0 || k < 0 || k > kHandSize || n > kMaxDeck ? 0 : kChoose[n][k]; }
    // Colex rank of `k` ascending card numbers.
    static int64_t rank(const int* sorted, int k) {
        int64_t r = 0;
        for (int i = 0; i < k; ++i) r += kChoose[sorted[i]][i + 1];
        return r;
    }

    // Card number of a card value, or -1 for a card that no deck holds.
    static int cardIndex(const CardValue& card);
    static CardValue cardValue(int index);

private:
    void judgeHands(int gameId, int threads);
    void countSupersets(int threads);

    int _deckSize = 52;
    std::vector<int> _handIds;
    std::vector<uint8_t> _hands;              // class per five-card set
    std::vector<int32_t> _counts[kHandSize];  // level k: C(deck, k) x classCount()
};
