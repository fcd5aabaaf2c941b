// Instant actions: they take no time and act once, at the frame they are reached
// (CallFunc, Show, Hide, ToggleVisibility, Place, RemoveSelf).
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

#include <functional>

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    // Acts at once and hands the whole dt on.
    double advance(double dt) override;
    void update(float t) override;

protected:
    // What the action does, once.
    virtual void execute() = 0;
};

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> _fn;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*)> _fn;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;

protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;

protected:
    void execute() override;
};

// Sets the position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

protected:
    void execute() override;

private:
    Vec2 _position;
};

// Removes the node from its parent (with cleanup by default: its actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;

protected:
    void execute() override;

private:
    bool _cleanup = true;
};

}  // namespace engine
