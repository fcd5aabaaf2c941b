// InputMapper: SDL events to engine input.
#include "InputMapper.h"

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/EventKeyboard.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

#include <SDL.h>

#include <algorithm>

using engine::EventKeyboard;

namespace {

// Depth first in drawing order, so the last match is the one drawn on top.
void findScrollView(engine::Node* node, const engine::Vec2& point, engine::ScrollView*& found) {
    // A hidden node ends the descent, so lists below it cannot be found even if they are marked
    // visible themselves.
    if (!node->isVisible()) return;
    auto* view = dynamic_cast<engine::ScrollView*>(node);
    // A later match replaces an earlier one, so a list nested in another wins over its parent. A
    // view with touch off or no direction is passed over, which lets the wheel reach a list behind
    // it.
    if (view && view->isTouchEnabled() && view->getDirection() != engine::ScrollView::Direction::NONE &&
        view->getViewRect().containsPoint(point))
        found = view;
    for (engine::Node* child : node->getChildren()) findScrollView(child, point, found);
}

engine::EditBox* editingBox(engine::Director* director) {
    // Null both without a running scene and when no box is being edited; the callers treat the two
    // alike.
    engine::Scene* scene = director->getRunningScene();
    return scene ? engine::EditBox::findEditing(scene) : nullptr;
}

}  // namespace

engine::ScrollView* InputMapper::scrollViewAt(engine::Node* root, const engine::Vec2& designPoint) {
    engine::ScrollView* found = nullptr;
    if (root) findScrollView(root, designPoint, found);
    return found;
}

void InputMapper::setBlocked(bool blocked) {
    // Only the change to blocked cancels. It has to happen here because handle() drops the
    // button's release while blocked: _touching would stay true and later presses would be
    // refused.
    if (blocked && !_blocked) cancelTouch();
    _blocked = blocked;
}

void InputMapper::cancelTouch() {
    if (!_touching) return;
    // Cleared before the director is told, so a handler that asks isTouching() or blocks input
    // again finds the touch already over.
    _touching = false;
    _director->handleTouchCancelled(MOUSE_TOUCH_ID);
}

void InputMapper::wheel(float windowX, float windowY, float dx, float dy) {
    const engine::Vec2 frame = toFrame(windowX, windowY);
    // Two conversions: window coordinates to frame pixels by the pixel ratio, then frame pixels to
    // the design points that the scroll views are measured in.
    const engine::Vec2 design = _director->convertWindowToDesign(frame);
    engine::ScrollView* view = scrollViewAt(_director->getRunningScene(), design);
    if (!view) return;
    // dy > 0 asks to see what lies further down, dx > 0 further right: the content moves up (or
    // left), as a finger dragging it would move it. A plain wheel scrolls a sideways list too.
    engine::Vec2 delta;
    // One notch down (dy = 1) gives (0, 40) on a vertical list and (-40, 0) on a sideways one. The
    // signs differ because design y grows upwards: moving the content up is positive, moving it
    // left is negative.
    switch (view->getDirection()) {
        case engine::ScrollView::Direction::VERTICAL: delta = engine::Vec2(0, (dy != 0 ? dy : dx) * WHEEL_STEP); break;
        case engine::ScrollView::Direction::HORIZONTAL:
            delta = engine::Vec2(-(dx != 0 ? dx : dy) * WHEEL_STEP, 0);
            break;
        default: delta = engine::Vec2(-dx * WHEEL_STEP, dy * WHEEL_STEP); break;
    }
    // Kept inside the list's edges: a wheel cannot pull past them as a finger can.
    const engine::Vec2 wanted = view->getContentOffset() + delta;
    // With lo.y = -300 and hi.y = 0, an offset of -20 plus 40 is wanted at 20 and ends at 0.
    // Should lo exceed hi on an axis, the outer max makes lo the result.
    const engine::Vec2 lo = view->minContainerOffset(), hi = view->maxContainerOffset();
    view->setContentOffset(
        engine::Vec2(std::max(lo.x, std::min(hi.x, wanted.x)), std::max(lo.y, std::min(hi.y, wanted.y))));
}

