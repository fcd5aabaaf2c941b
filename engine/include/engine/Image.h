// Image: a decoded picture as RGBA8 pixels (rows top to bottom, straight alpha), read from PNG or
// JPEG bytes or files and written back as PNG.
#pragma once

#include "engine/Color.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A plain value: copy and move as needed.
class Image {
public:
    Image() = default;

    // Decodes a PNG or JPEG file (resolved through FileUtils). False and a log line when the file
    // is missing or does not decode; the image stays empty.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* bytes, size_t size);
    // Takes raw RGBA8 pixels; false when the size does not match width * height * 4.
    bool initWithRawData(std::vector<uint8_t> rgba, int width, int height);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    std::vector<uint8_t> takePixels() {
        _width = _height = 0;
        return std::move(_pixels);
    }
    // Pixel (x, y) from the top-left; transparent black outside.
    Color4B getPixel(int x, int y) const;

    // Writes the image as PNG to a full path (atomically, through FileUtils). With `withAlpha`
    // false the alpha channel is dropped. False and a log line on failure.
    bool saveToFile(const std::string& fullPath, bool withAlpha = true) const;
    // The PNG bytes of the image; empty on failure.
    std::vector<uint8_t> encodePng(bool withAlpha = true) const;

    // True when the bytes look like a picture we can decode (checks the header only).
    static bool isDecodable(const uint8_t* bytes, size_t size);

private:
    std::vector<uint8_t> _pixels;
    int _width = 0, _height = 0;
};

}  // namespace engine
