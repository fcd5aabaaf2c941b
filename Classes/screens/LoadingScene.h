// LoadingScene: the loading overlay. It freezes the screen under it and spins its "loading"
// sprite until stopped. Layout "Loading.ccbi" (members "loading", "backBlack"; no selectors).
#pragma once

#include "ui/MyBaseScene.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class LoadingScene : public MyBaseScene {
public:
    // The overlay's tag on its parent (findInstance looks for it).
    static constexpr int TAG = 87673;
    // The spinner turns this many degrees a second.
    static constexpr float SPIN_DEGREES_PER_SECOND = 360.0f;

    // A new overlay with its layout loaded (autoreleased); null when the layout does not load.
    static LoadingScene* createLayer();
    // The first overlay among the descendants of node tagged TAG, or null.
    static LoadingScene* findInstance(engine::Node* node);

    // Freezes parent's children, adds the overlay to parent under TAG and starts the spinner.
    void startAnimation(engine::Node* parent);
    // Resumes the parent's children and removes the overlay.
    void stopAnimation();
    void pauseAnimation();
    void restartAnimation();
    // Adds itself again to its parent through startAnimation (re-freezing its siblings).
    void restorePause();
    // After a popup closed over the overlay (its removal resumed everything): 0.15 s later the
    // parent's subtree is frozen again, the overlay itself left running.
    void removedPopup();

    // An overlay ignores the application hooks.
    void applicationWillEnterForeground() override {}
    void applicationDidEnterBackground() override {}

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Sprite* getLoadingSprite() const { return _loading; }

private:
    LoadingScene() = default;

    engine::Sprite* _loading = nullptr;
    engine::LayerColor* _backBlack = nullptr;
};
