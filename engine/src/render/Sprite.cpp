// Sprite: geometry of a texture piece inside the node's content box, and its draw.
#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
// Pixels per point. A factor of zero or less is replaced by 1, because the code below divides by
// the result.
float contentScale() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.f;
}

// Shared body of the create functions. If init fails, the sprite is deleted and its destructor
// drops whatever init had already retained. On success autorelease takes over the creation
// reference, so a caller that wants to keep the sprite must retain it or add it to a parent.
template <class Init>
Sprite* makeSprite(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Sprite::~Sprite() {
    if (_frame) _frame->release();
    if (_texture) _texture->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        logTagged("sprite", "sprite image %s does not load", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        logTagged("sprite", "sprite image %s does not load", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

// Shows the whole texture. The overload called here takes points, so the pixel size is divided
// first: with a factor of 2, a 200x100 texture gives a 100x50 rect.
bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        logTagged("sprite", "sprite made with no texture");
        return false;
    }
    const Size pixels = texture->getContentSizeInPixels();
    return initWithTexture(texture, Rect(Vec2::ZERO, pixels / contentScale()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        logTagged("sprite", "sprite made with no texture");
        return false;
    }
    if (!init()) return false;
    // setTexture has to come first: it resets the geometry to the full texture and would undo the
    // rect.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        logTagged("sprite", "sprite made with no frame");
        return false;
    }
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame);
}

// With an unknown name the sprite keeps its present picture.
void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        logTagged("sprite", "setSpriteFrame with no frame");
        return;
    }
    // Retained before anything else because frame may be this sprite's own _frame.
    // applyFrameGeometry releases that one, which could destroy it while its values are still
    // being read.
    frame->retain();
    Texture2D* texture = frame->getTexture();
    // Retain before release, since the old and the new texture may be the same object.
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    applyFrameGeometry(frame->getRectInPixels(), frame->isRotated(), frame->getOffsetInPixels(),
                       frame->getOriginalSizeInPixels());
    if (_frame) _frame->release();
    // Takes over the reference from the top of the method. It must follow applyFrameGeometry,
    // which resets _frame to null.
    _frame = frame;
}

// A sprite set up from a texture or a rect has no frame, so one is built from the stored geometry
// on first request and kept until that geometry changes. Without a texture the result is null.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!_frame && _texture) {
        _frame = SpriteFrame::createWithTexture(_texture, _rectInPixels, _rectRotated, _offsetInPixels,
                                                _originalSizeInPixels);
        _frame->retain();
    }
    return _frame;
}

// Compares texture, rect and rotation only. Frames that differ just in offset or untrimmed size
// count as the same.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && _texture && frame->getTexture() == _texture && frame->getRectInPixels() == _rectInPixels &&
           frame->isRotated() == _rectRotated;
}

void Sprite::setTexture(const std::string& filename) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) {
        setTexture(texture);
    } else {
        logTagged("sprite", "sprite image %s does not load", filename.c_str());
    }
}

// Also resets the geometry to the full, unrotated texture, so an earlier rect, offset or content
// size is lost.
void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        logTagged("sprite", "setTexture with no texture");
        return;
    }
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    const Size pixels = texture->getContentSizeInPixels();
    applyFrameGeometry(Rect(Vec2::ZERO, pixels), false, Vec2::ZERO, pixels);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Takes points and stores pixels. With a factor of 2, a rect at (10, 20) sized 30x40 is stored at
// (20, 40) sized 60x80. The offset becomes zero, so a larger untrimmedSize centres the piece.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    const float s = contentScale();
    applyFrameGeometry(Rect(rect.origin * s, rect.size * s), rotated, Vec2::ZERO, untrimmedSize * s);
}

// The geometry setters all end here. The cached frame describes the old geometry and is dropped.
// originalSizeInPixels is read again after that release, so a caller whose arguments belong to
// that frame must hold its own reference. The content size is overwritten too.
void Sprite::applyFrameGeometry(const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                                const Size& originalSizeInPixels) {
    const float s = contentScale();
    _rectInPixels = rectInPixels;
    _rectRotated = rotated;
    _offsetInPixels = offsetInPixels;
    _originalSizeInPixels = originalSizeInPixels;
    _rect = Rect(rectInPixels.origin / s, rectInPixels.size / s);
    if (_frame) {
        _frame->release();
        _frame = nullptr;
    }
    setContentSize(originalSizeInPixels / s);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture) return;
    const float s = contentScale();
    const Size original = _originalSizeInPixels / s;
    const Size size = _rectInPixels.size / s;
    const Vec2 offset = _offsetInPixels / s;
    // The trimmed picture sits at the centre of the untrimmed box, moved by the offset; a flip
    // mirrors the offset too.
    const float x = (original.width - size.width) / 2 + (_flippedX ? -offset.x : offset.x);
    // Example in points: a 60x40 piece in a 100x100 box with offset (5, -3) starts at x = 20 + 5 =
    // 25 and y = 30 - 3 = 27. Flipped in x, it starts at 20 - 5 = 15.
    const float y = (original.height - size.height) / 2 + (_flippedY ? -offset.y : offset.y);
    // Stretch the picture if the content size was changed by hand.
    const float sx = original.width > 0 ? _contentSize.width / original.width : 1.f;
    // A box with no extent keeps the scale at 1 instead of dividing by zero.
    const float sy = original.height > 0 ? _contentSize.height / original.height : 1.f;
    TexelRegion region;
    region.rect = _rectInPixels;
    region.rotated = _rectRotated;
    region.flippedX = _flippedX;
    region.flippedY = _flippedY;
    const Color3B& c = getDisplayedColor();
    renderer.drawTexturedRect(*_texture, region, nodeToWorld, Rect(x * sx, y * sy, size.width * sx, size.height * sy),
                              Color4B(c.r, c.g, c.b, getDisplayedOpacity()), _blend);
}

}  // namespace engine
