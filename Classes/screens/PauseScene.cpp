/*
 * Runs the pause menu over a poker table: loads and localizes the layout, trims it in onLoad, and
 * turns its buttons into calls on the current PlayScene, the links in PlayLinks and ScreenHooks,
 * sound and ads. The loader resolves the selectors and members while loadLayout runs, and onLoad
 * comes after the menu has been given its parent. The buttons reach the table through
 * PlayScene::getCurrentScene, so with no table there is nothing to continue or save.
 */
#include "screens/PauseScene.h"

#include "account/GameOptions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "platform/AdService.h"
#include "platform/GoogleAnalyticsService.h"
#include "screens/PlayScene.h"
#include "ui/LocalizedLabels.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {
constexpr float kLineHeightFactor = 1.5f;
constexpr const char* kNextFrameKey = "pause.back";
}  // namespace

PauseScene* PauseScene::createLayer() {
    auto* menu = new PauseScene();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    if (!menu->loadLayout()) return nullptr;
    return menu;
}

Scene* PauseScene::createScene() {
    PauseScene* menu = createLayer();
    if (!menu) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(menu);
    menu->onLoad();
    return scene;
}

bool PauseScene::loadLayout() {
    MyHelpers::loadFrameAtlas();
    // this is passed as the owner, so the loader asks this object for the button callbacks and the
    // member pointers.
    Node* root = MyHelpers::createNodeWithCcbi(LAYOUT_FILE, this);
    if (!root) return false;
    MyHelpers::localizeStringAndFont(root);
    MyHelpers::adjustLabelPosition(root);
    addChild(root);
    return true;
}

void PauseScene::setRound(int score, const std::string& highScoreKey) {
    _score = score;
    _highScoreKey = highScoreKey;
}

void PauseScene::onLoad() {
    // Stops at the first tag with no node: with nodes at 100, 101 and 103, the first two go and
    // 103 stays. The lookup's result is held in a local list, so removing nodes does not disturb
    // the loop over it.
    for (int tag = FIRST_DROPPED_TAG;; ++tag) {
        const std::vector<Node*> nodes = MyHelpers::findByTagAll(this, tag);
        if (nodes.empty()) break;
        for (Node* node : nodes) node->removeFromParentAndCleanup(true);
    }
    if (MyHelpers::isUnder4InchDevice()) {
        if (Node* campaign = MyHelpers::findByTag(this, CAMPAIGN_BUTTON_TAG))
            campaign->removeFromParentAndCleanup(true);
    } else if (ScreenHooks::get().loadCampaignButton) {
        ScreenHooks::get().loadCampaignButton(this);
    }
    std::vector<Label*> labels;
    for (Node* node : MyHelpers::findByTagAll(this, LINE_HEIGHT_LABEL_TAG))
        if (auto* label = dynamic_cast<Label*>(node)) labels.push_back(label);
    MyHelpers::changeLabelsLineHeight(labels, kLineHeightFactor);
    Sound::getInstance()->playSE(Constant::SE::OK_S);
}

void PauseScene::onBackKey() {
    // Continuing removes this menu from its parent, so it waits for the next frame and does not
    // happen inside the key event.
    scheduleOnce([this](float) { onClickContinue(nullptr); }, 0, kNextFrameKey);
}

void PauseScene::onClickContinue(Ref*) {
    if (ignoreClick()) return;
    // closePause plays the sound and removes this menu, so no member may be used after the call.
    if (PlayScene* table = PlayScene::getCurrentScene()) table->closePause();
}

void PauseScene::onClickNew(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
}

void PauseScene::onClickHome(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    if (!PlayLinks::get().createTopScene) {
        logTagged("PauseScene", "no lobby to go to");
        return;
    }
    if (Scene* scene = PlayLinks::get().createTopScene()) MyHelpers::replaceScene(scene);
}

void PauseScene::onClickHelp(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    if (!PlayLinks::get().createHelpScene) {
        logTagged("PauseScene", "no help screen");
        return;
    }
    // Pushed, not replaced: the table and this menu stay below, and PlayScene::onEnter freezes the
    // table again when the help screen closes.
    if (Scene* scene = PlayLinks::get().createHelpScene("", 1)) Director::getInstance()->pushScene(scene);
}

void PauseScene::onClickCampaign(Ref*) {
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    // Replacing the scene discards the table, so the round is written first; the next
    // PlayScene::createScene reads it back.
    if (PlayScene* table = PlayScene::getCurrentScene()) table->saveGame();
    MyHelpers::cancelToastTop();
    if (ScreenHooks::get().createCampaignScene) {
        if (Scene* scene = ScreenHooks::get().createCampaignScene()) MyHelpers::replaceScene(scene);
    } else {
        logTagged("PauseScene", "no campaign screen");
    }
    GoogleAnalyticsService::sendEvent("Campaign", "CampButton", "CampButton_Setting");
}

void PauseScene::onClickWall(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    // Handle 0 means the wall has not been started; the handle is kept in AdService and reused by
    // later presses.
    if (AdService::wallHandle == 0) AdService::wallHandle = AdService::startWall();
    AdService::showWall(AdService::wallHandle);
}

void PauseScene::onClickSound(Ref*) {
    GameOptions* options = GameOptions::getInstance();
    options->soundEnabled = !options->soundEnabled && !options->musicEnabled;
    // Turning effects on at volume 0 would stay silent, so the default volume comes with it. A
    // volume above 0 is kept.
    if (options->soundEnabled && options->volume <= 0) options->volume = GameOptions::DEFAULT_VOLUME;
    options->save();
    Sound::getInstance()->playSE(Constant::SE::OK_S);
}

MenuCallback PauseScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    // Both kinds of button share one name table; the handlers ignore the event type, so the one
    // passed here has no effect.
    ControlCallback control = onResolveControlSelector(target, name);
    if (!control) return nullptr;
    return [control](Ref* sender) { control(sender, Control::EventType::TOUCH_UP_INSIDE); };
}

ControlCallback PauseScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    void (PauseScene::*handler)(Ref*) = nullptr;
    if (name == "onClickContinue")
        handler = &PauseScene::onClickContinue;
    else if (name == "onClickNew")
        handler = &PauseScene::onClickNew;
    else if (name == "onClickHome")
        handler = &PauseScene::onClickHome;
    else if (name == "onClickHelp")
        handler = &PauseScene::onClickHelp;
    else if (name == "onClickSound")
        handler = &PauseScene::onClickSound;
    else if (name == "onClickWall")
        handler = &PauseScene::onClickWall;
    else if (name == "onClickCampaign")
        handler = &PauseScene::onClickCampaign;
    else if (name == "onClickPuzzle")
        return [](Ref*, Control::EventType) {};
    // onClickPuzzle has returned above with an empty action, so that name counts as resolved; a
    // name not listed ends here with null.
    if (!handler) return nullptr;
    return [this, handler](Ref* sender, Control::EventType) { (this->*handler)(sender); };
}

bool PauseScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "soundButton", Node*, _soundButton);
    LAYOUT_ASSIGN_MEMBER(target, "detailLabel", Label*, _detailLabel);
    LAYOUT_ASSIGN_MEMBER(target, "bestScoreParent", Node*, _bestScoreParent);
    LAYOUT_ASSIGN_MEMBER(target, "bestScoreTitle", Node*, _bestScoreTitle);
    LAYOUT_ASSIGN_MEMBER(target, "adParent", Node*, _adParent);
    return false;
}
