// PokerMoney: amounts as the table writes them.
#include "table/PokerMoney.h"

#include "util/MyHelpers.h"

#include <cstdio>

namespace PokerMoney {

std::string getDollarString(int64_t cents) {
    const bool negative = cents < 0;
    // Computed unsigned so that the most negative amount does not overflow.
    uint64_t amount = negative ? uint64_t(0) - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    if (amount > static_cast<uint64_t>(kMaxDollarCents)) amount = static_cast<uint64_t>(kMaxDollarCents);
    std::string text = MyHelpers::addNumberComma(std::to_string(amount / 100));
    if (amount % 100 != 0) {
        char tail[8];
        std::snprintf(tail, sizeof tail, ".%02u", static_cast<unsigned>(amount % 100));
        text += tail;
    }
    return negative ? "-" + text : text;
}

}  // namespace PokerMoney
