// Touch listener registration shared by the UI nodes.
#include "TouchListenerHelper.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

// Moves the four handlers into a new listener and registers it with the director's event
// dispatcher on behalf of the node, so whatever the handlers capture must stay valid for as long
// as the listener can call them.
void attachTouchListener(Node* node, TouchHandlers handlers) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    listener->onTouchCancelled = std::move(handlers.cancelled);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

// A null touch reads as the origin.
Vec2 touchLocation(const Touch* touch) { return touch ? touch->getLocation() : Vec2::ZERO; }

}  // namespace engine
