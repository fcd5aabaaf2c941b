// BridgeHooks: the process's one set of hooks and their default wiring.
#include "platform/BridgeHooks.h"

#include "account/GameUser.h"
#include "ui/MyBaseScene.h"
#include "ui/ScreenFramework.h"

BridgeHooks::BridgeHooks() {
    activeController = [](engine::Scene* runningScene) {
        if (MyBaseScene* screen = MyHelpers::sceneToMyBaseScene(runningScene)) screen->onActiveKestraController();
    };
    movieReward = [] { GameUser::getInstance()->addCoinForMovie(); };
}

BridgeHooks& BridgeHooks::get() {
    static BridgeHooks hooks;
    return hooks;
}
