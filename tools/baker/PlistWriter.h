// PlistWriter: writes a sprite-sheet atlas as an XML property list, format 2 (untrimmed, unrotated).
#pragma once

#include <map>
#include <string>

namespace baker {

struct PlistFrame {
    int x = 0, y = 0, width = 0, height = 0;  // pixels in the texture
};

class PlistWriter {
public:
    // Frames come out sorted by name, so the same sheet always gives the same bytes.
    static std::string write(const std::string& textureFileName, int textureWidth, int textureHeight,
                             const std::map<std::string, PlistFrame>& frames);
};

}  // namespace baker
