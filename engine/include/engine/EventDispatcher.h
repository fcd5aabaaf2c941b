// EventDispatcher: delivers touches, keys and custom events to registered listeners.
// The director owns one and feeds it from the host's input.
#pragma once

#include "engine/Event.h"
#include "engine/EventKeyboard.h"
#include "engine/EventListener.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class EventListenerCustom;
class Node;

// Order of delivery, the same for every kind of event:
//   1. fixed-priority listeners with priority < 0, lowest first;
//   2. scene-graph listeners, the node drawn on top first (reverse drawing order of the running
//      scene; several listeners of one node in the order they were added);
//   3. fixed-priority listeners with priority > 0, lowest first.
// A scene-graph listener hears nothing while its node is paused or not part of the running scene.
// Visibility is not considered: a listener whose node is hidden still hears (check in the callback).
// A node going away removes its listeners. Listeners added or removed by a callback take effect
// at once (a removed listener is not called again, an added one hears the next event).
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener. A listener can be registered once; an unfit listener
    // (checkAvailable() false), a null node or a fixed priority of 0 is refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);

    // Off: nothing is delivered.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Touches in design points. A began for an id that is already down cancels the old touch first.
    // Moves and ends of ids that are not down are ignored.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id);
    // Cancels every touch that is down (for example when the app goes to the background).
    void cancelAllTouches();
    // Touches down: began and not yet ended or cancelled.
    int getTouchCount() const { return static_cast<int>(_touches.size()); }

    void dispatchKeyboard(EventKeyboard::KeyCode code, bool pressed);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    size_t getListenerCount() const { return _listeners.size(); }
    bool hasListenersForTarget(const Node* node) const;

private:
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    // Listeners of `type` in delivery order, retained for the duration of a dispatch.
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
    static bool canHear(const EventListener* listener);
    void dispatchTouchEvent(int id, int code);
    template <class F>
    void forEachInTree(Node* node, bool recursive, F&& fn);

    std::vector<RefPtr<EventListener>> _listeners;  // in registration order
    std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
    std::map<int, RefPtr<Touch>> _touches;
    bool _enabled = true;
};

}  // namespace engine
