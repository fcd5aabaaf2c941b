// Layer: a node that fills the design area; screens and popups derive from it.
#pragma once

#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();

    Layer();
    // Content size = the director's design size; anchor in the middle, position is the
    // bottom-left corner.
    bool init() override;
};

}  // namespace engine
