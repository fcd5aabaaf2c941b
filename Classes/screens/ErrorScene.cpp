/*
 * Builds an error popup from its layout, plays a sound once it has loaded and closes it on OK. The
 * menu item, the control button and the back key all meet in onClickOK, where _closing lets a
 * single close through. The callback given at creation decides the way out: without one the popup
 * goes through the shared queue, with one it detaches itself and runs the callback last.
 */
#include "screens/ErrorScene.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "screens/LoadingScene.h"
#include "ui/Sound.h"
#include "util/Constant.h"

using namespace engine;

ErrorScene* ErrorScene::createLayer(std::function<void()> callback) {
    auto* popup = new ErrorScene();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    popup->_callback = std::move(callback);
    MyHelpers::loadFrameAtlas();
    if (!popup->loadLayoutIntoSelf("PopupError.ccbi")) return nullptr;
    popup->onLoad();
    return popup;
}

void ErrorScene::onLoad() { Sound::getInstance()->playSE(Constant::SE::OK_L); }

void ErrorScene::onClickOK(Ref*) {
    if (_closing) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    if (!_callback) {
        // Returning before _closing is set leaves a later press able to close the popup.
        if (MyHelpers::sPopups.empty()) return;
        _closing = true;
        MyHelpers::removePopupLayer(this);
        if (LoadingScene* overlay = LoadingScene::findInstance(Director::getInstance()->getRunningScene()))
            overlay->removedPopup();
        return;
    }
    _closing = true;
    // Detaching may drop the last reference, so this one keeps the popup alive until the callback
    // has returned.
    RefPtr<ErrorScene> keep(this);
    removeFromParent();
    std::function<void()> callback = std::move(_callback);
    callback();
}

void ErrorScene::onBackKey() { onClickOK(this); }

MenuCallback ErrorScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickOK") return [this](Ref* sender) { onClickOK(sender); };
    return nullptr;
}

ControlCallback ErrorScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickOK") return [this](Ref* sender, Control::EventType) { onClickOK(sender); };
    return nullptr;
}
