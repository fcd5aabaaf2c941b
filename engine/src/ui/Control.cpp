// Control: state flags and target-action dispatch.
#include "engine/Control.h"

#include "TouchListenerHelper.h"

namespace engine {

// Keeps a list of callbacks with event masks and runs those whose mask matches an event, next to
// the flags that getState() folds into one state. Each flag setter ends in needsLayout(), so the
// look follows the state. The hit tests also belong here, for subclasses to call from their touch
// handlers.
void Control::addTargetWithAction(const Callback& action, unsigned eventMask) {
    if (action && eventMask) _targets.push_back(Target{action, eventMask});
}

// Clears only the given bits: a target registered for two events survives removal of one and is
// dropped once its mask reaches zero.
void Control::removeAllTargetsForEvents(unsigned eventMask) {
    std::vector<Target> kept;
    for (auto& t : _targets) {
        t.mask &= ~eventMask;
        if (t.mask) kept.push_back(std::move(t));
    }
    _targets.swap(kept);
}

void Control::sendActionsForControlEvents(unsigned eventMask) {
    // A handler may remove the control (or add handlers): run a snapshot, keep this alive.
    RefPtr<Control> keep(this);
    std::vector<Target> snapshot = _targets;
    for (unsigned bit = 1; bit <= static_cast<unsigned>(EventType::VALUE_CHANGED); bit <<= 1) {
        if (!(eventMask & bit)) continue;
        for (const auto& t : snapshot)
            if (t.mask & bit) t.action(this, static_cast<EventType>(bit));
    }
}

void Control::setEnabled(bool enabled) {
    _enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    _selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    needsLayout();
}

// The order is the priority: a control both disabled and selected reports DISABLED.
Control::State Control::getState() const {
    if (!_enabled) return State::DISABLED;
    if (_highlighted) return State::HIGH_LIGHTED;
    if (_selected) return State::SELECTED;
    return State::NORMAL;
}

bool Control::isTouchInside(Touch* touch) const { return isTouchInside(touchLocation(touch)); }

bool Control::isTouchInside(const Vec2& worldLocation) const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Testing in local space lets the plain content rectangle serve however the node is placed or
    // scaled.
    Vec2 local = convertToNodeSpace(worldLocation);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

}  // namespace engine
