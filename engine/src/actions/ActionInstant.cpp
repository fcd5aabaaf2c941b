/*
 * Runs actions that do all their work in one moment, as a callback or a change to the target node.
 * Both advance and update lead to execute, and whichever comes first sets _done, so the other does
 * nothing until the flag is cleared. Node actions do nothing without a target.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {
namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

double ActionInstant::advance(double dt) {
    if (!_done) {
        // Set before execute, so a callback that drives this same action again cannot run it
        // twice.
        _done = true;
        execute();
    }
    // No time is used up, so a Sequence passes the whole dt to its next part in the same frame.
    return dt;
}

void ActionInstant::update(float) {
    if (!_done) {
        _done = true;
        execute();
    }
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->_fn = std::move(fn);
    return autoreleased(a);
}
CallFunc* CallFunc::clone() const { return create(_fn); }
void CallFunc::execute() {
    if (_fn) _fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* a = new CallFuncN();
    a->_fn = std::move(fn);
    return autoreleased(a);
}
CallFuncN* CallFuncN::clone() const { return create(_fn); }
void CallFuncN::execute() {
    if (_fn && _target) _fn(_target);
}

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return create(); }
void Show::execute() {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return create(); }
void Hide::execute() {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::execute() {
    // The state is read when the action runs, so two runs in a row leave the node as it was.
    if (_target) _target->setVisible(!_target->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->_position = position;
    return autoreleased(a);
}
Place* Place::clone() const { return create(_position); }
void Place::execute() {
    if (_target) _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return autoreleased(a);
}
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }
void RemoveSelf::execute() {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine
