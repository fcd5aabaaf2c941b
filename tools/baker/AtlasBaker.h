// AtlasBaker: turns one atlas recipe into <sheet>.png and <sheet>.plist for each content scale.
#pragma once

#include "BakeError.h"

#include <string>
#include <vector>

namespace baker {

struct AtlasOutput {
    int scale = 1;          // 1 for "resources", 2 for "resources-hd"
    std::string directory;  // created when missing
};

class AtlasBaker {
public:
    // Frames are packed once in points, so every scale has the same layout multiplied by its
    // scale: the engine divides pixel rects by the content scale factor and gets the 1x sizes.
    static bool bake(const std::string& recipePath, const std::vector<AtlasOutput>& outputs, BakeError& error);
};

}  // namespace baker
