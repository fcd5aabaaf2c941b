// AtlasFile: test-side reader of a baked sheet: the plist's frames and metadata, and its PNG.
#pragma once

#include <map>
#include <string>

namespace tools_test {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct AtlasFrame {
    PixelRect frame;
    std::string offset;
    bool rotated = true;
    PixelRect sourceColorRect;
    int sourceWidth = 0, sourceHeight = 0;
};

struct AtlasFile {
    std::map<std::string, AtlasFrame> frames;
    int format = 0;
    int width = 0, height = 0;  // metadata "size"
    std::string textureFileName;
    std::string realTextureFileName;

    // Empty `error` on success; otherwise what was wrong with the file.
    static AtlasFile load(const std::string& plistPath, std::string& error);
};

// Reads a whole file; empty when it cannot be read.
std::string readBytes(const std::string& path);

}  // namespace tools_test
