// StrategyAdvisor: holds counted by inclusion-exclusion over the deal's own 32 subsets, and the
// table's return over the deals that differ by more than a change of suits.
#include "rules/StrategyAdvisor.h"

#include "rules/PokerHand.h"
#include "rules/PokerHandFactory.h"
#include "rules/StrategyThreads.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>

namespace {

__extension__ typedef __int128 Wide;

constexpr int kHolds = 32;
constexpr int kBets = 5;

// Cards held by each of the 32 holds.
constexpr int kHeld[32] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4,
                           1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5};
int popcount5(int mask) { return kHeld[mask & 31]; }

// A deal up to a change of suits: its cards ascending and how many deals it stands for.
struct CanonicalDeal {
    int cards[kHandSize];
    int weight;
};

// Rank masks of 13 bits by number of cards, each list descending.
std::vector<int> masksWithBits(int bits) {
    std::vector<int> out;
    for (int m = (1 << 13) - 1; m >= 0; --m) {
        int count = 0;
        for (int r = 0; r < 13; ++r) count += (m >> r) & 1;
        if (count == bits) out.push_back(m);
    }
    return out;
}

// One rank mask per suit, non-increasing, with `cardsLeft` cards in all: every class of deals
// under a permutation of the suits exactly once. The weight is the number of distinct suit
// assignments of the masks: 4! over the factorials of the repeated masks.
void canonicalDeals(int suit, int maxMask, int cardsLeft, int (&masks)[4], bool joker,
                    const std::vector<std::vector<int>>& byBits, std::vector<CanonicalDeal>& out) {
    if (suit == 4) {
        CanonicalDeal deal{};
        int n = 0;
        for (int s = 0; s < 4; ++s)
            for (int r = 0; r < 13; ++r)
                if (masks[s] & (1 << r)) deal.cards[n++] = s * 13 + r;
        if (joker) deal.cards[n++] = StrategyTables::kJokerIndex;
        int weight = 24, run = 1;
        for (int s = 1; s < 4; ++s) {
            run = masks[s] == masks[s - 1] ? run + 1 : 1;
            weight /= run;
        }
        deal.weight = weight;
        out.push_back(deal);
        return;
    }
    // The last suit takes every card still missing.
    for (int bits = suit == 3 ? cardsLeft : 0; bits <= cardsLeft; ++bits) {
        const std::vector<int>& list = byBits[bits];
        for (auto it = std::lower_bound(list.begin(), list.end(), maxMask, std::greater<int>()); it != list.end();
             ++it) {
            const int m = *it;
            masks[suit] = m;
            canonicalDeals(suit + 1, m, cardsLeft - bits, masks, joker, byBits, out);
        }
    }
}

// Every deal of the deck up to a change of suits.
std::vector<CanonicalDeal> allCanonicalDeals(bool jokerDeck) {
    std::vector<std::vector<int>> byBits;
    for (int bits = 0; bits <= kHandSize; ++bits) byBits.push_back(masksWithBits(bits));
    std::vector<CanonicalDeal> deals;
    int masks[4] = {};
    canonicalDeals(0, (1 << 13) - 1, kHandSize, masks, false, byBits, deals);
    if (jokerDeck) canonicalDeals(0, (1 << 13) - 1, kHandSize - 1, masks, true, byBits, deals);
    return deals;
}

}  // namespace

void HoldValue::updateValue() {
    expected = static_cast<double>(mainSum) / static_cast<double>(mainWays);
    if (extraLines > 0) expected += extraLines * (static_cast<double>(lineSum) / static_cast<double>(lineWays));
}

bool HoldValue::betterThan(const HoldValue& other) const {
    // Values apart by far more than rounding decide in floating point; near ties exactly.
    const double a = value(), b = other.value();
    if (std::fabs(a - b) > 1e-9 * std::max(std::fabs(a), std::fabs(b))) return a > b;
    // value = (mainSum * lineWays + extraLines * lineSum * mainWays) / (mainWays * lineWays)
    const Wide num = Wide(mainSum) * lineWays + Wide(extraLines) * lineSum * mainWays;
    const Wide den = Wide(mainWays) * lineWays;
    const Wide otherNum =
        Wide(other.mainSum) * other.lineWays + Wide(other.extraLines) * other.lineSum * other.mainWays;
    const Wide otherDen = Wide(other.mainWays) * other.lineWays;
    const Wide lhs = num * otherDen, rhs = otherNum * den;
    if (lhs != rhs) return lhs > rhs;
    return mask < other.mask;
}

int HoldValue::heldCount() const { return popcount5(mask); }

struct StrategyAdvisor::Accumulator {
    // [held cards][class]: weighted counts of final hands, each over C(left, 5 - held) draws.
    std::vector<int64_t> main[kHandSize + 1];
    std::vector<int64_t> line[kHandSize + 1];

    explicit Accumulator(int classes) {
        for (int k = 0; k <= kHandSize; ++k) {
            main[k].assign(classes, 0);
            line[k].assign(classes, 0);
        }
    }
    void add(const Accumulator& o) {
        for (int k = 0; k <= kHandSize; ++k)
            for (size_t c = 0; c < main[k].size(); ++c) {
                main[k][c] += o.main[k][c];
                line[k][c] += o.line[k][c];
            }
    }
};

