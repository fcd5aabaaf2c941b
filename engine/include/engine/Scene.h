// Scene: the root of a node tree that the director shows. It fills the design area.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    Scene();
    // Sets the content size to the director's design size; anchor in the middle, position is the
    // bottom-left corner.
    bool init() override;
    Scene* getScene() const override { return const_cast<Scene*>(this); }
};

}  // namespace engine
