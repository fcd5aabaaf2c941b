// The interval base and the composites: exact leftover-time hand-over between parts.
#include "engine/ActionInterval.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : actions) {
        // Null entries are dropped here, so the composites can call every part without a check.
        if (a) out.emplace_back(a);
    }
    return out;
}

std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> out;
    // Parts carry running state such as _elapsed and _done, so a cloned composite needs its own
    // copies and cannot share them.
    for (const auto& a : actions) out.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return out;
}

}  // namespace

// --- ActionInterval ----------------------------------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

double ActionInterval::advance(double dt) {
    // A finished action uses no time and hands the whole dt back.
    if (_done) return dt;
    _elapsed += dt;
    // The epsilon absorbs rounding in the summed frame times. A zero duration also ends here,
    // before the division below could meet it.
    if (_elapsed + TIME_EPSILON >= _duration) {
        _done = true;
        update(1.0f);
        // With a duration of 1.0, 0.9 elapsed and a dt of 0.25, 0.15 is handed on. The max covers
        // an end reached a hair early through the epsilon, where the difference is negative.
        return std::max(0.0, _elapsed - _duration);
    }
    update(static_cast<float>(_elapsed / _duration));
    return 0;
}

void ActionInterval::followTime(float t) {
    if (_done || !_target) return;
    if (t < 1.0f) {
        const double goal = double(t) * _duration;
        if (goal > _elapsed) advance(goal - _elapsed);
        return;
    }
    advance(std::max(0.0, _duration - _elapsed));
    // Parts whose own sums fell a hair short get the last slack; a part that never ends
    // (RepeatForever inside) must not hang us, hence the bound.
    for (int i = 0; i < 64 && !_done && _target; ++i) advance(TIME_EPSILON);
}

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    s->_actions = collect(actions);
    double total = 0;
    // The sum serves followTime and outer composites; advance itself ends when the last part is
    // done, not when this time is reached.
    for (const auto& a : s->_actions) total += a->getDuration();
    s->_duration = total;
    return autoreleased(s);
}

Sequence* Sequence::clone() const { return create(cloneAll(_actions)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    // Only the first part starts now. Each later one starts when the part before it ends, so it
    // reads the node's state at that moment. An empty sequence finishes on its first advance.
    if (!_actions.empty()) _actions[0]->startWithTarget(target);
}

void Sequence::stop() {
    if (_current < _actions.size() && _actions[_current]->getTarget()) _actions[_current]->stop();
    ActionInterval::stop();
}

double Sequence::advance(double dt) {
    if (_done) return dt;
    _elapsed += dt;
    while (_current < _actions.size()) {
        FiniteTimeAction* part = _actions[_current].get();
        const double left = part->advance(dt);
        if (!_target) return 0;  // a part's callback stopped us
        if (!part->isDone()) return 0;
        // Stopped before _current moves on, because stop() reaches only the current part.
        part->stop();
        ++_current;
        if (_current < _actions.size()) _actions[_current]->startWithTarget(_target);
        // The next part gets the rest of the frame: with parts of 0.2 and 0.5 and a dt of 0.3, the
        // second starts with 0.1 already played.
        dt = left;
    }
    _done = true;
    return dt;
}

// This cannot loop: advance here drives the parts and does not call the sequence's own update.
void Sequence::update(float t) { followTime(t); }

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    s->_actions = collect(actions);
    double longest = 0;
    for (const auto& a : s->_actions) longest = std::max(longest, double(a->getDuration()));
    s->_duration = longest;
    return autoreleased(s);
}