StrategyAdvisor::StrategyAdvisor(int gameId, int threads)
    : _gameId(PokerHandFactory::isKnownGameId(gameId) ? gameId : 1),
      _lines(PokerHandFactory::linesOf(_gameId)),
      _threads(threads > 0 ? threads : StrategyThreads::hardwareThreads()),
      _evaluator(PokerHandFactory::create(_gameId)),
      _tables(_gameId, _threads) {
    const int classes = _tables.classCount();
    for (int bet = 1; bet <= kBets; ++bet) {
        std::vector<int>& pay = _classPay[bet - 1];
        pay.resize(classes);
        for (int c = 0; c < classes; ++c) pay[c] = _evaluator->getPokerHandCoin(_tables.handIds()[c], bet);
        for (int k = 0; k < kHandSize; ++k) {
            const int64_t sets = StrategyTables::choose(_tables.deckSize(), k);
            std::vector<int64_t>& sums = _paySums[bet - 1][k];
            sums.resize(static_cast<size_t>(sets));
            for (int64_t r = 0; r < sets; ++r) {
                const int32_t* counts = _tables.countsAt(k, r);
                int64_t s = 0;
                for (int c = 0; c < classes; ++c) s += int64_t(counts[c]) * pay[c];
                sums[r] = s;
            }
        }
    }
}

StrategyAdvisor::~StrategyAdvisor() = default;

namespace {

// Card numbers of five distinct cards of a deck of `deckSize`, ascending, and for each sorted
// position the slot it came from; false when a card is not in the deck or comes twice.
bool sortDeal(const HandValues& cards, int deckSize, int* sorted, int* slotOf) {
    int index[kHandSize];
    for (int i = 0; i < kHandSize; ++i) {
        index[i] = StrategyTables::cardIndex(cards[i]);
        if (index[i] < 0 || index[i] >= deckSize) return false;
        for (int j = 0; j < i; ++j)
            if (index[j] == index[i]) return false;
    }
    // Distinct cards: each one's place is the number of cards below it.
    for (int i = 0; i < kHandSize; ++i) {
        int place = 0;
        for (int j = 0; j < kHandSize; ++j) place += index[j] < index[i];
        sorted[place] = index[i];
        slotOf[place] = i;
    }
    return true;
}

}  // namespace

bool StrategyAdvisor::isValidDeal(const HandValues& cards) const {
    int sorted[kHandSize], slotOf[kHandSize];
    return sortDeal(cards, _tables.deckSize(), sorted, slotOf);
}

int StrategyAdvisor::handId(const HandValues& cards) const {
    int sorted[kHandSize], slotOf[kHandSize];
    if (!sortDeal(cards, _tables.deckSize(), sorted, slotOf)) return HAND_NONE;
    return _tables.handIds()[_tables.handClass(sorted)];
}

int StrategyAdvisor::payout(const HandValues& cards, int bet) const { return payoutOf(handId(cards), bet); }

int StrategyAdvisor::payoutOf(int handId, int bet) const { return _evaluator->getPokerHandCoin(handId, bet); }

void StrategyAdvisor::evaluateSorted(const int* sorted, int bet, Holds& holds) const {
    const std::array<std::vector<int64_t>, kHandSize>& sums = _paySums[bet - 1];
    const int n = _tables.deckSize();
    const int left = n - kHandSize;
    // Coins over all five-card hands above each subset of the deal...
    int64_t above[kHolds];
    for (int s = 0; s < kHolds; ++s) {
        int subset[kHandSize];
        int k = 0;
        for (int i = 0; i < kHandSize; ++i)
            if (s & (1 << i)) subset[k++] = sorted[i];
        above[s] = k == kHandSize ? _classPay[bet - 1][_tables.handClass(sorted)]
                                  : sums[k][static_cast<size_t>(StrategyTables::rank(subset, k))];
    }
    // ...and, by inclusion-exclusion, over those that meet the deal in exactly that subset: the
    // main line's draws of the hold.
    int64_t exact[kHolds];
    std::copy(above, above + kHolds, exact);
    for (int b = 0; b < kHandSize; ++b)
        for (int s = 0; s < kHolds; ++s)
            if (!(s & (1 << b))) exact[s] -= exact[s | (1 << b)];
    for (int s = 0; s < kHolds; ++s) {
        const int k = popcount5(s);
        HoldValue& h = holds[s];
        h.mask = s;
        h.mainSum = exact[s];
        h.mainWays = StrategyTables::choose(left, kHandSize - k);
        h.extraLines = _lines - 1;
        h.lineSum = _lines > 1 ? above[s] : 0;
        h.lineWays = _lines > 1 ? StrategyTables::choose(n - k, kHandSize - k) : 1;
        h.updateValue();
    }
}

