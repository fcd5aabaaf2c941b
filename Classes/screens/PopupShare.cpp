/*
 * Builds the popup from a layout chosen by the caller and turns its button taps into posts or a
 * store alert. The resolvers hand the layout a callback by name, and each click handler first goes
 * through acceptAndClose, so a refused click ends there with no sound and no post. After an
 * accepted click the handlers use only singletons and static calls, because the popup has already
 * been given up for removal.
 */
#include "screens/PopupShare.h"

#include "engine/SpriteFrameCache.h"
#include "platform/MyOSService.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"

using namespace engine;

PopupShare* PopupShare::createLayer(const std::string& layout) {
    auto* popup = new PopupShare();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    // From here the autorelease pool owns the popup, so a layout failure below returns null
    // without a delete; a failed init above has to delete by hand.
    popup->autorelease();
    MyHelpers::loadFrameAtlas();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(SHEET);
    if (!popup->loadLayoutIntoSelf(layout)) return nullptr;
    return popup;
}

bool PopupShare::acceptAndClose() {
    if (ignoreClick()) return false;
    MyHelpers::removePopupLayer(this);
    return true;
}

void PopupShare::post(int kind) {
    const std::string text = LocalizedString(SHARE_TEXT_KEY);
    MyOSService::postSNS(kind, text.c_str());
}

void PopupShare::onClickTwitter(Ref*) {
    if (!acceptAndClose()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    post(TWITTER);
}

void PopupShare::onClickFacebook(Ref*) {
    if (!acceptAndClose()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    post(FACEBOOK);
}

void PopupShare::onClickLine(Ref*) {
    if (!acceptAndClose()) return;
    post(LINE);
}

void PopupShare::onClickReview(Ref*) {
    if (!acceptAndClose()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    MyOSService::showSupportReviewAlert(Constant::APPSTORE_URL);
}

void PopupShare::onClickClose(Ref*) {
    if (!acceptAndClose()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
}

MenuCallback PopupShare::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target == this) {
        if (name == "onClickClose") return [this](Ref* s) { onClickClose(s); };
        if (name == "onClickTwitter") return [this](Ref* s) { onClickTwitter(s); };
        if (name == "onClickFacebook") return [this](Ref* s) { onClickFacebook(s); };
        if (name == "onClickLine") return [this](Ref* s) { onClickLine(s); };
        if (name == "onClickReview") return [this](Ref* s) { onClickReview(s); };
    }
    return MyBaseScene::onResolveMenuSelector(target, name);
}

ControlCallback PopupShare::onResolveControlSelector(Ref* target, const std::string& name) {
    // Reuses the menu lookup, base class included, and drops the event type; a name nobody knows
    // gives null, not a wrapper around an empty callback.
    if (MenuCallback menu = onResolveMenuSelector(target, name))
        return [menu](Ref* sender, Control::EventType) { menu(sender); };
    return nullptr;
}
