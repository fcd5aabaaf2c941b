/*
 * Converts the short text values of a recipe into numbers, points, colours and weights, and
 * answers false for text that does not fit. point() and weight() rest on number() for its
 * whole-token and finite checks, while color() decodes hex digits itself. The functions share no
 * mutable state, so they can be called in any order.
 */
#include "RecipeValues.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

namespace baker {

// The empty string is refused first because strtod would consume nothing, leave `end` at the end
// of the text and pass as 0. `out` is written only on success.
bool RecipeValues::number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // "12px" stops at the 'p' and fails the first test; "inf", "nan" and an overflowing "1e999"
    // fail the second.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool RecipeValues::point(const std::string& text, std::pair<double, double>& out) {
    std::vector<std::string> parts = split(text, ',');
    // "5," splits into "5" and "", and number() refuses the empty part; "1,2,3" gives three parts.
    // When only the second part is bad, `out.first` has already been overwritten.
    return parts.size() == 2 && number(parts[0], out.first) && number(parts[1], out.second);
}

bool RecipeValues::color(const std::string& text, Rgba& out) {
    if (text == "white") {
        out = {1, 1, 1, 1};
        return true;
    }
    if (text == "black") {
        out = {0, 0, 0, 1};
        return true;
    }
    if (text.size() < 2 || text[0] != '#') return false;
    std::string hex = text.substr(1);
    // strtol below would silently stop at a bad character, so the digits are checked first.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // Short forms grow step by step, so the order matters: "f80" becomes "ff8800", then "ff8800ff"
    // with full alpha. A length of 4, 5 or 7 fails the size check.
    if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
    if (hex.size() == 6) hex += "ff";
    if (hex.size() != 8) return false;
    // Two hex digits map to 0..1, so "80" is 128 / 255, about 0.502.
    auto channel = [&](int index) { return std::strtol(hex.substr(index * 2, 2).c_str(), nullptr, 16) / 255.0; };
    out = {channel(0), channel(1), channel(2), channel(3)};
    return true;
}

bool RecipeValues::weight(const std::string& text, int& out) {
    static const std::map<std::string, int> kNames = {{"thin", 100},   {"light", 300},    {"normal", 400},
                                                      {"medium", 500}, {"semibold", 600}, {"bold", 700},
                                                      {"heavy", 900}};
    auto found = kNames.find(text);
    if (found != kNames.end()) {
        out = found->second;
        return true;
    }
    double value = 0;
    // The range test comes before the casts, which keeps them within int. "450" and "1e2" pass,
    // "450.5" and "99" do not.
    if (!number(text, value) || value < 100 || value > 1000 || value != static_cast<int>(value)) return false;
    out = static_cast<int>(value);
    return true;
}

// Returns one part more than there are separators and keeps empty ones: "a,,b" gives "a", "" and
// "b", and empty text gives a single empty part.
std::vector<std::string> RecipeValues::split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace baker
