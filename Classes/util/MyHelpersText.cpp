// MyHelpers: text formatting, logging, nicknames and the application version.
#include "util/MyHelpers.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "engine/RandomHelper.h"

namespace MyHelpers {

namespace {
// Results longer than this are cut; long enough for every message the game builds.
constexpr size_t kFormatBufferSize = 10240;
}  // namespace

std::string formatStringV(const char* format, va_list args) {
    if (format == nullptr) return std::string();
    try {
        std::vector<char> buffer(kFormatBufferSize);
        int written = std::vsnprintf(buffer.data(), buffer.size(), format, args);
        if (written < 0) return std::string();
        size_t length = std::min(static_cast<size_t>(written), buffer.size() - 1);
        return std::string(buffer.data(), length);
    } catch (const std::bad_alloc&) {
        return std::string();
    }
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    return text;
}

std::string addNumberComma(const std::string& text) {
    std::string result = text;
    // Walk from the end: a comma goes in front of every third character while more remain.
    for (size_t left = text.size(); left > 3; left -= 3) result.insert(left - 3, ",");
    return result;
}

void debugLog(const char*, ...) {}

std::string createNickname() { return "user" + std::to_string(engine::RandomHelper::random_int<int>(0, 99999999)); }

}  // namespace MyHelpers
