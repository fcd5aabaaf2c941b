// Decoding with stb_image (PNG and JPEG only: downloaded pictures come from outside), encoding
// with stb_image_write. This file holds the one copy of both implementations in the engine.
#include "engine/Image.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Caps each side of a decoded picture. At the cap, 16384 x 16384 pixels of 4 bytes take 1 GiB,
// which bounds what one file can make the decoder allocate.
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstring>

namespace engine {

// A missing or empty file returns before initWithImageData() runs, so pixels held from earlier
// stay; a failed decode leaves the image empty.
bool Image::initWithImageFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        logTagged("image", "missing image file %s", path.c_str());
        return false;
    }
    const Data bytes = files->getDataFromFile(full);
    if (bytes.empty()) {
        logTagged("image", "empty or unreadable image file %s", full.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        logTagged("image", "cannot decode image file %s", full.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* bytes, size_t size) {
    // Cleared before the checks, so that a failure never leaves old pixels behind under a false
    // result.
    _pixels.clear();
    _width = _height = 0;
    // stb_image takes the length as an int, hence the upper bound before the cast.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) {
        logTagged("image", "no image data");
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; `channels` receives the file's own
    // count and is not used.
    stbi_uc* decoded = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 4);
    if (!decoded) {
        logTagged("image", "image does not decode: %s", stbi_failure_reason());
        return false;
    }
    // Copied into the vector because stb's buffer must go back through stbi_image_free().
    _pixels.assign(decoded, decoded + size_t(w) * size_t(h) * 4);
    stbi_image_free(decoded);
    _width = w;
    _height = h;
    return true;
}

// Takes tightly packed RGBA, so 2x3 pixels need exactly 24 bytes. The check precedes any change:
// on failure the image keeps what it had.
bool Image::initWithRawData(std::vector<uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logTagged("image", "raw pixels do not match %dx%d", width, height);
        return false;
    }
    _pixels = std::move(rgba);
    _width = width;
    _height = height;
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // Also covers an empty image, whose width and height of 0 reject any coordinate before the
    // vector is indexed.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B::TRANSPARENT_BLACK;
    // Rows follow each other without padding: in a picture 10 wide, (3, 2) is pixel 23 and starts
    // at byte 92.
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

namespace {
// stb hands over encoded bytes through this callback, so it appends instead of assigning;
// `context` is the output vector of encodePng().
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

// An empty result means failure or an empty image; a partial encoding is discarded.
std::vector<uint8_t> Image::encodePng(bool withAlpha) const {
    std::vector<uint8_t> out;
    if (isEmpty()) return out;
    if (withAlpha) {
        if (!stbi_write_png_to_func(appendBytes, &out, _width, _height, 4, _pixels.data(), _width * 4)) out.clear();
        return out;
    }
    // Without alpha the colour bytes are copied as they are, not blended against a background, so
    // a transparent pixel shows its stored colour.
    std::vector<uint8_t> rgb(size_t(_width) * size_t(_height) * 3);
    for (size_t i = 0, n = size_t(_width) * size_t(_height); i < n; ++i) std::memcpy(&rgb[i * 3], &_pixels[i * 4], 3);
    if (!stbi_write_png_to_func(appendBytes, &out, _width, _height, 3, rgb.data(), _width * 3)) out.clear();
    return out;
}

bool Image::saveToFile(const std::string& fullPath, bool withAlpha) const {
    if (isEmpty()) {
        logTagged("image", "nothing to save to %s", fullPath.c_str());
        return false;
    }
    const std::vector<uint8_t> png = encodePng(withAlpha);
    if (png.empty()) {
        logTagged("image", "cannot encode PNG for %s", fullPath.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png.data(), png.size(), fullPath);
}

// Reads just the header, without decoding pixels: true does not promise that initWithImageData()
// will succeed.
bool Image::isDecodable(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    return stbi_info_from_memory(bytes, int(size), &w, &h, &channels) != 0;
}

}  // namespace engine
