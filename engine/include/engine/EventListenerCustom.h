// Custom listener: hears events dispatched by name (EventDispatcher::dispatchCustomEvent).
#pragma once

#include "engine/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);

    const std::string& getEventName() const { return _eventName; }
    // An empty std::function converts to false, so the dispatcher refuses a listener made without
    // a callback.
    bool checkAvailable() const override { return static_cast<bool>(_callback); }
    EventListenerCustom* clone() const override;

private:
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    // Friendship is not inherited, so the base's friend line does not cover the private members
    // here; _callback has no accessor.
    friend class EventDispatcher;
    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace engine