StrategyAdvisor::Holds StrategyAdvisor::evaluateHolds(const HandValues& cards, int bet) const {
    Holds holds{};
    for (int s = 0; s < kHolds; ++s) holds[s].mask = s;
    int sorted[kHandSize], slotOf[kHandSize];
    if (bet < 1 || bet > kBets || !sortDeal(cards, _tables.deckSize(), sorted, slotOf)) return holds;
    Holds bySorted{};
    evaluateSorted(sorted, bet, bySorted);
    for (int s = 0; s < kHolds; ++s) {
        int slots = 0;
        for (int i = 0; i < kHandSize; ++i)
            if (s & (1 << i)) slots |= 1 << slotOf[i];
        holds[slots] = bySorted[s];
        holds[slots].mask = slots;
    }
    return holds;
}

std::vector<HoldValue> StrategyAdvisor::rankHolds(const HandValues& cards, int bet) const {
    const Holds holds = evaluateHolds(cards, bet);
    std::vector<HoldValue> ranked(holds.begin(), holds.end());
    std::sort(ranked.begin(), ranked.end(), [](const HoldValue& a, const HoldValue& b) { return a.betterThan(b); });
    return ranked;
}

HoldValue StrategyAdvisor::bestHold(const HandValues& cards, int bet) const {
    const Holds holds = evaluateHolds(cards, bet);
    const HoldValue* best = &holds[0];
    for (const HoldValue& h : holds)
        if (h.betterThan(*best)) best = &h;
    return *best;
}

void StrategyAdvisor::accumulate(const int* sorted, int64_t weight, int bet, Accumulator& acc) const {
    Holds holds;
    evaluateSorted(sorted, bet, holds);
    const HoldValue* best = &holds[0];
    for (const HoldValue& h : holds)
        if (h.betterThan(*best)) best = &h;
    const int hold = best->mask;
    const int k = popcount5(hold);
    const int classes = _tables.classCount();
    int held[kHandSize];
    for (int i = 0, j = 0; i < kHandSize; ++i)
        if (hold & (1 << i)) held[j++] = sorted[i];
    // Final hands of the main line: those above the hold minus those that take back a discard.
    std::vector<int64_t>& main = acc.main[k];
    for (int s = hold; s < kHolds; s = (s + 1) | hold) {
        const int64_t sign = (popcount5(s) - k) % 2 ? -weight : weight;
        if (s == kHolds - 1) {
            main[_tables.handClass(sorted)] += sign;
            continue;
        }
        int subset[kHandSize];
        int m = 0;
        for (int i = 0; i < kHandSize; ++i)
            if (s & (1 << i)) subset[m++] = sorted[i];
        const int32_t* counts = _tables.counts(subset, m);
        for (int c = 0; c < classes; ++c) main[c] += sign * counts[c];
    }
    if (_lines > 1) {
        const int32_t* counts = k == kHandSize ? nullptr : _tables.counts(held, k);
        std::vector<int64_t>& line = acc.line[k];
        if (counts) {
            for (int c = 0; c < classes; ++c) line[c] += weight * counts[c];
        } else {
            line[_tables.handClass(sorted)] += weight;
        }
    }
}

TableReturn StrategyAdvisor::tableReturn(int bet, const Progress& progress) const {
    TableReturn result;
    if (bet < 1 || bet > kBets) return result;
    const std::vector<CanonicalDeal> deals = allCanonicalDeals(hasJoker());

    const int classes = _tables.classCount();
    const int64_t total = static_cast<int64_t>(deals.size());
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> done{0};
    std::vector<Accumulator> partial(_threads, Accumulator(classes));
    constexpr int64_t kChunk = 512;
    StrategyThreads::run(_threads, [&](int worker) {
        Accumulator& acc = partial[worker];
        for (;;) {
            const int64_t begin = next.fetch_add(kChunk);
            if (begin >= total) break;
            const int64_t end = std::min(total, begin + kChunk);
            for (int64_t i = begin; i < end; ++i) accumulate(deals[i].cards, deals[i].weight, bet, acc);
            const int64_t finished = done.fetch_add(end - begin) + (end - begin);
            if (worker == 0 && progress) progress(static_cast<double>(finished) / static_cast<double>(total));
        }
    });
    Accumulator sum(classes);
    for (const Accumulator& a : partial) sum.add(a);
    if (progress) progress(1.0);

    const int n = _tables.deckSize();
    const long double allDeals = static_cast<long double>(StrategyTables::choose(n, kHandSize));
    for (const CanonicalDeal& d : deals) result.deals += d.weight;
    result.distinctDeals = total;
    long double paid = 0;
    for (int c = 0; c < classes; ++c) {
        long double mainP = 0, lineP = 0;
        for (int k = 0; k <= kHandSize; ++k) {
            mainP += sum.main[k][c] / static_cast<long double>(StrategyTables::choose(n - kHandSize, kHandSize - k));
            lineP += sum.line[k][c] / static_cast<long double>(StrategyTables::choose(n - k, kHandSize - k));
        }
        const long double p = (mainP + (_lines - 1) * lineP) / allDeals / _lines;
        result.handProbabilities.emplace_back(_tables.handIds()[c], static_cast<double>(p));
        paid += p * _classPay[bet - 1][c];
    }
    result.returnRate = static_cast<double>(paid / bet);
    return result;
}
