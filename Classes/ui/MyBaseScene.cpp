/*
 * Runs the shared life of a screen: it puts ads up on entry and on return to the foreground,
 * offers the share bonus at the same moments, and handles the back key. A layout file is loaded
 * into the screen as a child, localized, and then searched by child position for its panel. The ad
 * handles are static, so all screens work on the same three, and a screen that exits leaves the
 * banner's handle in place for the next one.
 */
#include "ui/MyBaseScene.h"

#include "account/GameUser.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "ui/LocalizedLabels.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

using namespace engine;

AdService::AdHandle MyBaseScene::sAdhandle = 0;
AdService::AdHandle MyBaseScene::sIconAd = 0;
AdService::AdHandle MyBaseScene::sIconAdWall = 0;

namespace {
constexpr float FOREGROUND_AD_DELAY = 0.2f;

void offerShareBonus(Node* screen) { GameUser::getInstance()->rankUpAfterShare(screen); }
}  // namespace

MyBaseScene* MyBaseScene::create() {
    auto* layer = new MyBaseScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MyBaseScene::init() {
    if (!Layer::init()) return false;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) onBackKey();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void MyBaseScene::onEnter() {
    Layer::onEnter();
    createAd();
    offerShareBonus(this);
}

void MyBaseScene::onExit() {
    Layer::onExit();
    removeAllAd(false);
}

void MyBaseScene::applicationWillEnterForeground() {
    // Only the ads wait for the delay; the share bonus below is offered at once.
    MyHelpers::delay(
        FOREGROUND_AD_DELAY, [this] { createAd(); }, this);
    offerShareBonus(this);
}

void MyBaseScene::applicationDidEnterBackground() { removeAllAd(true); }

void MyBaseScene::onActiveKestraController() { offerShareBonus(this); }

// An open popup takes the key first, so one press closes a popup or leaves the screen, not both.
void MyBaseScene::onBackKey() {
    if (!MyHelpers::sPopups.empty()) {
        MyHelpers::removePopupLayer(nullptr);
        return;
    }
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    Director::getInstance()->popScene();
}

void MyBaseScene::removeAllAd(bool withBanner) {
    if (withBanner) {
        AdService::removeAd(sAdhandle);
        sAdhandle = 0;
    }
    AdService::removeAd(sIconAd);
    sIconAd = 0;
    AdService::removeAd(sIconAdWall);
    sIconAdWall = 0;
}

// An ignored click does not renew the time, so the guard runs from the last accepted click. With a
// guard of 0.5 s, clicks at 10.0, 10.3 and 10.6 would be accepted, ignored and accepted.
bool MyBaseScene::ignoreClick() {
    const double now = MyHelpers::getCurrentTime();
    if (now - _lastClickTime < CLICK_GUARD_SECONDS) return true;
    _lastClickTime = now;
    return false;
}

MenuCallback MyBaseScene::onResolveMenuSelector(Ref*, const std::string&) { return nullptr; }

ControlCallback MyBaseScene::onResolveControlSelector(Ref*, const std::string&) { return nullptr; }

bool MyBaseScene::onAssignMember(Ref*, const std::string&, Node*) { return false; }

void MyBaseScene::onNodeLoaded(Node*, LayoutLoader*) {}

Node* MyBaseScene::getLayoutRoot() const { return _children.empty() ? nullptr : _children.front(); }

Node* MyBaseScene::getPopupPanel() const {
    Node* root = getLayoutRoot();
    if (!root || root->getChildrenCount() < 2) return nullptr;
    return root->getChildren()[1];
}

// Keeps the first position found, so later calls still give the resting place after the panel has
// moved. While there is no panel nothing is latched, and the next call looks again.
Vec2 MyBaseScene::getPanelHome() {
    if (!_panelHomeKnown) {
        if (Node* panel = getPopupPanel()) {
            _panelHome = panel->getPosition();
            _panelHomeKnown = true;
        }
    }
    return _panelHome;
}

bool MyBaseScene::loadLayoutIntoSelf(const std::string& file) {
    LayoutLoader loader;
    Node* root = loader.readNodeGraphFromFile(file, this, getContentSize());
    if (!root) {
        logTagged("assert", "%s: the layout did not load", file.c_str());
        return false;
    }
    // Localize before adjusting: the shift depends on each label's font name and text height,
    // which localizing changes.
    MyHelpers::localizeStringAndFont(root);
    MyHelpers::adjustLabelPosition(root);
    addChild(root);
    // Called for its caching, and only after addChild, since the panel is found through this
    // node's children.
    getPanelHome();
    return true;
}

bool MyBaseScene::checkMembers(const char* screenName,
                               std::initializer_list<std::pair<const char*, const Node*>> members) const {
    return MyHelpers::checkLayoutMembers(screenName, members);
}

void MyBasePopup::onBackKey() {
    if (!MyHelpers::sPopups.empty()) MyHelpers::removePopupLayer(nullptr);
}
