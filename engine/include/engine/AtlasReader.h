// AtlasReader: turns the dictionary of an Apple-plist sprite sheet into frame descriptions,
// without touching textures. Reads formats 0 to 3 (the "frames" and "metadata" dicts).
#pragma once

#include "engine/Geometry.h"
#include "engine/Value.h"

#include <string>
#include <vector>

namespace engine {

struct AtlasFrame {
    std::string name;
    Rect rectInPixels;                 // upright size at its place in the texture (origin top-left)
    bool rotated = false;              // stored turned 90 degrees clockwise
    Vec2 offsetInPixels;               // trimmed picture's centre from the untrimmed centre, y up
    Size originalSizeInPixels;         // untrimmed size
    std::vector<std::string> aliases;  // format 3: further names of the same frame
};

struct AtlasDescription {
    int format = 0;
    // Texture file named by the metadata (may be empty: then the sheet's own name with ".png").
    std::string textureFileName;
    std::vector<AtlasFrame> frames;
    // Entries that were skipped, one line each, for the log.
    std::vector<std::string> problems;
};

class AtlasReader {
public:
    // Reads `dict` (a whole parsed plist). False when it holds no "frames" dict or an unknown
    // format; single bad entries are skipped and listed in `problems`.
    static bool read(const ValueMap& dict, AtlasDescription& out);

    // "{x,y}" -> point, "{{x,y},{w,h}}" -> rect. False for anything else (or non-finite numbers).
    static bool parsePoint(const std::string& text, Vec2& out);
    static bool parseSize(const std::string& text, Size& out);
    static bool parseRect(const std::string& text, Rect& out);

    // A texture name from a sheet is taken only when it is a relative path without ".."
    // components (sheets are downloaded, so their names are outside input).
    static bool isSafeRelativeName(const std::string& name);
};

}  // namespace engine
