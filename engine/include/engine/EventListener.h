// EventListener: the base of touch, keyboard and custom listeners. A listener is registered with
// the EventDispatcher either bound to a node (scene-graph priority: the node drawn on top hears
// first; the listener lives and pauses with its node) or with a fixed priority.
#pragma once

#include "engine/Ref.h"

#include <string>

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // A disabled listener hears nothing (it stays registered).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Whether the listener is fit to be registered (its callbacks are set as its kind needs).
    virtual bool checkAvailable() const = 0;
    virtual EventListener* clone() const = 0;

    // Set by the dispatcher.
    bool isRegistered() const { return _registered; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isPaused() const { return _paused; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Node* _node = nullptr;  // not retained; the node removes its listeners when it goes away
    int _fixedPriority = 0;
};

}  // namespace engine
