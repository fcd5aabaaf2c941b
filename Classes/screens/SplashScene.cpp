/*
 * Puts a layer over the splash layout and lets a one-shot timer, started in the layer's init,
 * replace the scene with the lobby.
 */
#include "screens/SplashScene.h"

#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "screens/AppliTopScene.h"
#include "ui/ScreenFramework.h"

SplashScene* SplashScene::create() {
    auto* layer = new SplashScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* SplashScene::createScene() {
    SplashScene* layer = create();
    // Loaded before the layout, so that frames from this sheet are in the cache when the layout is
    // built.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(AppliTopScene::TOP_SHEET);
    engine::Scene* scene = MyHelpers::createSceneWithCcbi(LAYOUT_FILE, layer);
    if (!scene) scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool SplashScene::init() {
    if (!engine::Layer::init()) return false;
    // Started here rather than in createScene, so the lobby does not depend on the layout having
    // loaded.
    scheduleOnce([this](float) { showLobby(); }, SHOW_SECONDS, "splash.lobby");
    return true;
}

void SplashScene::showLobby() {
    if (engine::Scene* lobby = AppliTopScene::createScene()) MyHelpers::replaceScene(lobby);
}
