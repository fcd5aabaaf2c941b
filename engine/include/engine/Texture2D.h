// Texture2D: a picture kept as RGBA8 pixels in memory, with its size in pixels and in points.
// Back ends upload it on first draw and again whenever its pixels change (see getVersion).
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // Autoreleased textures; null (and a log line) when the pixels are unusable.
    static Texture2D* createWithImage(const Image& image);
    static Texture2D* createWithPixels(std::vector<uint8_t> rgba, int width, int height);

    Texture2D();
    ~Texture2D() override;

    bool initWithImage(const Image& image);
    // `rgba` holds width * height * 4 bytes, rows top to bottom, straight alpha.
    bool initWithPixels(std::vector<uint8_t> rgba, int width, int height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSizeInPixels() const { return Size(float(_width), float(_height)); }
    // Size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;

    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // Texel (x, y) counted from the top-left; transparent black outside the picture.
    Color4B getPixel(int x, int y) const;

    // A process-unique id, never reused, so back ends can tell a new texture from a freed one
    // that happened to live at the same address.
    uint64_t getUid() const { return _uid; }
    // Grows whenever the pixels are replaced.
    unsigned getVersion() const { return _version; }

    // Smooth (linear) or blocky (nearest) sampling when scaled. Smooth by default.
    void setAntiAliasTexParameters() { _smooth = true; }
    void setAliasTexParameters() { _smooth = false; }
    bool isSmooth() const { return _smooth; }

    // Key under which the texture cache holds it ("" when not cached).
    const std::string& getCacheKey() const { return _cacheKey; }
    void setCacheKey(const std::string& key) { _cacheKey = key; }

private:
    std::vector<uint8_t> _pixels;
    int _width = 0, _height = 0;
    uint64_t _uid;
    unsigned _version = 0;
    bool _smooth = true;
    std::string _cacheKey;
};

}  // namespace engine
