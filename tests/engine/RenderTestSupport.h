// Helpers shared by the rendering tests: pictures and sprite sheets written at test time into a
// scratch directory (no binary fixtures), a fixture that leaves the caches and director clean,
// and pixel reads in the scene's y-up coordinates.
#pragma once

#include "engine/PlatformTestSupport.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace render_test {

using PixelFn = std::function<engine::Color4B(int x, int y)>;  // x, y from the top-left

inline engine::Image makeImage(int width, int height, const PixelFn& fn) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = fn(x, y);
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    engine::Image image;
    image.initWithRawData(std::move(rgba), width, height);
    return image;
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline void writePng(const std::string& path, int width, int height, const PixelFn& fn) {
    ASSERT_TRUE(makeImage(width, height, fn).saveToFile(path)) << path;
}

// A format-2 plist atlas whose frames are given as (name, "{{x,y},{w,h}}", rotated) entries.
struct FrameSpec {
    FrameSpec(std::string name_, std::string rect_, bool rotated_ = false, std::string offset_ = "{0,0}",
              std::string sourceSize_ = "")
        : name(std::move(name_)),
          rect(std::move(rect_)),
          rotated(rotated_),
          offset(std::move(offset_)),
          sourceSize(std::move(sourceSize_)) {}
    std::string name;
    std::string rect;
    bool rotated;
    std::string offset;
    std::string sourceSize;  // "" = the rect's size
};

inline std::string atlasPlist(const std::vector<FrameSpec>& frames, const std::string& textureFile, int format = 2) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (const FrameSpec& f : frames) {
        std::string size = f.sourceSize;
        if (size.empty()) {
            const size_t comma = f.rect.find("},{");
            size = "{" + f.rect.substr(comma + 3, f.rect.size() - comma - 4);
        }
        s += "<key>" + f.name + "</key><dict><key>frame</key><string>" + f.rect + "</string><key>offset</key><string>" +
             f.offset + "</string><key>rotated</key>" + (f.rotated ? "<true/>" : "<false/>") +
             "<key>sourceSize</key><string>" + size + "</string></dict>\n";
    }
    s += "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
         "</integer><key>textureFileName</key><string>" + textureFile + "</string></dict></dict></plist>\n";
    return s;
}

// Fresh caches, director and search path (the scratch directory) for every test.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::SpriteFrameCache::getInstance()->resetMissingFrameCount();
        engine::SpriteFrameCache::getInstance()->setMissingFrameHandler(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::SpriteFrameCache::getInstance()->setMissingFrameHandler(nullptr);
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setSearchPaths({});
    }
    std::string path(const std::string& name) const { return dir.path() + name; }

    platform_test::ScratchDir dir;
};

// Pixel of a rendered frame at (x, y) counted from the bottom-left, as the scene sees it.
inline engine::Color4B pixelUp(const engine::Image& frame, int x, int y) {
    return frame.getPixel(x, frame.getHeight() - 1 - y);
}

inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

inline std::string describe(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

}  // namespace render_test
