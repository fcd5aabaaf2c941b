/*
 * Binds an action to its node: starting records the target, stopping clears it but keeps the
 * original target.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

}  // namespace engine
