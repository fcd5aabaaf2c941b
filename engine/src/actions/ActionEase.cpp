/*
 * Bends the progress of another interval action: each t that reaches update goes through a curve,
 * and the result drives the inner action. The wrapper takes its length from the inner action and
 * starts and stops it along with itself. A clone copies the inner action too, since that one holds
 * running state.
 */
#include "engine/ActionEase.h"

#include "engine/Log.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logTagged("action", "an ease needs an action to ease");
        return false;
    }
    _inner = action;
    _duration = action->getDuration();
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action may be null or may have lost its target already; only a running one is
    // stopped.
    if (_inner && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Endpoints are pinned so that an eased action still starts and ends exactly.
    const float eased = t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t);
    // A composite inside follows through followTime, which only goes forward, so a curve that dips
    // back does not rewind it.
    _inner->update(eased);
}

// Every factory: a new autoreleased ease around `action` (null without one), then its own settings.
#define VP_EASE_CREATE(Class, ...)                  \
    auto* e = new Class();                          \
    e->autorelease();                               \
    if (!e->initWithAction(action)) return nullptr; \
    __VA_ARGS__;                                    \
    return e

EaseIn* EaseIn::create(ActionInterval* action, float rate) { VP_EASE_CREATE(EaseIn, e->_rate = rate); }
EaseIn* EaseIn::clone() const { return create(static_cast<ActionInterval*>(_inner->clone()), _rate); }
float EaseIn::ease(float t) const { return std::pow(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { VP_EASE_CREATE(EaseOut, e->_rate = rate); }
EaseOut* EaseOut::clone() const { return create(static_cast<ActionInterval*>(_inner->clone()), _rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { VP_EASE_CREATE(EaseInOut, e->_rate = rate); }
EaseInOut* EaseInOut::clone() const { return create(static_cast<ActionInterval*>(_inner->clone()), _rate); }
// Two mirrored halves that meet at 0.5: with rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, _rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, _rate);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) { VP_EASE_CREATE(EaseSineIn, (void)0); }
EaseSineIn* EaseSineIn::clone() const { return create(static_cast<ActionInterval*>(_inner->clone())); }
float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi / 2); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { VP_EASE_CREATE(EaseSineOut, (void)0); }
EaseSineOut* EaseSineOut::clone() const { return create(static_cast<ActionInterval*>(_inner->clone())); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { VP_EASE_CREATE(EaseBounceOut, (void)0); }
EaseBounceOut* EaseBounceOut::clone() const { return create(static_cast<ActionInterval*>(_inner->clone())); }
float EaseBounceOut::ease(float t) const {
    // Four parabolic arcs, each lower than the one before, the last landing at 1.
    const float k = 7.5625f;
    // k is 2.75 squared, so the first arc reaches 1 just as t gets to 1 / 2.75.
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        // Centres t on the arc's lowest point, 0.75; at both edges the square adds 0.25, so
        // neighbouring arcs meet at 1.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    // ease divides by the period, so zero or less falls back to 0.3.
    VP_EASE_CREATE(EaseElasticOut, e->_period = period > 0 ? period : 0.3f);
}
EaseElasticOut* EaseElasticOut::clone() const { return create(static_cast<ActionInterval*>(_inner->clone()), _period); }
float EaseElasticOut::ease(float t) const {
    // Starts at 0 and swings past 1 as it dies away: with period 0.3, t 0.15 gives about 1.35.
    return std::pow(2.0f, -10 * t) * std::sin((t - _period / 4) * 2 * kPi / _period) + 1;
}

#undef VP_EASE_CREATE

}  // namespace engine
