// Texture2D: pixels in memory plus the bookkeeping back ends need to upload them.
#include "engine/Texture2D.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include <atomic>

namespace engine {

namespace {
// Counting starts at 1, so 0 is not given to a texture at the start. The atomic counter keeps ids
// distinct when textures are made on several threads.
uint64_t nextTextureUid() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}
}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int width, int height) {
    auto* texture = new Texture2D();
    if (!texture->initWithPixels(std::move(rgba), width, height)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D::Texture2D() : _uid(nextTextureUid()) {}

Texture2D::~Texture2D() = default;

bool Texture2D::initWithImage(const Image& image) {
    if (image.isEmpty()) {
        logTagged("texture", "cannot make a texture from an empty image");
        return false;
    }
    return initWithPixels(image.getPixels(), image.getWidth(), image.getHeight());
}

// Takes the buffer by value and moves it in. A rejected call leaves the earlier pixels, size and
// version as they were.
bool Texture2D::initWithPixels(std::vector<uint8_t> rgba, int width, int height) {
    // Four bytes per pixel, so 2x3 needs exactly 24. The factors are widened to size_t first,
    // since the product could overflow an int.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        logTagged("texture", "pixels do not match %dx%d", width, height);
        return false;
    }
    _pixels = std::move(rgba);
    _width = width;
    _height = height;
    // Goes up with each accepted set of pixels, so a changed value shows that the contents were
    // replaced.
    ++_version;
    return true;
}

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return getContentSizeInPixels() / (scale > 0 ? scale : 1.f);
}

Color4B Texture2D::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B::TRANSPARENT_BLACK;
    // Rows are stored one after another. At width 10, pixel (3, 2) is number 23 and starts at byte
    // 92.
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