InputMapper::HostAction InputMapper::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return HostAction::QUIT;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // The button may be let go where this window no longer hears of it, so the touch
                // ends now instead of waiting for a release.
                case SDL_WINDOWEVENT_MINIMIZED: cancelTouch(); return HostAction::TO_BACKGROUND;
                case SDL_WINDOWEVENT_RESTORED: return HostAction::TO_FOREGROUND;
                case SDL_WINDOWEVENT_FOCUS_LOST: cancelTouch(); return HostAction::NONE;
                default: return HostAction::NONE;
            }
        case SDL_MOUSEBUTTONDOWN: {
            // A press while a touch is open is ignored, so each began is followed by one end or
            // cancel before the next.
            if (_blocked || event.button.button != SDL_BUTTON_LEFT || _touching) return HostAction::NONE;
            const engine::Vec2 p = toFrame(float(event.button.x), float(event.button.y));
            _touching = true;
            _director->handleTouchBegan(MOUSE_TOUCH_ID, p.x, p.y);
            return HostAction::NONE;
        }
        case SDL_MOUSEMOTION: {
            // Motion counts only between press and release; a finger has no hover to report.
            if (_blocked || !_touching) return HostAction::NONE;
            const engine::Vec2 p = toFrame(float(event.motion.x), float(event.motion.y));
            _director->handleTouchMoved(MOUSE_TOUCH_ID, p.x, p.y);
            return HostAction::NONE;
        }
        case SDL_MOUSEBUTTONUP: {
            // After a cancel the real release finds _touching false and is dropped: press, focus
            // lost, release reaches the director as began and cancelled, with no ended.
            if (_blocked || event.button.button != SDL_BUTTON_LEFT || !_touching) return HostAction::NONE;
            const engine::Vec2 p = toFrame(float(event.button.x), float(event.button.y));
            _touching = false;
            _director->handleTouchEnded(MOUSE_TOUCH_ID, p.x, p.y);
            return HostAction::NONE;
        }
        case SDL_MOUSEWHEEL: {
            // During a drag the wheel is ignored, as both would move the content at once.
            if (_blocked || _touching) return HostAction::NONE;
            // Flipped events carry the opposite sign, and this undoes it for both axes. A turn
            // towards the user in normal mode has preciseY = -1, which becomes dy = 1, further
            // down.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // SDL counts a turn away from the user as positive y.
            wheel(float(event.wheel.mouseX), float(event.wheel.mouseY), flip * event.wheel.preciseX,
                  -flip * event.wheel.preciseY);
            return HostAction::NONE;
        }
        case SDL_TEXTINPUT: {
            if (_blocked) return HostAction::NONE;
            if (engine::EditBox* box = editingBox(_director)) box->insertText(event.text.text);
            return HostAction::NONE;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            // These two keys come before the blocked check, so the host can still go to the
            // background and back while a video plays.
            if (down && key == SDLK_F2) return HostAction::TO_BACKGROUND;
            if (down && key == SDLK_F3) return HostAction::TO_FOREGROUND;
            if (_blocked) return HostAction::NONE;
            if (engine::EditBox* box = editingBox(_director)) {
                // A phone's keyboard takes the keys while it is open; back closes it first.
                if (down && key == SDLK_ESCAPE) box->closeKeyboard();
                // Key repeats are let through here, so holding Backspace goes on deleting.
                if (down && key == SDLK_BACKSPACE) box->deleteBackward();
                if (down && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) box->insertText("\n");
                return HostAction::NONE;
            }
            // Repeats are left out, so holding Escape gives the game a single back press.
            if (key == SDLK_ESCAPE && !event.key.repeat) {
                if (down)
                    _director->handleKeyPressed(EventKeyboard::KeyCode::KEY_BACK);
                else
                    _director->handleKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
            }
            return HostAction::NONE;
        }
        default: return HostAction::NONE;
    }
}
