/*
 * Tells from the depth of the scene stack, now and at construction, whether its screen was pushed,
 * and goes back accordingly, once.
 */
#include "screens/SideScreenExit.h"

#include "screens/PlayScene.h"

#include "engine/Director.h"

#include <algorithm>

SideScreenExit::SideScreenExit() : _stackAtCreation(engine::Director::getInstance()->getSceneStackSize()) {}

bool SideScreenExit::wasPushed() const {
    // Pushed over one scene, the stack grows from 1 to 2, and 2 > 1. A replacement leaves it at 1.
    // The floor of 1 keeps a first scene, built while the stack is empty, from counting as pushed.
    return engine::Director::getInstance()->getSceneStackSize() > std::max<size_t>(_stackAtCreation, 1);
}

void SideScreenExit::leave() {
    if (_leaving) return;
    _leaving = true;
    if (wasPushed()) {
        engine::Director::getInstance()->popScene();
    } else {
        PlayScene::popToPlayOrTop();
    }
}
