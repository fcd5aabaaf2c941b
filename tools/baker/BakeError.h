// BakeError: what went wrong while baking, with the recipe file and line it came from.
#pragma once

#include <string>

namespace baker {

struct BakeError {
    std::string file;
    int line = 0;  // 0 when the fault is not tied to a line (a missing file, a failed write)
    std::string message;

    // "file:line: message" (or "file: message"), the form editors and CI logs link from.
    std::string text() const {
        if (file.empty()) return message;
        if (line <= 0) return file + ": " + message;
        return file + ":" + std::to_string(line) + ": " + message;
    }
};

}  // namespace baker
