// ControlButton: per-state backgrounds and titles, and the touch rules of a push button.
#include "engine/ControlButton.h"

#include "TouchListenerHelper.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <algorithm>

namespace engine {

namespace {
// How much a pressed button grows when zoomOnTouchDown is on.
constexpr float kZoomFactor = 1.1f;
}  // namespace

ControlButton* ControlButton::create() { return create(nullptr); }

ControlButton* ControlButton::create(Scale9Sprite* background) {
    auto* button = new ControlButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    if (background) button->setBackgroundSpriteForState(background, State::NORMAL);
    button->autorelease();
    return button;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    ControlButton* button = create(nullptr);
    if (!button) return nullptr;
    // Font and size go in before the title, because the label is first built when needsLayout()
    // sees a non-empty title, and it then starts with these values.
    button->setTitleTTFForState(fontName, State::NORMAL);
    button->setTitleTTFSizeForState(fontSize, State::NORMAL);
    button->setTitleForState(title, State::NORMAL);
    return button;
}

bool ControlButton::init() {
    if (!Control::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    attachTouchListener(
        this,
        {[this](Touch* t, Event* e) { return onTouchBegan(t, e); }, [this](Touch* t, Event* e) { onTouchMoved(t, e); },
         [this](Touch* t, Event* e) { onTouchEnded(t, e); }, [this](Touch* t, Event* e) { onTouchCancelled(t, e); }});
    return true;
}

// Does nothing until setBackgroundInsets() has been called, so a sprite keeps its own insets by
// default. The array order is left, top, right, bottom.
void ControlButton::applyInsets(Scale9Sprite* sprite) const {
    if (!_insetsSet || !sprite) return;
    sprite->setInsetLeft(_insets[0]);
    sprite->setInsetTop(_insets[1]);
    sprite->setInsetRight(_insets[2]);
    sprite->setInsetBottom(_insets[3]);
}

void ControlButton::setBackgroundInsets(float left, float top, float right, float bottom) {
    _insets[0] = left;
    _insets[1] = top;
    _insets[2] = right;
    _insets[3] = bottom;
    _insetsSet = true;
    // Sprites already attached are updated here; ones added later get the same insets in
    // setBackgroundSpriteForState(), so the two calls may come in either order.
    for (auto& b : _backgrounds) applyInsets(b.second);
    needsLayout();
}

// Replaces the background of one state. A null sprite just removes the entry, after which
// getBackgroundSpriteForState() falls back to the NORMAL background for that state.
void ControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
    auto it = _backgrounds.find(state);
    if (it != _backgrounds.end()) {
        // Setting the same sprite again must stop here, or it would be removed with cleanup and
        // then added back.
        if (it->second == sprite) return;
        removeChild(it->second, true);
        _backgrounds.erase(it);
    }
    if (sprite) {
        applyInsets(sprite);
        addChild(sprite, -1);
        _backgrounds[state] = sprite;
    }
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(const std::string& frameName, State state) {
    // A missing frame is reported by the frame cache; the state then uses the normal background.
    setBackgroundSpriteForState(Scale9Sprite::createWithSpriteFrameName(frameName), state);
}

// Looks up the exact state first, then NORMAL, and gives null when neither is set. Callers have to
// handle that null, as needsLayout() does.
Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
    auto it = _backgrounds.find(state);
    if (it != _backgrounds.end()) return it->second;
    it = _backgrounds.find(State::NORMAL);
    return it != _backgrounds.end() ? it->second : nullptr;
}

Scale9Sprite* ControlButton::currentBackground() const { return getBackgroundSpriteForState(getState()); }

void ControlButton::setTitleForState(const std::string& title, State state) {
    _titles[state] = title;
    needsLayout();
}

// Falls back to the NORMAL title only when the state has no entry. An empty string stored for a
// state counts as an entry, so it hides the label in that state.
std::string ControlButton::getTitleForState(State state) const {
    auto it = _titles.find(state);
    if (it != _titles.end()) return it->second;
    it = _titles.find(State::NORMAL);
    return it != _titles.end() ? it->second : "";
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    _titleColors[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    auto it = _titleColors.find(state);
    if (it != _titleColors.end()) return it->second;
    it = _titleColors.find(State::NORMAL);
    return it != _titleColors.end() ? it->second : Color3B::WHITE;
}

void ControlButton::setTitleTTFForState(const std::string& fontName, State) {
    // One label shows every state's title, so the font is shared.
    _fontName = fontName;
    if (_titleLabel) _titleLabel->setSystemFontName(fontName);
    needsLayout();
}

void ControlButton::setTitleTTFSizeForState(float size, State) {
    // A size of zero or less is ignored and the earlier font size stays in force.
    if (size <= 0) return;
    _fontSize = size;
    if (_titleLabel) _titleLabel->setSystemFontSize(size);
    needsLayout();
}

void ControlButton::setPreferredSize(const Size& size) {
    _preferredSize = size;
    needsLayout();
}

void ControlButton::setMargins(float marginH, float marginV) {
    _marginH = marginH;
    _marginV = marginV;
    needsLayout();
}

// Rebuilds the whole look from the current state: picks background and title, works out the
// content size, then resizes and centres the children. It can run again at any time, since it
// derives everything from the stored fields.
void ControlButton::needsLayout() {
    Scale9Sprite* shown = currentBackground();
    std::string title = getTitleForState(getState());
    // The label is created on first need, so a button without titles never gets one. It sits at
    // z-order 1, above the backgrounds at -1.
    if (!_titleLabel && !title.empty()) {
        _titleLabel = Label::createWithSystemFont(title, _fontName, _fontSize);
        if (_titleLabel) {
            _titleLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            addChild(_titleLabel, 1);
        }
    }
    Size titleSize;
    if (_titleLabel) {
        // The text has to be set before the size is read, because the measured size below depends
        // on it.
        _titleLabel->setString(title);
        _titleLabel->setColor(getTitleColorForState(getState()));
        _titleLabel->setVisible(!title.empty());
        titleSize = _titleLabel->getContentSize();
    }

    Size size = _preferredSize;
    // A preferred size counts as exact only when both sides are positive. Otherwise each side
    // becomes the largest of preferred, picture and title plus margins. With preferred 200 x 0, a
    // 60 x 40 picture, an 80 x 20 title and margins 10 and 5, the title needs 100 x 30 and the
    // result is 200 x 40.
    if (size.width <= 0 || size.height <= 0) {
        Size picture = shown ? shown->getOriginalSize() : Size::ZERO;
        // Margins are added only around a title that has some extent, so an empty one doesn't
        // enlarge the button.
        Size fit(titleSize.width > 0 ? titleSize.width + 2 * _marginH : 0,
                 titleSize.height > 0 ? titleSize.height + 2 * _marginV : 0);
        size =
            Size(std::max({size.width, picture.width, fit.width}), std::max({size.height, picture.height, fit.height}));
    }
    setContentSize(size);
    // Hidden backgrounds are sized and placed too; only the one matching the current state is
    // visible. If there is no match, all of them are hidden.
    for (auto& b : _backgrounds) {
        b.second->setVisible(b.second == shown);
        b.second->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        b.second->setPreferredSize(size);
        b.second->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    if (_titleLabel) _titleLabel->setPosition(Vec2(size.width / 2, size.height / 2));
}

void ControlButton::setEnabled(bool enabled) {
    if (!enabled && _pushed) {
        // Dropping the press here makes later move, end and cancel calls for that touch return
        // early, so no further event is sent for it.
        _pushed = false;
        Control::setHighlighted(false);
    }
    Control::setEnabled(enabled);
}

void ControlButton::setSelected(bool selected) { Control::setSelected(selected); }

void ControlButton::setHighlighted(bool highlighted) {
    // Zooms only on a real change. Highlighting twice would otherwise save the enlarged scale as
    // the base: 1.0 would grow to 1.1, then 1.21, and go back only to 1.1.
    if (_zoomOnTouchDown && highlighted != _highlighted) {
        if (highlighted) {
            _scaleBeforeZoom = getScale();
            setScale(_scaleBeforeZoom * kZoomFactor);
        } else {
            setScale(_scaleBeforeZoom);
        }
    }
    Control::setHighlighted(highlighted);
}

bool ControlButton::onTouchBegan(Touch* touch, Event*) {
    // One press at a time: while _pushed is set, a second touch is refused.
    if (_pushed || !_enabled || !isTouchInside(touch)) return false;
    _pushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(static_cast<unsigned>(EventType::TOUCH_DOWN));
    return true;
}

// Uses _highlighted as the memory of whether the previous position was inside. Pressing, leaving,
// moving on outside and coming back sends DRAG_EXIT, DRAG_OUTSIDE and DRAG_ENTER in turn.
void ControlButton::onTouchMoved(Touch* touch, Event*) {
    if (!_pushed || !_enabled) return;
    bool inside = isTouchInside(touch);
    EventType event;
    if (inside && !_highlighted) {
        setHighlighted(true);
        event = EventType::DRAG_ENTER;
    } else if (inside) {
        event = EventType::DRAG_INSIDE;
    } else if (_highlighted) {
        setHighlighted(false);
        event = EventType::DRAG_EXIT;
    } else {
        event = EventType::DRAG_OUTSIDE;
    }
    // Keep this the last step: a handler may drop the button, and the reference held inside the
    // dispatch ends when it returns.
    sendActionsForControlEvents(static_cast<unsigned>(event));
}

void ControlButton::onTouchEnded(Touch* touch, Event*) {
    if (!_pushed) return;
    // State is reset before the event goes out, so handlers find the button released and may start
    // something new from there.
    _pushed = false;
    setHighlighted(false);
    bool inside = isTouchInside(touch);
    sendActionsForControlEvents(
        static_cast<unsigned>(inside ? EventType::TOUCH_UP_INSIDE : EventType::TOUCH_UP_OUTSIDE));
}

void ControlButton::onTouchCancelled(Touch*, Event*) {
    if (!_pushed) return;
    _pushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(static_cast<unsigned>(EventType::TOUCH_CANCEL));
}

}  // namespace engine
