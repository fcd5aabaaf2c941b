// InputMapper: turns the window's SDL events into what a phone would deliver to the engine —
// the left mouse button as one finger, the wheel as a drag of the list under the pointer,
// Escape as the back key, typed text into the open edit box — and into the host's own actions
// (quit, to the background and back).
#pragma once

#include "engine/Geometry.h"

union SDL_Event;

namespace engine {
class Director;
class Node;
class ScrollView;
}  // namespace engine

class InputMapper {
public:
    enum class HostAction { NONE, QUIT, TO_BACKGROUND, TO_FOREGROUND };

    // Design points a list moves per wheel notch.
    static constexpr float WHEEL_STEP = 40;
    // The touch id the mouse uses.
    static constexpr int MOUSE_TOUCH_ID = 0;

    explicit InputMapper(engine::Director* director) : _director(director) {}

    // Frame pixels per window coordinate (above 1 on a high-density display, where the renderer
    // draws more pixels than the window has coordinates).
    void setPixelRatio(float x, float y) {
        _ratioX = x;
        _ratioY = y;
    }
    // While blocked (a full-screen video plays) pointer and keys reach nothing; a touch in
    // progress is cancelled.
    void setBlocked(bool blocked);

    HostAction handle(const SDL_Event& event);

    bool isTouching() const { return _touching; }

    // The scroll view that a wheel at `designPoint` moves: the topmost visible, touch-enabled one
    // whose view contains the point; null when none.
    static engine::ScrollView* scrollViewAt(engine::Node* root, const engine::Vec2& designPoint);

private:
    engine::Vec2 toFrame(float windowX, float windowY) const {
        return engine::Vec2(windowX * _ratioX, windowY * _ratioY);
    }
    // dx > 0 asks to see further right, dy > 0 further down (in wheel notches).
    void wheel(float windowX, float windowY, float dx, float dy);
    void cancelTouch();

    engine::Director* _director;
    float _ratioX = 1, _ratioY = 1;
    bool _touching = false;
    bool _blocked = false;
};
