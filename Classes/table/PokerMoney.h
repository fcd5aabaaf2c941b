// PokerMoney: how the table writes amounts of money. Amounts are cents (hundredths of a chip).
#pragma once

#include <cstdint>
#include <string>

namespace PokerMoney {

// Cents of one coin of a bet.
constexpr int64_t kCoinValue = 100;
// Largest amount written; anything above shows as this.
constexpr int64_t kMaxDollarCents = 9999999999999999LL;

// Whole chips with comma grouping, then ".%02d" when the cents are not 0: 123456 gives
// "1,234.56", 500 gives "5". Amounts above kMaxDollarCents are capped.
std::string getDollarString(int64_t cents);

}  // namespace PokerMoney
