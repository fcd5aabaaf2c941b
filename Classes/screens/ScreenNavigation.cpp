// ScreenNavigation: the screens the model opens.
#include "screens/ScreenNavigation.h"

#include "screens/AppliTopScene.h"
#include "screens/PlayScene.h"
#include "screens/RouletteScene.h"
#include "ui/ScreenFramework.h"

#include "engine/Director.h"
#include "engine/Scene.h"

// When no lobby scene can be built, the running scene stays.
void ScreenNavigation::openLobby() {
    if (engine::Scene* lobby = AppliTopScene::createScene()) MyHelpers::replaceScene(lobby);
}

// Asks whether the scene takes a popup before building one, because createLayer already plays a
// sound and starts the slide. True means the roulette was handed to the popup queue.
bool ScreenNavigation::openDailyRoulette() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !MyHelpers::canAddPopupScene(scene)) return false;
    RouletteScene* roulette = RouletteScene::createLayer();
    if (!roulette) return false;
    MyHelpers::addPopupLayer(scene, roulette);
    return true;
}

// False when there is no current play scene.
bool ScreenNavigation::isFirstRunFlow() const {
    const PlayScene* table = PlayScene::getCurrentScene();
    return table && table->isFirstRunFlow();
}
