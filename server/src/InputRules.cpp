/*
 * Turns raw request text into checked values, or refuses it without throwing. Numbers are screened
 * character by character before the C parsers see them, because strtoll and strtod alone would
 * also take blanks, "+", hex or "inf". Strings are only judged, not changed, so a caller stores
 * exactly what was sent. The functions share no state.
 */
#include "InputRules.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vpserver {
namespace InputRules {

// The cap of 8 digits keeps the value at or below 99999999, so the multiplication cannot overflow.
// Refusing a leading 0 gives each id a single spelling and rules out id 0.
std::optional<int64_t> userId(const std::string& text) {
    if (text.empty() || text.size() > 8 || text[0] == '0') return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<int64_t> integer(const std::string& text, int64_t lo, int64_t hi) {
    // Counts the characters after an optional "-", so "-" alone has 0 digits and is refused.
    // INT64_MAX has 19 digits; a 19-digit text may still overflow, which strtoll reports through
    // errno.
    size_t digits = text.size() - (!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits == 0 || digits > 19) return std::nullopt;
    size_t first = text.size() - digits;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    if (text[first] == '0' && digits > 1) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return static_cast<int64_t>(v);
}

std::optional<double> number(const std::string& text, double limit) {
    if (text.empty() || text.size() > 40) return std::nullopt;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The character filter lets "1-2" or "-" through; strtod stops early on them, so *end is not
    // the terminator.
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
    return v;
}

bool text(const std::string& value, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < value.size();) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // refused instead of read past.
        if (i + len > value.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(value[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds 6 bits: C3 A9 starts as 0x03 and becomes 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) return false;
        i += len;
        if (++chars > maxChars) return false;
    }
    return true;
}

bool ascii(const std::string& value, size_t maxBytes, bool lineBreaks) {
    if (value.size() > maxBytes) return false;
    for (char c : value) {
        if (lineBreaks && (c == '\t' || c == '\n' || c == '\r')) continue;
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned they fail the second.
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

bool sameKey(const std::string& sent, const std::string& expected) {
    if (expected.empty()) return false;
    // A length difference is recorded up front, so the zeros standing in for missing bytes below
    // can never make a short key match.
    unsigned char diff = sent.size() == expected.size() ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i) {
        unsigned char a = i < sent.size() ? static_cast<unsigned char>(sent[i]) : 0;
        diff |= a ^ static_cast<unsigned char>(expected[i]);
    }
    return diff == 0;
}

}  // namespace InputRules
}  // namespace vpserver
