/*
 * Covers a parent node with a spinning overlay while the parent's other children are paused.
 * startAnimation freezes, attaches and spins; stopAnimation undoes this. restorePause and
 * removedPopup bring the freeze back after something else has resumed the siblings.
 */
#include "screens/LoadingScene.h"

#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
constexpr int SPIN_ACTION_TAG = 0x10AD;
constexpr float REFREEZE_DELAY = 0.15f;
}  // namespace

LoadingScene* LoadingScene::createLayer() {
    auto* layer = new LoadingScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    MyHelpers::loadFrameAtlas();
    if (!layer->loadLayoutIntoSelf("Loading.ccbi")) return nullptr;
    layer->checkMembers("LoadingScene", {{"loading", layer->_loading}, {"backBlack", layer->_backBlack}});
    return layer;
}

LoadingScene* LoadingScene::findInstance(Node* node) {
    for (Node* tagged : MyHelpers::findByTagAll(node, TAG)) {
        // Another node could carry the same tag, so the type is checked too.
        if (auto* overlay = dynamic_cast<LoadingScene*>(tagged)) return overlay;
    }
    return nullptr;
}

bool LoadingScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "loading", Sprite*, _loading);
    LAYOUT_ASSIGN_MEMBER(target, "backBlack", LayerColor*, _backBlack);
    return false;
}

void LoadingScene::startAnimation(Node* parent) {
    if (!parent) return;
    // Pausing comes before addChild, so a newly attached overlay is not frozen along with its
    // siblings.
    MyHelpers::pauseChildrenAll(parent);
    if (getParent() != parent) parent->addChild(this);
    setTag(TAG);
    restartAnimation();
}

void LoadingScene::stopAnimation() {
    Node* parent = getParent();
    if (!parent) return;
    MyHelpers::resumeChildrenAll(parent);
    removeFromParent();
}

void LoadingScene::pauseAnimation() {
    if (_loading) _loading->stopActionByTag(SPIN_ACTION_TAG);
}

void LoadingScene::restartAnimation() {
    if (!_loading) return;
    // Without this, a second call would stack two spins and turn the sprite 720 degrees a second.
    _loading->stopActionByTag(SPIN_ACTION_TAG);
    Action* spin = RepeatForever::create(RotateBy::create(1.0f, SPIN_DEGREES_PER_SECOND));
    spin->setTag(SPIN_ACTION_TAG);
    _loading->runAction(spin);
}

void LoadingScene::restorePause() {
    Node* parent = getParent();
    if (!parent) return;
    // Detaching drops the parent's reference, so this one keeps the overlay alive until it is
    // attached again.
    RefPtr<LoadingScene> keep(this);
    removeFromParentAndCleanup(false);
    startAnimation(parent);
}

void LoadingScene::removedPopup() {
    MyHelpers::delay(
        REFREEZE_DELAY,
        [this] {
            // Looked up only now, since the overlay may have been detached during the delay.
            Node* parent = getParent();
            if (!parent) return;
            MyHelpers::pauseAll(parent);
            // Must follow pauseAll, which freezes the overlay as well.
            MyHelpers::resumeAll(this);
        },
        this);
}
