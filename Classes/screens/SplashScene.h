// SplashScene: the first screen on Android. A plain layer over the "Splash.ccbi" layout that
// replaces itself with the lobby half a second after it is initialised.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class SplashScene : public engine::Layer {
public:
    static constexpr float SHOW_SECONDS = 0.5f;
    static constexpr const char* LAYOUT_FILE = "Splash.ccbi";

    // The layout's scene with the layer as its last child. Without the layout, an empty scene
    // still carries the layer, so the lobby comes anyway.
    static engine::Scene* createScene();
    static SplashScene* create();

    bool init() override;

private:
    void showLobby();
};
