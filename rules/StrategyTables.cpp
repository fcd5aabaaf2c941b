// StrategyTables: the hands judged by the real evaluator, then superset counts level by level.
#include "rules/StrategyTables.h"

#include "rules/PokerHandFactory.h"
#include "rules/StrategyThreads.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Turns a game's hand rules into count tables: for each set of 0 to 4 cards, how many five-card
// hands containing it fall in each hand class. Sets are addressed by colex rank, the sum of
// C(x[i], i + 1) over their ascending cards, so flat arrays need no keys. judgeHands() runs the
// evaluator once per five-card hand; countSupersets() then works down from four cards to none,
// summing each level from the one above.
constexpr const StrategyTables::ChooseTable& kChoose = StrategyTables::kChoose;

// The k-set of colex rank `r` (ascending cards).
void unrank(int64_t r, int k, int* out) {
    // Greedy from the top card: takes the largest x whose binomial still fits. Rank 7 with k = 3
    // gives 4 (7 - 4 = 3), then 3 (3 - 3 = 0), then 0: {0, 3, 4}.
    for (int i = k - 1; i >= 0; --i) {
        int x = i;
        while (kChoose[x + 1][i + 1] <= r) ++x;
        out[i] = x;
        r -= kChoose[x][i + 1];
    }
}

// The colex successor of the k-set `x` (ascending, cards below n).
void nextSet(int* x, int k) {
    // Raises the lowest card that has room and resets those below it: {0, 1, 4} becomes {0, 2, 4}.
    // Needs k > 0, since x[0] is touched regardless.
    int i = 0;
    while (i + 1 < k && x[i] + 1 == x[i + 1]) ++i;
    ++x[i];
    for (int j = 0; j < i; ++j) x[j] = j;
}

}  // namespace

int StrategyTables::cardIndex(const CardValue& card) {
    if (card.no == RANK_JOKER) return card.type == SUIT_JOKER ? kJokerIndex : -1;
    if (card.no < RANK_ACE || card.no > RANK_KING || card.type < SUIT_SPADES || card.type > SUIT_DIAMONDS) return -1;
    return card.type * 13 + card.no - 1;
}

CardValue StrategyTables::cardValue(int index) {
    if (index == kJokerIndex) return {RANK_JOKER, SUIT_JOKER};
    return {index % 13 + 1, index / 13};
}

StrategyTables::StrategyTables(int gameId, int threads) {
    if (threads <= 0) threads = StrategyThreads::hardwareThreads();
    _deckSize = PokerHandFactory::create(gameId)->jokerDeck ? kMaxDeck : 52;
    // Order matters: the counts are sized by the classes and read the hands that judging produces.
    judgeHands(gameId, threads);
    countSupersets(threads);
}

int StrategyTables::classOf(int handId) const {
    const auto it = std::find(_handIds.begin(), _handIds.end(), handId);
    return it == _handIds.end() ? -1 : static_cast<int>(it - _handIds.begin());
}

void StrategyTables::judgeHands(int gameId, int threads) {
    const int n = _deckSize;
    _hands.assign(static_cast<size_t>(choose(n, 5)), 0);
    // Each thread takes every threads-th highest card, with an evaluator of its own (evaluators
    // keep the last hand's cards). The slot holds hand id + 1.
    StrategyThreads::run(threads, [&](int worker) {
        std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(gameId);
        HandValues v;
        // Hands with highest card e number C(e, 4), so striding spreads the costly high cards over
        // the threads. Ranks are distinct, so no two workers write the same element.
        for (int e = 4 + worker; e < n; e += threads) {
            v[4] = cardValue(e);
            for (int d = 3; d < e; ++d) {
                v[3] = cardValue(d);
                for (int c = 2; c < d; ++c) {
                    v[2] = cardValue(c);
                    for (int b = 1; b < c; ++b) {
                        v[1] = cardValue(b);
                        const int64_t base = kChoose[b][2] + kChoose[c][3] + kChoose[d][4] + kChoose[e][5];
                        for (int a = 0; a < b; ++a) {
                            v[0] = cardValue(a);
                            _hands[base + a] = static_cast<uint8_t>(evaluator->checkPokerHand(v) + 1);
                        }
                    }
                }
            }
        }
    });
    // Numbers just the ids that occur, in ascending order, so class 0 is HAND_NONE (slot 0)
    // whenever some hand makes nothing.
    bool seen[kHandIdSlots] = {};
    for (uint8_t h : _hands) seen[h] = true;
    uint8_t toClass[kHandIdSlots] = {};
    for (int slot = 0; slot < kHandIdSlots; ++slot) {
        if (!seen[slot]) continue;
        toClass[slot] = static_cast<uint8_t>(_handIds.size());
        _handIds.push_back(slot - 1);
    }
    for (uint8_t& h : _hands) h = toClass[h];
}

void StrategyTables::countSupersets(int threads) {
    const int n = _deckSize;
    const size_t classes = _handIds.size();
    for (int k = kHandSize - 1; k >= 0; --k) {
        const int64_t sets = choose(n, k);
        std::vector<int32_t>& out = _counts[k];
        out.assign(static_cast<size_t>(sets) * classes, 0);
        // Rounded up so the chunks cover all sets; surplus workers then start past the end and
        // return.
        const int64_t chunk = (sets + threads - 1) / threads;
        // Every five-card hand above a k-set is reached once per card it adds: 5 - k times.
        const int32_t repeats = kHandSize - k;
        StrategyThreads::run(threads, [&](int worker) {
            const int64_t begin = worker * chunk;
            const int64_t end = std::min(sets, begin + chunk);
            if (begin >= end) return;
            int x[kHandSize] = {};
            unrank(begin, k, x);
            for (int64_t r = begin; r < end; ++r) {
                // pre[p]: ranks of the cards below the insertion point; suf[p]: those above it,
                // each moved one position up.
                int64_t pre[kHandSize + 1] = {}, suf[kHandSize + 1] = {};
                for (int i = 0; i < k; ++i) pre[i + 1] = pre[i] + kChoose[x[i]][i + 1];
                for (int i = k - 1; i >= 0; --i) suf[i] = suf[i + 1] + kChoose[x[i]][i + 2];
                int32_t* dst = &out[static_cast<size_t>(r) * classes];
                int p = 0;
                for (int y = 0; y < n; ++y) {
                    if (p < k && x[p] == y) {
                        ++p;
                        continue;
                    }
                    // Rank of the set with y inserted at p. For {3, 10} and y = 5: 3 + C(5, 2) +
                    // C(10, 3) = 3 + 10 + 120 = 133.
                    const int64_t above = pre[p] + kChoose[y][p + 1] + suf[p];
                    if (k == kHandSize - 1) {
                        ++dst[_hands[above]];
                    } else {
                        // Level k + 1 must be complete, already divided by its own repeats, before
                        // this level reads it.
                        const int32_t* src = &_counts[k + 1][static_cast<size_t>(above) * classes];
                        for (size_t c = 0; c < classes; ++c) dst[c] += src[c];
                    }
                }
                if (repeats > 1)
                    for (size_t c = 0; c < classes; ++c) dst[c] /= repeats;
                if (k > 0 && r + 1 < end) nextSet(x, k);
            }
        });
    }
}
