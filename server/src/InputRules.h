// Checks applied to every value a client sends before it reaches storage: strict decimal
// numbers, user ids of at most 8 digits, length-capped UTF-8 text without control characters,
// and key comparison that does not leak through timing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vpserver {

namespace InputRules {

// A user id as the server hands them out: 1 to 8 digits, no sign, no leading zero.
std::optional<int64_t> userId(const std::string& text);
// A plain decimal integer ("-" allowed, no blanks, no "+", no leading zeros beyond "0") in
// [lo, hi].
std::optional<int64_t> integer(const std::string& text, int64_t lo, int64_t hi);
// A finite decimal number ("%d" or "%f" form) whose magnitude is at most limit.
std::optional<double> number(const std::string& text, double limit);
// Valid UTF-8 of at most maxChars code points with no control characters.
bool text(const std::string& value, size_t maxChars);
// Printable ASCII of at most maxBytes bytes (versions, receipts, markers); lineBreaks also lets
// tab, CR and LF through (store receipts may be pretty-printed JSON).
bool ascii(const std::string& value, size_t maxBytes, bool lineBreaks = false);
// Compares a sent key with the configured one in time independent of where they differ. An
// empty configured key matches nothing.
bool sameKey(const std::string& sent, const std::string& expected);

}  // namespace InputRules

}  // namespace vpserver
