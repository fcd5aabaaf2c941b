// Scale9Sprite: the nine pieces and how far each one stretches.
#include "engine/Scale9Sprite.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Draws a sprite frame as a three by three grid, so that the corners keep their size while the
// edges and centre stretch to the content size. The create methods run one of the init variants,
// and those given a picture end in setSpriteFrame, which stores the frame, its natural size and
// the cap insets. draw then reads these to cut the source and lay out the pieces. Sizes and insets
// are kept in points and multiplied by the content scale to reach texels; a scale of zero or less
// counts as 1.
float contentScale() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.f;
}

// A failed init is deleted directly and yields nullptr. autorelease comes only after success, so
// the sprite never has two owners trying to free it.
template <class Init>
Scale9Sprite* makeScale9(Init init) {
    auto* sprite = new Scale9Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return makeScale9([](Scale9Sprite* s) { return s->init(); });
}
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return makeScale9([&](Scale9Sprite* s) { return s->initWithFile(file, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return makeScale9([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return makeScale9([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(frameName, capInsets); });
}

Scale9Sprite::Scale9Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Scale9Sprite::~Scale9Sprite() {
    // Balances the retain taken in setSpriteFrame.
    if (_frame) _frame->release();
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logTagged("sprite", "nine-slice image %s does not load", file.c_str());
        return false;
    }
    const float s = contentScale();
    // Frame rectangles are given in points here: an image 128 pixels wide at content scale 2 gets
    // a rectangle 64 points wide.
    return initWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels() / s)), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        logTagged("sprite", "nine-slice sprite made with no frame");
        return false;
    }
    // Node setup has to come first, because setSpriteFrame may already set the content size.
    if (!init()) return false;
    setSpriteFrame(frame, capInsets);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        logTagged("sprite", "nine-slice setSpriteFrame with no frame");
        return;
    }
    // Retain before release: if the same frame is set again and this sprite holds its last
    // reference, releasing first would destroy it.
    frame->retain();
    if (_frame) _frame->release();
    _frame = frame;
    // Must be set before setCapInsets, which clamps against it and derives the default thirds from
    // it.
    _originalSize = frame->getRectInPixels().size / contentScale();
    setCapInsets(capInsets);
    if (!_preferredSizeSet) {
        // Calls the Node version on purpose. The override would mark the size as chosen by the
        // user, and later frames would no longer bring their natural size.
        Node::setContentSize(_originalSize);
    }
}

// Keeps the current insets, clamped again to the new picture. When the cache returns no frame the
// sprite stays as it was.
void Scale9Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName))
        setSpriteFrame(frame, _capInsets);
}

Texture2D* Scale9Sprite::getTexture() const { return _frame ? _frame->getTexture() : nullptr; }

Rect Scale9Sprite::defaultInsets() const {
    return Rect(_originalSize.width / 3, _originalSize.height / 3, _originalSize.width / 3, _originalSize.height / 3);
}

// The rectangle describes the stretching centre, in points from the picture's top-left, not the
// caps themselves. Rect::ZERO asks for thirds: a 90 by 60 picture gets (30, 20, 30, 20).
void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const Rect r = capInsets == Rect::ZERO ? defaultInsets() : capInsets;
    // Keep the centre inside the picture.
    const float x0 = std::clamp(r.getMinX(), 0.f, _originalSize.width);
    const float y0 = std::clamp(r.getMinY(), 0.f, _originalSize.height);
    // The lower bound is x0, so the centre never gets a negative width. In a picture 30 wide, x =
    // 10 with width 50 ends at 30 and leaves a width of 20.
    const float x1 = std::clamp(r.getMaxX(), x0, _originalSize.width);
    const float y1 = std::clamp(r.getMaxY(), y0, _originalSize.height);
    _capInsets = Rect(x0, y0, x1 - x0, y1 - y0);
}

