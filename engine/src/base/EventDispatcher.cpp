/*
 * Registers listeners and delivers touches, keys and custom events to them in priority order.
 * _listeners owns them, and _byNode indexes those bound to a node by plain pointer, so both must
 * change together. Each dispatch walks a snapshot from orderedListeners() and asks canHear() just
 * before a callback, so listeners removed or paused by an earlier callback are skipped and new
 * ones wait for the next event. A touch is remembered by id from its beginning, and its later
 * events go only to the listeners that claimed it then.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {
namespace {

// Drawing order of the running scene: negative-z children, the node, the other children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z, as the loop stops at the first one that is
    // not negative.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order);
    // The map's size serves as the next number. A node with one child at z -1 and one at z 0 gives
    // 0 to the first child, 1 to itself and 2 to the second.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}

}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        logTagged("events", "listener refused: no node to bind it to");
        return;
    }
    // A listener can be registered only once at a time, since it has room for just one node and
    // one priority.
    if (!listener || listener->_registered || !listener->checkAvailable()) {
        logTagged("events", "listener refused: null, already registered or missing its callbacks");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    addListener(listener);
    _byNode[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    // orderedListeners() splits fixed listeners by sign: negative ones run before those bound to
    // nodes, positive ones after. Zero has no place in that order.
    if (fixedPriority == 0) {
        logTagged("events", "listener refused: fixed priority 0 is the scene graph's");
        return;
    }
    if (!listener || listener->_registered || !listener->checkAvailable()) {
        logTagged("events", "listener refused: null, already registered or missing its callbacks");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 puts these listeners after those bound to nodes. A refusal shows in
    // isRegistered(), and the caller gets null.
    addEventListenerWithFixedPriority(listener, 1);
    return listener->isRegistered() ? listener : nullptr;
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->_registered = true;
    // A pause from an earlier registration does not carry over.
    listener->_paused = false;
    _listeners.emplace_back(listener);
}

// Undoes everything except the place in _listeners, which the caller has to handle. _registered
// goes false first, and that is what makes a dispatch already under way skip this listener.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    if (listener->_node) {
        auto it = _byNode.find(listener->_node);
        if (it != _byNode.end()) {
            auto& list = it->second;
            list.erase(std::remove(list.begin(), list.end(), listener), list.end());
            if (list.empty()) _byNode.erase(it);
        }
        listener->_node = nullptr;
    }
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
        // Without this, a listener registered again later would still hold touches from its
        // earlier life.
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // _listeners may hold the last reference, and the listener is still needed while it is being
    // erased.
    RefPtr<EventListener> keep(listener);
    unregister(listener);
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [&](const RefPtr<EventListener>& l) { return l.get() == listener; }),
                     _listeners.end());
}

template <class F>
void EventDispatcher::forEachInTree(Node* node, bool recursive, F&& fn) {
    if (!node) return;
    // Visits the parent before its children. The child list is walked directly, so fn must not add
    // or remove children.
    fn(node);
    if (!recursive) return;
    for (Node* child : node->getChildren()) forEachInTree(child, true, fn);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    forEachInTree(node, recursive, [this](Node* n) {
        auto it = _byNode.find(n);
        if (it == _byNode.end()) return;
        // Works on a copy, because each removal shortens the original vector and the last one
        // erases its map entry.
        const std::vector<EventListener*> listeners = it->second;
        for (EventListener* l : listeners) removeEventListener(l);
    });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // Collected first and removed afterwards, since removeEventListener() erases from the vector
    // being walked here.
    std::vector<EventListener*> doomed;
    for (const auto& l : _listeners) {
        if (l->getType() == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l.get())->getEventName() == eventName) {
            doomed.push_back(l.get());
        }
    }
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> all;
    // The swap empties the member at once, while the local vector keeps every listener alive until
    // it has been unregistered.
    all.swap(_listeners);
    for (const auto& l : all) unregister(l.get());
    _byNode.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    forEachInTree(node, recursive, [this](Node* n) {
        auto it = _byNode.find(n);
        if (it == _byNode.end()) return;
        // The flag sits on each listener, not on the node, so a listener added to the node
        // afterwards starts unpaused.
        for (EventListener* l : it->second) l->_paused = true;
    });
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    forEachInTree(node, recursive, [this](Node* n) {
        auto it = _byNode.find(n);
        if (it == _byNode.end()) return;
        for (EventListener* l : it->second) l->_paused = false;
    });
}

bool EventDispatcher::hasListenersForTarget(const Node* node) const { return _byNode.count(node) != 0; }

// A listener bound to a node also needs that node to be running; one with a fixed priority depends
// only on its own flags.
bool EventDispatcher::canHear(const EventListener* listener) {
    if (!listener->_registered || !listener->isEnabled() || listener->_paused) return false;
    return !listener->_node || listener->_node->isRunning();
}

// Returns owning pointers, so a listener removed in a callback stays valid until the dispatch loop
// is done. Fixed priorities -5, -1, 2 and 7 would come out as -5, -1, then the node listeners from
// top to bottom, then 2 and 7.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<RefPtr<EventListener>> low, graph, high;
    for (const auto& l : _listeners) {
        if (l->getType() != type) continue;
        if (l->_node) {
            graph.push_back(l);
        } else {
            (l->_fixedPriority < 0 ? low : high).push_back(l);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->_fixedPriority < b->_fixedPriority;
    };
    // The sort is stable, so listeners of equal priority keep the order in which they were
    // registered.
    std::stable_sort(low.begin(), low.end(), byPriority);
    std::stable_sort(high.begin(), high.end(), byPriority);

    if (!graph.empty()) {
        // Numbered afresh for each event, so changes in the tree or in z order count at once. The
        // walk covers the whole running scene and is skipped when no node listener of this type
        // exists.
        std::unordered_map<const Node*, size_t> order;
        if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawingOrder(scene, order);
        // Nodes outside the running scene cannot hear; leave them out.
        graph.erase(std::remove_if(graph.begin(), graph.end(),
                                   [&](const RefPtr<EventListener>& l) { return order.count(l->_node) == 0; }),
                    graph.end());
        std::stable_sort(graph.begin(), graph.end(),
                         [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                             return order[a->_node] > order[b->_node];  // drawn last = on top = first
                         });
    }

    std::vector<RefPtr<EventListener>> out;
    out.reserve(low.size() + graph.size() + high.size());
    out.insert(out.end(), low.begin(), low.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), high.begin(), high.end());
    return out;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    // A second begin for an id still in use first cancels the old touch, so its claimants are told
    // and released before the new one starts.
    if (_touches.count(id)) dispatchTouchCancelled(id);
    auto* raw = new Touch(id, location);
    RefPtr<Touch> touch(raw);
    // The RefPtr holds a reference of its own, so the one that came with new is given back here.
    raw->release();
    // Recorded even while dispatching is disabled. Nobody claims such a touch, so its later events
    // reach no listener.
    _touches[id] = touch;
    if (!_enabled) return;

    EventTouch event(EventTouch::EventCode::BEGAN);
    for (const auto& l : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        if (!canHear(l.get())) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        event.setCurrentTarget(listener->_node);
        const bool claimed = listener->onTouchBegan(touch.get(), &event);
        // The callback may have removed its own listener, which must not be given a claim then.
        if (claimed && listener->_registered) {
            listener->_claimed.insert(id);
            // Swallowing takes effect only together with a claim. A listener that claims without
            // swallowing lets those below it claim the same touch.
            if (listener->_swallow) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    RefPtr<Touch> touch = it->second;
    // The position is kept current even while disabled, so the next delivered event has the right
    // one.
    touch->moveTo(location);
    if (!_enabled) return;
    dispatchTouchEvent(id, static_cast<int>(EventTouch::EventCode::MOVED));
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    it->second->moveTo(location);
    // Goes on even when disabled, because the claims still have to be released;
    // dispatchTouchEvent() holds back the callbacks itself.
    dispatchTouchEvent(id, static_cast<int>(EventTouch::EventCode::ENDED));
}

void EventDispatcher::dispatchTouchCancelled(int id) {
    if (!_touches.count(id)) return;
    dispatchTouchEvent(id, static_cast<int>(EventTouch::EventCode::CANCELLED));
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied because each cancellation erases from _touches. An id that a callback has
    // already finished is skipped by the check in dispatchTouchCancelled().
    std::vector<int> ids;
    for (const auto& t : _touches) ids.push_back(t.first);
    for (int id : ids) dispatchTouchCancelled(id);
}

// Moves, ends and cancellations go to every listener that claimed the touch; swallowing only
// matters when the touch begins. An end or cancellation always releases every claim on it.
void EventDispatcher::dispatchTouchEvent(int id, int rawCode) {
    const auto code = static_cast<EventTouch::EventCode>(rawCode);
    // The callers have checked that the id exists; otherwise this lookup would insert an empty
    // touch. The local pointer keeps the touch alive after it is erased below.
    RefPtr<Touch> touch = _touches[id];
    const bool finishing = code != EventTouch::EventCode::MOVED;
    if (finishing) _touches.erase(id);

    EventTouch event(code);
    for (const auto& l : orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (!listener->hasClaimed(id)) continue;
        // Released before the check below, so a paused or disabled listener loses its claim too,
        // though it gets no callback.
        if (finishing) listener->_claimed.erase(id);
        if (!_enabled || !canHear(listener)) continue;
        event.setCurrentTarget(listener->_node);
        const auto& callback = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                               : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                      : listener->onTouchCancelled;
        if (callback) callback(touch.get(), &event);
    }
    // Claims held by listeners outside the running scene are released as well.
    if (finishing) {
        for (const auto& l : _listeners) {
            if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                static_cast<EventListenerTouchOneByOne*>(l.get())->_claimed.erase(id);
        }
    }
}

void EventDispatcher::dispatchKeyboard(EventKeyboard::KeyCode code, bool pressed) {
    if (!_enabled) return;
    EventKeyboard event(code, pressed);
    for (const auto& l : orderedListeners(EventListener::Type::KEYBOARD)) {
        // Checked at each turn and not once up front, as an earlier key callback may have paused
        // or removed this listener.
        if (!canHear(l.get())) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(l.get());
        event.setCurrentTarget(listener->_node);
        const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        // A listener may handle only presses or only releases, so the other callback can be empty.
        if (callback) callback(code, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    if (!_enabled) return;
    EventCustom event(eventName);
    // Passed on as a plain pointer. Callbacks run before this function returns, so the data must
    // stay valid at least that long.
    event.setUserData(userData);
    for (const auto& l : orderedListeners(EventListener::Type::CUSTOM)) {
        auto* listener = static_cast<EventListenerCustom*>(l.get());
        // The snapshot holds custom listeners of all names, so the name is compared here.
        if (listener->getEventName() != eventName || !canHear(listener)) continue;
        event.setCurrentTarget(listener->_node);
        listener->_callback(&event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
