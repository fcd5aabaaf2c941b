// Touch listener that hears touches one at a time. onTouchBegan decides: answering true claims
// the touch, and only a listener that claimed it hears its moves and its end or cancellation.
// With swallowing on, a claimed touch reaches no listener after this one.
#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <set>

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    // Called on the frame thread, in dispatch order.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    EventListenerTouchOneByOne* clone() const override;

    // Touch ids this listener has claimed and not yet seen end.
    bool hasClaimed(int touchId) const { return _claimed.count(touchId) != 0; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    friend class EventDispatcher;
    bool _swallow = false;
    std::set<int> _claimed;
};

}  // namespace engine