void Scale9Sprite::setInsetLeft(float inset) {
    setCapInsets(
        Rect(inset, _capInsets.origin.y, _originalSize.width - inset - getInsetRight(), _capInsets.size.height));
}
void Scale9Sprite::setInsetTop(float inset) {
    setCapInsets(
        Rect(_capInsets.origin.x, inset, _capInsets.size.width, _originalSize.height - inset - getInsetBottom()));
}
// Moves only the right edge of the centre and leaves the left cap alone. In a picture 90 wide with
// a left cap of 30, an inset of 20 gives a centre 90 - 30 - 20 = 40 wide.
void Scale9Sprite::setInsetRight(float inset) {
    setCapInsets(Rect(_capInsets.origin.x, _capInsets.origin.y, _originalSize.width - _capInsets.origin.x - inset,
                      _capInsets.size.height));
}
void Scale9Sprite::setInsetBottom(float inset) {
    setCapInsets(Rect(_capInsets.origin.x, _capInsets.origin.y, _capInsets.size.width,
                      _originalSize.height - _capInsets.origin.y - inset));
}

void Scale9Sprite::setContentSize(const Size& size) {
    // From here on, changing the frame no longer changes the size.
    _preferredSizeSet = true;
    Node::setContentSize(size);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_frame || !_frame->getTexture()) return;
    Texture2D& texture = *_frame->getTexture();
    const Color3B& c = getDisplayedColor();
    const Color4B tint(c.r, c.g, c.b, getDisplayedOpacity());
    TexelRegion whole;
    whole.rect = _frame->getRectInPixels();
    whole.rotated = _frame->isRotated();
    // Without slicing, the whole frame is stretched over the content size as one quad.
    if (!_scale9Enabled) {
        renderer.drawTexturedRect(texture, whole, nodeToWorld, Rect(Vec2::ZERO, _contentSize), tint);
        return;
    }
    const float s = contentScale();
    const Size& o = _originalSize;
    const float left = _capInsets.getMinX(), right = o.width - _capInsets.getMaxX();
    const float top = _capInsets.getMinY(), bottom = o.height - _capInsets.getMaxY();
    // Caps that do not fit the preferred size shrink in proportion.
    const float fitX =
        left + right > _contentSize.width && left + right > 0 ? _contentSize.width / (left + right) : 1.f;
    const float fitY =
        top + bottom > _contentSize.height && top + bottom > 0 ? _contentSize.height / (top + bottom) : 1.f;
    // Source columns/rows in texels (top-down), cut on whole texels so that no piece starts or
    // ends inside one; destination in node points (bottom-up).
    const Size texels = whole.rect.size;
    // The clamp keeps a rounded cut within the picture. For example, 10.3 points at scale 2 are
    // 20.6 texels and cut at 21.
    auto cut = [s](float points, float limit) { return std::clamp(std::round(points * s), 0.f, limit); };
    const float srcX[4] = {0, cut(left, texels.width), cut(o.width - right, texels.width), texels.width};
    const float srcY[4] = {0, cut(top, texels.height), cut(o.height - bottom, texels.height), texels.height};
    // With caps of 30 and 30 on a width of 40, fitX is 2/3 and the edges are 0, 20, 20, 40: the
    // caps meet and the centre column vanishes.
    const float dstX[4] = {0, left * fitX, _contentSize.width - right * fitX, _contentSize.width};
    // Runs from the top edge down to 0, so that row 0 is the top in both source and destination.
    // That is why dh subtracts the next entry and the rectangle starts at dstY[row + 1].
    const float dstY[4] = {_contentSize.height, _contentSize.height - top * fitY, bottom * fitY, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            const float dw = dstX[col + 1] - dstX[col], dh = dstY[row] - dstY[row + 1];
            // Caps of zero size and a squeezed-out centre give empty pieces, which are not sent to
            // the renderer.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
            // The cuts are in upright texels; subRegion maps them to storage, so frames stored
            // turned need no special case here.
            const TexelRegion piece = whole.subRegion(Rect(srcX[col], srcY[row], sw, sh));
            renderer.drawTexturedRect(texture, piece, nodeToWorld, Rect(dstX[col], dstY[row + 1], dw, dh), tint);
        }
    }
}

}  // namespace engine
