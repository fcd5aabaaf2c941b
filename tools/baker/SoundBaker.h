// SoundBaker: synthesises every sound of a sound recipe into <directory>/<name>.ogg.
#pragma once

#include "BakeError.h"

#include <string>

namespace baker {

class SoundBaker {
public:
    static bool bake(const std::string& recipePath, const std::string& directory, const std::string& soxPath,
                     BakeError& error);
};

}  // namespace baker