Spawn* Spawn::clone() const { return create(cloneAll(_actions)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    // All parts start together, so each reads the node before any of them has moved it in advance.
    for (auto& a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        // Finished parts were stopped in advance already. The size check covers a stop before the
        // first start, when _finished is still empty.
        if (i < _finished.size() && !_finished[i] && _actions[i]->getTarget()) _actions[i]->stop();
    }
    ActionInterval::stop();
}

double Spawn::advance(double dt) {
    if (_done) return dt;
    _elapsed += dt;
    double leftover = dt;  // parts that ended earlier leave the whole dt
    bool allDone = true;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        const double left = _actions[i]->advance(dt);
        // A part's callback may have stopped the spawn and with it the other parts, so none of
        // them is touched again.
        if (!_target) return 0;
        if (_actions[i]->isDone()) {
            _finished[i] = true;
            _actions[i]->stop();
            // The smallest rest belongs to the part that ended last: parts of 0.5 and 0.8 with a
            // dt of 1.0 leave 0.5 and 0.2, so 0.2 is handed on.
            leftover = std::min(leftover, left);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    _done = true;
    return leftover;
}

void Spawn::update(float t) { followTime(t); }

// --- Repeat ----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logTagged("action", "Repeat::create without an action");
        return nullptr;
    }
    auto* r = new Repeat();
    r->_inner = action;
    r->_times = times;
    // Zero times gives a duration of zero; the inner action is then never started and the first
    // advance finishes.
    r->_duration = double(action->getDuration()) * times;
    return autoreleased(r);
}

Repeat* Repeat::clone() const { return create(static_cast<FiniteTimeAction*>(_inner->clone()), _times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _count = 0;
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_count < _times && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

double Repeat::advance(double dt) {
    if (_done) return dt;
    _elapsed += dt;
    while (_count < _times) {
        const double left = _inner->advance(dt);
        if (!_target) return 0;
        if (!_inner->isDone()) return 0;
        _inner->stop();
        ++_count;
        // Starting afresh makes the inner action read the node again, so a MoveBy goes on from
        // where the last round ended.
        if (_count < _times) _inner->startWithTarget(_target);
        // One frame may hold several rounds: an inner action of 0.4 with a dt of 1.0 ends twice
        // and enters its third round with 0.2.
        dt = left;
    }
    _done = true;
    return dt;
}

void Repeat::update(float t) { followTime(t); }

// --- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        logTagged("action", "RepeatForever::create without an action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->_inner = action;
    // This is the length of one round. advance never sets _done, so the action runs until it is
    // stopped and a Sequence does not get past it.
    r->_duration = action->getDuration();
    return autoreleased(r);
}

RepeatForever* RepeatForever::clone() const { return create(static_cast<FiniteTimeAction*>(_inner->clone())); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

double RepeatForever::advance(double dt) {
    _elapsed += dt;
    for (;;) {
        const double left = _inner->advance(dt);
        if (!_target) return 0;
        if (!_inner->isDone()) return 0;
        _inner->stop();
        // Restarted before the checks below, so that the next frame finds a round already under
        // way.
        _inner->startWithTarget(_target);
        // A round that takes no time runs once per frame, not endlessly.
        if (_inner->getDuration() <= TIME_EPSILON || left <= 0) return 0;
        dt = left;
    }
}

// --- TargetedAction ----------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        logTagged("action", "TargetedAction::create without a target or an action");
        return nullptr;
    }
    auto* t = new TargetedAction();
    t->_forcedTarget = target;
    // _forcedTarget is held by hand: this retain is paired with the release in the destructor,
    // which keeps the node alive as long as the action.
    target->retain();
    t->_inner = action;
    t->_duration = action->getDuration();
    return autoreleased(t);
}

TargetedAction::~TargetedAction() {
    if (_forcedTarget) _forcedTarget->release();
}

TargetedAction* TargetedAction::clone() const {
    // The copy acts on the same node; only the inner action is duplicated.
    return create(_forcedTarget, static_cast<FiniteTimeAction*>(_inner->clone()));
}

void TargetedAction::startWithTarget(Node* target) {
    // The wrapper keeps the target it was given, which marks it as running, while the inner action
    // works on the forced one. The _target check in advance therefore asks whether the wrapper was
    // stopped, not the inner action.
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(_forcedTarget);
}

void TargetedAction::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

double TargetedAction::advance(double dt) {
    if (_done) return dt;
    _elapsed += dt;
    const double left = _inner->advance(dt);
    if (!_target) return 0;
    if (!_inner->isDone()) return 0;
    _inner->stop();
    _done = true;
    return left;
}

void TargetedAction::update(float t) { followTime(t); }

// --- DelayTime ---------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* d = new DelayTime();
    d->setDuration(duration);
    return autoreleased(d);
}

// The length is the only setting; the waiting itself is done by the clock in
// ActionInterval::advance.
DelayTime* DelayTime::clone() const { return create(getDuration()); }

}  // namespace engine
