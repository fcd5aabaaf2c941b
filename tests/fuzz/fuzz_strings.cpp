// Fuzz target: strings-file text (the localization files on the asset search paths) into the
// parser, with the properties every parse must keep.
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/StringsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const StringsFile::Result result = StringsFile::parse(text);

    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    int previous = 0;
    for (int line : result.brokenLines) {
        // Reported lines are real lines, each once, in order.
        if (line <= previous || size_t(line) > lines) __builtin_trap();
        previous = line;
    }
    for (const auto& [key, value] : result.entries) {
        // No entry without a key, and every escaped line break has been turned into one.
        if (key.empty()) __builtin_trap();
        if (key.find("\\n") != std::string::npos || value.find("\\n") != std::string::npos) __builtin_trap();
    }
    return 0;
}
