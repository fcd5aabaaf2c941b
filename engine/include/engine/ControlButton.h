// ControlButton: a button with a nine-slice background and an optional title label per state
// (normal, highlighted, disabled, selected). Touch down highlights it (and zooms it a little when
// zoomOnTouchDown is set); dragging reports inside/outside/enter/exit; lifting reports touch up
// inside or outside.
#pragma once

#include "engine/Control.h"

#include <map>
#include <string>

namespace engine {

class Scale9Sprite;
class Label;

class ControlButton : public Control {
public:
    static ControlButton* create();
    // `background` is the normal state's background (may be null).
    static ControlButton* create(Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

    bool init() override;

    // Per-state looks. A state without its own background / title / colour uses the normal one.
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    void setBackgroundSpriteFrameForState(const std::string& frameName, State state);
    Scale9Sprite* getBackgroundSpriteForState(State state) const;
    void setTitleForState(const std::string& title, State state);
    std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    void setTitleTTFForState(const std::string& fontName, State state);
    void setTitleTTFSizeForState(float size, State state);
    // The label showing the current title (null while no state has a title).
    Label* getTitleLabel() const { return _titleLabel; }
    std::string getCurrentTitle() const { return getTitleForState(getState()); }

    // The size backgrounds are stretched to; content size = max(preferred, title + margins).
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    void setMargins(float marginH, float marginV);
    // Cap insets (points) of every state's background: left, top, right, bottom.
    void setBackgroundInsets(float left, float top, float right, float bottom);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;

    // Touch handlers, driven by the button's one-by-one listener (claims touches that begin
    // inside an enabled, visible button). Virtual for buttons with their own touch rules.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    bool isPushed() const { return _pushed; }

protected:
    ControlButton() = default;
    void needsLayout() override;
    void applyInsets(Scale9Sprite* sprite) const;
    Scale9Sprite* currentBackground() const;

    std::map<State, Scale9Sprite*> _backgrounds;  // children; shown one at a time
    std::map<State, std::string> _titles;
    std::map<State, Color3B> _titleColors;
    float _insets[4] = {0, 0, 0, 0};
    bool _insetsSet = false;
    std::string _fontName;
    float _fontSize = 12;
    Label* _titleLabel = nullptr;  // child, built with the first title
    Size _preferredSize;
    float _marginH = 24, _marginV = 12;
    bool _zoomOnTouchDown = true;
    bool _pushed = false;
    float _scaleBeforeZoom = 1;
};

}  // namespace engine
