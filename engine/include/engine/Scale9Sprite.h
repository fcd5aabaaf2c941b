// Scale9Sprite: a nine-slice sprite. The picture is cut by its cap insets into corners (drawn
// unscaled), edges (stretched along one axis) and a centre (stretched both ways), so panels and
// buttons keep their borders at any preferred size.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
public:
    // Cap insets are the centre rectangle of the picture, in points, measured from the picture's
    // top-left corner. Rect::ZERO means the middle third each way. Null (and a log line) when the
    // picture does not load; a missing frame is also reported by the sprite frame cache.
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);

    Scale9Sprite();
    ~Scale9Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);

    // Changes the picture; keeps the preferred size when one was set (else takes the picture's).
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    Texture2D* getTexture() const;

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return _capInsets.origin.x; }
    float getInsetTop() const { return _capInsets.origin.y; }
    float getInsetRight() const { return _originalSize.width - _capInsets.getMaxX(); }
    float getInsetBottom() const { return _originalSize.height - _capInsets.getMaxY(); }

    // The preferred size is the content size. Smaller than the caps: the caps shrink to fit.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return _contentSize; }
    void setContentSize(const Size& size) override;
    // The picture's own size in points.
    const Size& getOriginalSize() const { return _originalSize; }

    // Off: the picture is stretched whole, like a plain sprite.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Rect defaultInsets() const;

    SpriteFrame* _frame = nullptr;  // retained
    Rect _capInsets;                // points, from the picture's top-left
    Size _originalSize;             // points
    bool _preferredSizeSet = false;
    bool _scale9Enabled = true;
};

}  // namespace engine
