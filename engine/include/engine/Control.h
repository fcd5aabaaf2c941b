// Control: the base of touchable controls (ControlButton): enabled / selected / highlighted
// state and target-action dispatch of control events by mask.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <vector>

namespace engine {

class Touch;
class Event;

class Control : public Node {
public:
    // Control events, one bit each so handlers can listen to several.
    enum class EventType : unsigned {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    enum class State { NORMAL, HIGH_LIGHTED, DISABLED, SELECTED };

    // Handler of a control event: called on the frame thread with the control and the event.
    using Callback = std::function<void(Ref*, EventType)>;

    // Runs `action` for every event whose bit is in `eventMask` (bits of EventType or'ed).
    void addTargetWithAction(const Callback& action, unsigned eventMask);
    void addTargetWithAction(const Callback& action, EventType event) {
        addTargetWithAction(action, static_cast<unsigned>(event));
    }
    // Drops every handler listening to any event in the mask.
    void removeAllTargetsForEvents(unsigned eventMask);
    // Calls the handlers of each event in `eventMask`, in the order they were added.
    void sendActionsForControlEvents(unsigned eventMask);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    State getState() const;

    // True when the world point falls in this control's box and the control and every ancestor
    // are visible.
    bool isTouchInside(Touch* touch) const;
    bool isTouchInside(const Vec2& worldLocation) const;

protected:
    Control() = default;
    // Called when enabled/selected/highlighted changes so subclasses refresh their look.
    virtual void needsLayout() {}

    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;

private:
    struct Target {
        Callback action;
        unsigned mask;
    };
    std::vector<Target> _targets;
};

inline unsigned operator|(Control::EventType a, Control::EventType b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}

// The layout loader's name for a control event handler.
using ControlCallback = Control::Callback;

}  // namespace engine
