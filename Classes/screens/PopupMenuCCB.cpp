/*
 * Builds a choice popup from a named layout and turns its input into one integer answer for the
 * opener. createLayer makes the object, loads the layout, during which the resolve and assign
 * methods bind selectors and members, and only then runs the load step. Answer buttons, the close
 * button and the back key all end in closeWith, which starts the removal before it calls the
 * opener's callback. The campaign button is separate: it saves the round and changes scene without
 * giving an answer.
 */
#include "screens/PopupMenuCCB.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/AdService.h"
#include "platform/GoogleAnalyticsService.h"
#include "ui/Sound.h"
#include "util/Constant.h"

#include <algorithm>

using namespace engine;

PopupMenuCCB* PopupMenuCCB::createLayer(const std::string& layout, bool withSound, bool keep) {
    auto* popup = new PopupMenuCCB();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    popup->_withSound = withSound;
    popup->_keep = keep;
    MyHelpers::loadFrameAtlas();
    if (!popup->loadLayoutIntoSelf(layout)) return nullptr;
    popup->onLoad();
    return popup;
}

void PopupMenuCCB::onLoad() {
    // Stops at the first tag that no node carries: with nodes on 100, 101 and 103, the first two
    // tags are cleared and 103 stays. Optional parts must therefore be numbered without gaps.
    for (int tag = FIRST_REMOVED_TAG;; ++tag) {
        std::vector<Node*> tagged = MyHelpers::findByTagAll(this, tag);
        if (tagged.empty()) break;
        for (Node* node : tagged) node->removeFromParent();
    }
    if (auto& loadCampaignButton = ScreenHooks::get().loadCampaignButton) loadCampaignButton(this);
    if (_withSound) Sound::getInstance()->playSE(Constant::SE::OK_S);
    if (!AdService::rakutenConnecting()) {
        if (_rakutenText) _rakutenText->setVisible(false);
        if (_rakutenButton) _rakutenButton->setVisible(false);
    }
}

void PopupMenuCCB::closeWith(int choice) {
    if (_closing) return;
    _closing = true;
    // Removal may drop the last reference to the popup, yet _callback is still read below; this
    // reference keeps the object alive until the method returns.
    RefPtr<PopupMenuCCB> keep(this);
    const bool queued = std::any_of(MyHelpers::sPopups.begin(), MyHelpers::sPopups.end(),
                                    [this](const MyHelpers::PopupEntry& e) { return e.second == this; });
    if (queued) {
        MyHelpers::removePopupLayer(this);
    } else {
        // Put straight on a scene (not queued): it still has to go.
        MyHelpers::removePopupLayer(this, [] {
            if (MyHelpers::closePopupCallback) MyHelpers::closePopupCallback();
        });
    }
    if (_callback) _callback(choice);
}

void PopupMenuCCB::onClickButton(Ref* sender) {
    if (ignoreClick()) return;
    auto* button = dynamic_cast<Node*>(sender);
    closeWith(button ? button->getTag() : Node::INVALID_TAG);
}

void PopupMenuCCB::onClickClose(Ref*) {
    // closeWith tests the flag too, but testing it here also keeps a second press from playing the
    // sound again.
    if (_closing) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    closeWith(CLOSED);
}

void PopupMenuCCB::onClickCampaign(Ref*) {
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    // The round has to be saved before the scene is replaced, while the play screen can still be
    // reached.
    if (PlayScreenHooks* play = MyHelpers::currentPlayScreen()) play->saveGame();
    MyHelpers::cancelToastTop();
    if (auto& createCampaignScene = ScreenHooks::get().createCampaignScene) {
        if (Scene* campaign = createCampaignScene()) MyHelpers::replaceScene(campaign);
    }
    GoogleAnalyticsService::sendEvent("Campaign", "CampButton", "CampButton_Setting");
}

void PopupMenuCCB::onBackKey() {
    if (_backKeyEnabled) onClickClose(this);
}

MenuCallback PopupMenuCCB::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickButton") return [this](Ref* sender) { onClickButton(sender); };
    if (name == "onClickClose") return [this](Ref* sender) { onClickClose(sender); };
    if (name == "onClickCampaign") return [this](Ref* sender) { onClickCampaign(sender); };
    return nullptr;
}

// Accepts the same names as the menu resolver, so a layout may use either kind of button; the
// event type is dropped.
ControlCallback PopupMenuCCB::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickButton") return [this](Ref* sender, Control::EventType) { onClickButton(sender); };
    if (name == "onClickClose") return [this](Ref* sender, Control::EventType) { onClickClose(sender); };
    if (name == "onClickCampaign") return [this](Ref* sender, Control::EventType) { onClickCampaign(sender); };
    return nullptr;
}

bool PopupMenuCCB::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "rakutenText", Sprite*, _rakutenText);
    LAYOUT_ASSIGN_MEMBER(target, "rakutenButton", Node*, _rakutenButton);
    return false;
}
