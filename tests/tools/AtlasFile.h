// AtlasFile: test-side reader of a baked sheet: the plist's frames and metadata; AtlasTexture: its
// PNG's pixels, cut out frame by frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// The decoded texture as premultiplied 0xAARRGGBB words, row by row.
struct AtlasTexture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;

    // Empty `error` on success.
    static AtlasTexture load(const std::string& pngPath, std::string& error);
    // The pixels of one frame, row by row; empty if the rectangle leaves the texture.
    std::vector<uint32_t> pixels(const PixelRect& rect) const;
};

// Reads a whole file; empty when it cannot be read.
std::string readBytes(const std::string& path);

}  // namespace tools_test
