// Sprite: a node that shows a texture or a piece of one (a sprite frame), tinted by its displayed
// colour and opacity. Cards, buttons' images and backgrounds are sprites; game classes may derive
// from it (construct, then call one of the init* forms).
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // Autoreleased sprites. A name or file that does not resolve gives null and a log line (a
    // missing frame also goes through the sprite frame cache's missing-frame report).
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    Sprite();
    ~Sprite() override;

    // Initialisers for derived classes; false (and a log line) when the source does not resolve.
    bool init() override;  // an empty sprite: no texture, draws nothing
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // Shows another frame; the content size becomes the frame's untrimmed size. A missing name
    // is reported and leaves the sprite as it was.
    void setSpriteFrame(const std::string& frameName);
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The frame being shown (for a sprite made from a texture, a frame describing it); null for an
    // empty sprite.
    SpriteFrame* getSpriteFrame() const;
    // True when `frame` is what the sprite shows (same texture, rect and rotation).
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Shows the whole of another texture (a file goes through the texture cache). The texture
    // rect becomes the whole texture, the content size its size in points.
    void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // Shows `rect` (points) of the current texture; the content size becomes the rect's size
    // unless an untrimmed size is given.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }  // in points
    bool isTextureRectRotated() const { return _rectRotated; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    // Applies a texture piece: rect and offset in pixels, untrimmed size in pixels.
    void applyFrameGeometry(const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                            const Size& originalSizeInPixels);

private:
    Texture2D* _texture = nullptr;          // retained
    mutable SpriteFrame* _frame = nullptr;  // retained; built lazily for texture sprites
    Rect _rect;                             // points
    Rect _rectInPixels;
    bool _rectRotated = false;
    Vec2 _offsetInPixels;
    Size _originalSizeInPixels;
    bool _flippedX = false, _flippedY = false;
    BlendMode _blend = BlendMode::ALPHA;
};

}  // namespace engine
