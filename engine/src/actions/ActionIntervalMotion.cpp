// Interval actions that change where a node is and how big or turned it is.
#include "engine/ActionInterval.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {
namespace {

template <class T>
T* withDuration(T* action, float duration) {
    action->setDuration(duration);
    action->autorelease();
    return action;
}

// Not clamped, so an eased t above 1 overshoots b. Rounding may also miss b slightly at t 1, which
// is why the To actions set their end directly.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// --- MoveBy / MoveTo ---------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->_delta = delta;
    return withDuration(a, duration);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), _delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the node's position, so the first update finds no outside movement to add.
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever moved the node since our last step (another action, game code) is kept.
    _start += _target->getPosition() - _previous;
    // Start 0 and delta 100 at t 0.2 put the node at 20. If something else moves it to 25, _start
    // becomes 5 and t 0.3 gives 35.
    const Vec2 next = _start + _delta * t;
    _target->setPosition(next);
    _previous = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->_end = position;
    return withDuration(a, duration);
}

MoveTo* MoveTo::clone() const { return create(getDuration(), _end); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!_target) return;
    if (t == 1.0f) {
        _target->setPosition(_end);
        return;
    }
    // Set from the stored start and end alone, so unlike MoveBy this overwrites whatever else
    // moved the node.
    _target->setPosition(Vec2(lerp(_start.x, _end.x, t), lerp(_start.y, _end.y, t)));
}

// --- JumpBy / JumpTo ---------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    a->_delta = delta;
    a->_height = height;
    // Zero or less counts as one jump; with zero, hop would stay 0 and the node would never rise.
    a->_jumps = jumps > 0 ? jumps : 1;
    return withDuration(a, duration);
}

JumpBy* JumpBy::clone() const { return create(getDuration(), _delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    // The place within the current jump, from 0 to 1: with two jumps, t 0.25 and t 0.75 both give
    // 0.5. At t 1 it is 0, so the node lands.
    const float hop = std::fmod(t * _jumps, 1.0f);
    // A parabola that is 0 at both ends and reaches the full height at hop 0.5: with height 50,
    // hop 0.25 lifts by 37.5.
    const float lift = _height * 4 * hop * (1 - hop);
    _start += _target->getPosition() - _previous;
    const Vec2 next = _start + Vec2(_delta.x * t, _delta.y * t + lift);
    _target->setPosition(next);
    _previous = next;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    a->_end = position;
    a->_height = height;
    a->_jumps = jumps > 0 ? jumps : 1;
    return withDuration(a, duration);
}

JumpTo* JumpTo::clone() const { return create(getDuration(), _end, _height, _jumps); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the _start that JumpBy::startWithTarget has just read, so the base call must come
    // first.
    _delta = _end - _start;
}

void JumpTo::update(float t) {
    if (_target && t == 1.0f) {
        _target->setPosition(_end);
        // Kept in step with the node, or a further update would take the snap to _end for an
        // outside move and shift the path.
        _previous = _end;
        return;
    }
    JumpBy::update(t);
}

// --- ScaleTo / ScaleBy ---------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->_endX = scaleX;
    a->_endY = scaleY;
    return withDuration(a, duration);
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), _endX, _endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    if (t == 1.0f) {
        _target->setScale(_endX, _endY);
        return;
    }
    _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleBy();
    a->_factorX = scaleX;
    a->_factorY = scaleY;
    return withDuration(a, duration);
}

// Passes the factors and not the computed ends, so the copy scales whatever node it is started on.
ScaleBy* ScaleBy::clone() const { return create(getDuration(), _factorX, _factorY); }

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // ScaleTo has just read the current scale, so each start multiplies anew: factor 2 run twice
    // takes 1 to 2 and then to 4.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

// --- RotateTo / RotateBy -------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->_to = degrees;
    return withDuration(a, duration);
}

RotateTo* RotateTo::clone() const { return create(getDuration(), _to); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // Picks the shorter way round: from 350 to 10 the difference is -340, which becomes 20. Whole
    // turns are dropped first, and exactly 180 either way is left as it is.
    _diff = std::fmod(_to - _start, 360.0f);
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    // Ends at _start plus _diff, the same direction as _to but maybe another number: in the case
    // of 350 to 10 the node ends at 370.
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->_delta = degrees;
    return withDuration(a, duration);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), _delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // The delta is not shortened, so 720 makes two full turns. Turns made by others meanwhile are
    // overwritten, as the angle is reckoned from _start.
    if (_target) _target->setRotation(_start + _delta * t);
}

}  // namespace engine
