// AtomicFile: writes a whole file through a temporary sibling and a rename, so a failed bake never
// leaves a half-written output that a later build would take as up to date.
#pragma once

#include <string>

namespace baker {

class AtomicFile {
public:
    static bool write(const std::string& path, const std::string& bytes, std::string& problem);
};

}  // namespace baker
