// Action: something a node does over time (move, fade, a delay, a call...). Actions are run with
// Node::runAction and stepped once per frame by the ActionManager.
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Lifecycle: startWithTarget(node) when it starts (it reads the node's starting state then), then
// step(dt) once per frame until isDone(), then stop(). An action runs on one node at a time; use
// clone() to run the same thing on several.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Time comparisons allow this much slack (seconds) so that float frame steps such as 1/60
    // reach a boundary on the frame where they should, not one frame late.
    static constexpr double TIME_EPSILON = 1e-6;

    // A fresh, not-started copy (autoreleased).
    virtual Action* clone() const = 0;

    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; forgets the target.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by `dt` seconds.
    virtual void step(float dt);
    // Applies progress `t` (0 = start, 1 = end; eases may go outside for a moment).
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;  // not retained: the action manager retains running targets
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a known duration. advance() is the exact-time stepping that sequences rely on:
// it returns the part of dt left over once the action has finished, so the next action of a
// sequence starts with it in the same frame.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(_duration); }
    void setDuration(float duration) { _duration = duration < 0 ? 0 : duration; }

    // Advances by `dt`; returns the unused part of dt (0 while still running).
    virtual double advance(double dt) = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override { advance(dt); }
    bool isDone() const override { return _done; }

protected:
    double _duration = 0;
    bool _done = false;
};

}  // namespace engine
