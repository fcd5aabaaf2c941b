// Interval actions that change how opaque or what colour a node is.
#include "engine/ActionInterval.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class T>
T* withDuration(T* action, float duration) {
    action->setDuration(duration);
    action->autorelease();
    return action;
}

// Rounded and clamped: eases may overshoot for a moment.
uint8_t channel(float value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Works in float so that a falling channel gives a negative step: 200 to 100 at t 0.25 is 175.
uint8_t lerpChannel(uint8_t from, uint8_t to, float t) { return channel(from + (float(to) - from) * t); }

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->_to = opacity;
    return withDuration(a, duration);
}

FadeTo* FadeTo::clone() const { return create(getDuration(), _to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start and not in create, so a fade after another action begins from the opacity
    // the node has then.
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    // The exact end skips the arithmetic. An eased t of 1.1 from 0 to 255 would give 280.5, which
    // channel clamps to 255.
    _target->setOpacity(t == 1.0f ? _to : lerpChannel(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    // Only the end is fixed: a node at opacity 100 fades from 100 up to 255 without first dropping
    // to 0.
    a->_to = 255;
    return withDuration(a, duration);
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->_to = 0;
    return withDuration(a, duration);
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    a->_to = color;
    return withDuration(a, duration);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B(r, g, b)); }

TintTo* TintTo::clone() const { return create(getDuration(), _to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Like the fades, the tint begins from the colour found at the start.
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    if (t == 1.0f) {
        _target->setColor(_to);
        return;
    }
    _target->setColor(
        Color3B(lerpChannel(_from.r, _to.r, t), lerpChannel(_from.g, _to.g, t), lerpChannel(_from.b, _to.b, t)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto* a = new TintBy();
    // The deltas are signed, so a channel can be darkened as well as brightened.
    a->_dr = dr;
    a->_dg = dg;
    a->_db = db;
    return withDuration(a, duration);
}

TintBy* TintBy::clone() const { return create(getDuration(), _dr, _dg, _db); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    // Reckoned from the starting colour each time, so rounding does not add up over frames.
    // Clamping loses what goes past the range: 200 plus 100 stops at 255, and a later TintBy of
    // -100 then gives 155, not 200.
    _target->setColor(Color3B(channel(_from.r + _dr * t), channel(_from.g + _dg * t), channel(_from.b + _db * t)));
}

}  // namespace engine
