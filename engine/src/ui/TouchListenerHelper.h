// Shared by the UI nodes: registering a node's one-by-one touch handlers with the director's
// event dispatcher, and reading a touch's world location.
#pragma once

#include "engine/Geometry.h"

#include <functional>

namespace engine {

class Node;
class Touch;
class Event;

struct TouchHandlers {
    std::function<bool(Touch*, Event*)> began;
    std::function<void(Touch*, Event*)> moved;
    std::function<void(Touch*, Event*)> ended;
    std::function<void(Touch*, Event*)> cancelled;
};

// A swallowing one-by-one listener tied to `node` (scene-graph priority: it hears touches while
// the node is running and not paused, topmost nodes first).
void attachTouchListener(Node* node, TouchHandlers handlers);
// The touch's location in world (design) points.
Vec2 touchLocation(const Touch* touch);

}  // namespace engine
