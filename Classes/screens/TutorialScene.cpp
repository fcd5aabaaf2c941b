/*
 * Runs a paged tutorial: the layout supplies the pages, one is visible at a time, and the end
 * leads to the lobby. createScene loads the sheets and the layout, then onLoad collects the pages
 * in tag order and shows the first. The next button goes through showPage until the last page,
 * then to finish, which skipping reaches directly; _finished blocks further clicks from then on.
 * sCurrent follows the tutorial through onLoad, onEnter, onExit and the destructor.
 */
#include "screens/TutorialScene.h"

#include <algorithm>

#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "screens/AppliTopScene.h"
#include "ui/MyHelpersSprite.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {

// A plain pointer that does not own the tutorial, so it has to be cleared before the object is
// gone.
TutorialScene* sCurrent = nullptr;

constexpr const char* kBackgroundFrame = "bg_result";
constexpr const char* kNextTitle = "次へ";
constexpr const char* kStartTitle = "はじめる";

}  // namespace

const std::vector<std::string>& TutorialScene::layoutSheets() {
    static const std::vector<std::string> sheets = {"card1.plist", "p03_Play.plist", "p03_PlayTable.plist",
                                                    "png4444_2.plist"};
    return sheets;
}

TutorialScene* TutorialScene::getCurrentScene() { return sCurrent; }

TutorialScene::~TutorialScene() {
    // Needed besides onExit, because onLoad sets the pointer before the scene is entered, and a
    // tutorial that never enters gets no onExit. The comparison protects a newer tutorial that has
    // already taken the place.
    if (sCurrent == this) sCurrent = nullptr;
}

Scene* TutorialScene::createScene() {
    auto* screen = new TutorialScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    MyHelpers::loadFrameAtlas();
    // The sheets must be in the cache before the layout that draws from them is loaded, and onLoad
    // must come after the layout because it works on the assigned members.
    for (const std::string& sheet : layoutSheets()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (!screen->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(screen);
    screen->onLoad();
    return scene;
}

void TutorialScene::onLoad() {
    sCurrent = this;
    checkMembers("TutorialScene", {{"backgroundParent", _backgroundParent},
                                   {"pages", _pagesParent},
                                   {"pageLabel", _pageLabel},
                                   {"nextButton", _nextButton}});
    if (_backgroundParent) MyHelpers::addTiledBackground(_backgroundParent, kBackgroundFrame);
    _pages.clear();
    if (_pagesParent) {
        // Children with a tag of 0 or less are not pages; they are left out of the count and keep
        // their visibility.
        for (Node* child : _pagesParent->getChildren())
            if (child->getTag() > 0) _pages.push_back(child);
        // The page index is the position after sorting, not the tag: tags 3, 1, 2 become pages 2,
        // 0, 1. Equal tags keep their layout order.
        std::stable_sort(_pages.begin(), _pages.end(), [](Node* a, Node* b) { return a->getTag() < b->getTag(); });
    }
    showPage(0);
}

void TutorialScene::onEnter() {
    MyBaseScene::onEnter();
    // Set again because onExit clears it, so a scene that is left and entered once more is found
    // again.
    sCurrent = this;
}

void TutorialScene::onExit() {
    MyBaseScene::onExit();
    if (sCurrent == this) sCurrent = nullptr;
}

Node* TutorialScene::getPageNode(int page) const {
    return page >= 0 && page < getPageCount() ? _pages[size_t(page)] : nullptr;
}

// The page counts from 0 and the label from 1: page 2 of 5 shows "3 / 5". The range is not checked
// here, so callers pass a valid index.
void TutorialScene::showPage(int page) {
    _page = page;
    for (int i = 0; i < getPageCount(); ++i) _pages[size_t(i)]->setVisible(i == page);
    if (_pageLabel) _pageLabel->setString(std::to_string(page + 1) + " / " + std::to_string(getPageCount()));
    if (_nextButton) {
        // With five pages, page 4 gives 5 >= 5 and the button takes the start title; page 3 still
        // gets the next title.
        const bool last = page + 1 >= getPageCount();
        _nextButton->setTitleForState(LocalizedString(last ? kStartTitle : kNextTitle), Control::State::NORMAL);
    }
}

// The sound rule of HelpScene::onBackKey: each button plays the short confirmation sound.
void TutorialScene::onClickNext(Ref*) {
    // After finish the screen can still receive clicks until the lobby has replaced it; the flag
    // keeps them from building a second lobby.
    if (_finished || ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    if (_page + 1 < getPageCount()) {
        showPage(_page + 1);
    } else {
        finish();
    }
}

// The back key comes here as well, with a null sender.
void TutorialScene::onClickSkip(Ref*) {
    if (_finished || ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    finish();
}

void TutorialScene::finish() {
    _finished = true;
    // The lobby built anew finds the tutorial done in this process and goes on with the profile.
    if (Scene* lobby = AppliTopScene::createScene()) {
        MyHelpers::replaceScene(lobby);
    } else {
        logTagged("TutorialScene", "no lobby to return to");
    }
}

// Names that are not the tutorial's own go on to the base screen, here and in the two methods
// below.
MenuCallback TutorialScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickNext") return [this](Ref* sender) { onClickNext(sender); };
    if (target == this && name == "onClickSkip") return [this](Ref* sender) { onClickSkip(sender); };
    return MyBaseScene::onResolveMenuSelector(target, name);
}

ControlCallback TutorialScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickNext")
        return [this](Ref* sender, Control::EventType) { onClickNext(sender); };
    if (target == this && name == "onClickSkip")
        return [this](Ref* sender, Control::EventType) { onClickSkip(sender); };
    return MyBaseScene::onResolveControlSelector(target, name);
}

bool TutorialScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "backgroundParent", Node*, _backgroundParent);
    LAYOUT_ASSIGN_MEMBER(target, "pages", Node*, _pagesParent);
    LAYOUT_ASSIGN_MEMBER(target, "pageLabel", Label*, _pageLabel);
    LAYOUT_ASSIGN_MEMBER(target, "nextButton", ControlButton*, _nextButton);
    return MyBaseScene::onAssignMember(target, memberName, node);
}
