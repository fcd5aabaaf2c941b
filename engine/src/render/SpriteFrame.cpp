// SpriteFrame: a texture piece, with the points/pixels conversions done through the director's
// content scale factor.
#include "engine/SpriteFrame.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
float contentScale() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.f;
}
Rect scaled(const Rect& r, float s) {
    return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}
}  // namespace

// Takes the rect in points. If the texture does not load, the result is null and no frame is made.
SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) return nullptr;
    SpriteFrame* frame = createWithTexture(texture, rect);
    frame->setTextureFilename(textureFile);
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // With a factor of 2, a 30x40 rect in points is kept as 60x80 pixels. The piece counts as
    // untrimmed: no offset, and an original size equal to its own.
    const Rect inPixels = scaled(rect, contentScale());
    return createWithTexture(texture, inPixels, false, Vec2::ZERO, inPixels.size);
}

// Stores the pixel values as given, without checking them against the texture. The frame is
// returned autoreleased but holds its own reference to the texture until it is destroyed.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    auto* frame = new SpriteFrame();
    frame->setTexture(texture);
    frame->_rectInPixels = rectInPixels;
    frame->_rotated = rotated;
    frame->_offsetInPixels = offsetInPixels;
    frame->_originalSizeInPixels = originalSizeInPixels;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

// Setting the same texture again leaves the reference counts alone. Null is accepted and just
// drops the old texture.
void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

Rect SpriteFrame::getRect() const { return scaled(_rectInPixels, 1.f / contentScale()); }
Vec2 SpriteFrame::getOffset() const { return _offsetInPixels / contentScale(); }
Size SpriteFrame::getOriginalSize() const { return _originalSizeInPixels / contentScale(); }

// Offset, original size and file name play no part in the comparison.
bool SpriteFrame::sameAs(const SpriteFrame& other) const {
    return _texture == other._texture && _rectInPixels == other._rectInPixels && _rotated == other._rotated;
}

}  // namespace engine
