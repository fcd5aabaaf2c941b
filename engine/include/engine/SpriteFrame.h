// SpriteFrame: a named piece of a texture (usually one entry of an atlas): the rectangle in
// texels, whether the atlas stored it turned, and how it sits in its untrimmed picture.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <string>

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Autoreleased frames. Rects are in points for the point forms, in pixels for *InPixels.
    // The file form loads the texture through the texture cache; null if it does not load.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // `rectInPixels` is the picture's upright size at its place in the texture; `offsetInPixels`
    // moves the trimmed picture from the centre of its untrimmed `originalSizeInPixels` (y up).
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                          const Vec2& offsetInPixels, const Size& originalSizeInPixels);

    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);

    const Rect& getRectInPixels() const { return _rectInPixels; }
    Rect getRect() const;  // in points
    bool isRotated() const { return _rotated; }
    const Vec2& getOffsetInPixels() const { return _offsetInPixels; }
    Vec2 getOffset() const;
    const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }
    Size getOriginalSize() const;

    // The file the texture came from (for dumps and logs).
    const std::string& getTextureFilename() const { return _textureFilename; }
    void setTextureFilename(const std::string& name) { _textureFilename = name; }

    // Same texture, same rect, same rotation.
    bool sameAs(const SpriteFrame& other) const;

private:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;  // retained
    Rect _rectInPixels;
    bool _rotated = false;
    Vec2 _offsetInPixels;
    Size _originalSizeInPixels;
    std::string _textureFilename;
};

}  // namespace engine
