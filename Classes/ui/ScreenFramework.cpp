/*
 * Keeps two queues, popups and top toasts, whose front entries are the ones on show, and moves
 * each queue on when its front entry goes away. A popup enters through addPopupLayer, is put up by
 * showPopup and leaves through removePopupLayer and finishRemoval, which brings up the next one.
 * Toasts go round between showFrontToast and toastFinished in the same way. replaceScene settles
 * both queues before the switch and leaves the rest to reshowOn on the new scene's first frame.
 * The layout, tag search, pausing and sprite-frame helpers serve these paths and the screens.
 */
#include "ui/ScreenFramework.h"

#include "account/GameUser.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "ui/MyBaseScene.h"
#include "ui/Toast.h"
#include "ui/ToastMessage.h"

#include <algorithm>

using namespace engine;

ScreenHooks& ScreenHooks::get() {
    static ScreenHooks hooks;
    return hooks;
}

namespace MyHelpers {

// The popup pointers are plain, so the reference is counted by hand: addPopupLayer retains, and
// whatever erases an entry must release it, as finishRemoval and cancelPopupLayer do.
std::list<PopupEntry> sPopups;
std::function<void()> closePopupCallback;
std::list<ToastItem> sToasts;

namespace {

// Action tags of the popup panel's slides, so a second close of a closing popup is recognised.
constexpr int SLIDE_IN_TAG = 0x5E1D0001;
constexpr int SLIDE_OUT_TAG = 0x5E1D0002;
constexpr float SLIDE_IN_SECONDS = 0.15f;
constexpr float SLIDE_OUT_SECONDS = 0.1f;
// The campaign button of popups, dropped on the short layout.
constexpr int CAMPAIGN_BUTTON_TAG = 501;
constexpr const char* COMMON_ATLAS = "p01_Common.plist";
constexpr const char* RESHOW_KEY = "MyHelpers.reshowAfterReplace";

// Lets sceneToMyBaseScene recognise a popup that is a MyBaseScene but not a MyBasePopup.
bool isQueued(const MyBaseScene* popup) {
    return std::any_of(sPopups.begin(), sPopups.end(), [popup](const PopupEntry& e) { return e.second == popup; });
}

void showPopup(Node* parent, MyBaseScene* popup) {
    if (auto* play = currentPlayScreen()) play->pauseTimer();
    Node* container = parent ? parent : Director::getInstance()->getRunningScene();
    if (!container) {
        logTagged("frame", "popup: no scene to show it on");
        return;
    }
    // Freezing starts one level above the container when it has a parent, so the container's
    // siblings stop too. finishRemoval derives the same node from the popup's parent; change both
    // together.
    Node* root = container->getParent() ? container->getParent() : container;
    Node* panel = popup->getPopupPanel();
    const Vec2 home = panel ? popup->getPanelHome() : Vec2::ZERO;
    // A popup brought back by reshowOn can still hang on its old parent. It is detached without
    // cleanup because it is about to be used again.
    if (popup->getParent()) popup->removeFromParentAndCleanup(false);
    pauseAll(root);
    container->addChild(popup);  // after pausing: the popup itself runs
    if (!panel) {
        logTagged("frame", "popup: the layout has no panel (root, dimming background, panel); shown without sliding");
        return;
    }
    // A popup shown again may carry a half-finished slide, so both slides are stopped and the
    // panel is put back home before anything else moves it.
    panel->stopActionByTag(SLIDE_IN_TAG);
    panel->stopActionByTag(SLIDE_OUT_TAG);
    panel->setPosition(home);
    if (!parent) return;
    // A panel 200 high starts at y = -100, which puts a centre-anchored panel just below the
    // bottom edge.
    panel->setPosition(root->getContentSize().width / 2, -panel->getContentSize().height / 2);
    Action* slide = MoveTo::create(SLIDE_IN_SECONDS, home);
    slide->setTag(SLIDE_IN_TAG);
    panel->runAction(slide);
}

// The last step of closing, run after the slide or directly when there is none. The local
// reference keeps the popup alive until `done` has run, since both the release and the removal
// from the parent may drop the last other one.
void finishRemoval(MyBaseScene* popup, const std::function<void()>& done) {
    RefPtr<MyBaseScene> keep(popup);
    // Read before the entry is erased. Removing a popup that was waiting, or was never queued,
    // must neither show another one nor restart the play timers.
    const bool wasFront = !sPopups.empty() && sPopups.front().second == popup;
    auto entry =
        std::find_if(sPopups.begin(), sPopups.end(), [popup](const PopupEntry& e) { return e.second == popup; });
    if (entry != sPopups.end()) {
        sPopups.erase(entry);
        popup->release();
    }
    if (Node* parent = popup->getParent()) {
        // Resumed while the popup is still attached, because its parent tells which subtree was
        // frozen. If another popup follows, showPopup freezes its own surroundings again.
        resumeAll(parent->getParent() ? parent->getParent() : parent);
        popup->removeFromParent();
    }
    removeUnusedSpriteFrame();
    dumpSpriteFrames();
    if (wasFront) {
        if (!sPopups.empty()) {
            showPopup(sPopups.front().first, sPopups.front().second);
        } else if (auto* play = currentPlayScreen()) {
            play->resumeTimer();
        }
    }
    // Runs last, when the queue has settled, so it may queue or close popups itself.
    if (done) done();
}

bool bannerAdsOn() { return GameUser::getInstance()->isAdBanner(); }

void toastFinished(Node* node);

// Starts the front toast; the queue must not be empty. With a window 320 high, the offset and
// banner ads on, the panel starts at 320 - 20 - 50 = 250. If it is 60 high at scale 1, it slides
// down to 190, waits, and returns to 250.
void showFrontToast(bool offsetForBanner) {
    ToastItem& item = sToasts.front();
    item.node->setVisible(true);
    const Size win = Director::getInstance()->getWinSize();
    float y = win.height;
    if (offsetForBanner) {
        y -= TOAST_OFFSET_FOR_BANNER;
        if (bannerAdsOn()) y -= TOAST_OFFSET_FOR_BANNER_AD;
    }
    Node* panel = item.panel ? item.panel : item.node.get();
    panel->setPosition(win.width / 2, y);
    const float height = panel->getContentSize().height * panel->getScaleY();
    // The final callback captures the node, not the queue entry, which may be erased before the
    // slide ends.
    Node* node = item.node.get();
    panel->runAction(Sequence::create({
        MoveBy::create(TOAST_SLIDE_SECONDS, Vec2(0, -height)),
        DelayTime::create(item.seconds),
        MoveBy::create(TOAST_SLIDE_SECONDS, Vec2(0, height)),
        CallFunc::create([node] { toastFinished(node); }),
    }));
}

void toastFinished(Node* node) {
    // Leaving the parent may drop the last reference, and the pointer is still compared with the
    // queue's front below.
    RefPtr<Node> keep(node);
    node->removeFromParentAndCleanup(true);
    // The queue may have been emptied or moved on (a scene change) while this toast slid.
    if (sToasts.empty() || sToasts.front().node.get() != node) return;
    sToasts.pop_front();
    // ToastItem does not store the caller's offset choice, so a toast that had to wait is lowered
    // for the banner.
    if (!sToasts.empty()) showFrontToast(true);
}

// The next frame of a new scene: the popups queued without a parent and a waiting toast come back.
void reshowOn(Scene* scene) {
    // Only the front popup is put up; those behind it follow through finishRemoval.
    if (!sPopups.empty() && !sPopups.front().first) {
        MyBaseScene* popup = sPopups.front().second;
        if (popup->getParent() != scene) showPopup(scene, popup);
    }
    if (sToasts.empty()) return;
    // Toasts left waiting on the old scene wait on the new one.
    for (ToastItem& item : sToasts) {
        if (item.node->isRunning()) continue;
        if (item.node->getParent()) item.node->removeFromParentAndCleanup(false);
        scene->addChild(item.node.get());
        // Also drops the queue's reference on the old parent.
        item.parent = scene;
    }
    showFrontToast(true);
}

// Appends matches in depth-first order and never tests `node` itself. With firstOnly, `out` must
// start empty, because a non-empty `out` is what stops the outer levels of the recursion.
void collectByTag(Node* node, int tag, std::vector<Node*>& out, bool firstOnly) {
    for (Node* child : node->getChildren()) {
        if (child->getTag() == tag) {
            out.push_back(child);
            if (firstOnly) return;
        }
        collectByTag(child, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

}  // namespace

// --- layouts ------------------------------------------------------------------------------------

Node* createNodeWithCcbi(const std::string& file, Ref* owner) {
    LayoutLoader loader;
    return loader.readNodeGraphFromFile(file, owner, Director::getInstance()->getWinSize());
}

Scene* createSceneWithCcbi(const std::string& file, Ref* owner) {
    Node* root = createNodeWithCcbi(file, owner);
    if (!root) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(root);
    return scene;
}

bool checkLayoutMembers(const char* ownerName, std::initializer_list<std::pair<const char*, const Node*>> members) {
    bool complete = true;
    for (const auto& member : members) {
        // The loop goes on after a missing member, so one run logs them all.
        if (member.second) continue;
        logTagged("assert", "%s: layout member \"%s\" is missing", ownerName, member.first);
        complete = false;
    }
    return complete;
}

// --- popup queue --------------------------------------------------------------------------------

void addPopupLayer(Node* parent, MyBaseScene* popup) {
    if (!popup) return;
    if (isUnder4InchDevice()) {
        if (Node* campaign = findByTag(popup, CAMPAIGN_BUTTON_TAG)) campaign->removeFromParent();
    }
    // Taken before the append: only a popup that meets an empty queue is shown now.
    const bool wasEmpty = sPopups.empty();
    sPopups.emplace_back(parent, popup);
    popup->retain();
    if (wasEmpty) showPopup(parent, popup);
}

void removePopupLayer(MyBaseScene* popup, std::function<void()> done) {
    if (!popup) {
        if (sPopups.empty()) return;
        popup = sPopups.front().second;
    }
    Node* panel = popup->getPopupPanel();
    if (panel && panel->getActionByTag(SLIDE_OUT_TAG)) return;  // already closing
    RefPtr<MyBaseScene> keep(popup);
    // Without a panel there is nothing to slide, and a popup that is not running would not advance
    // its actions, so the slide's end, and with it the removal, would not come. Both cases finish
    // at once.
    if (!panel || !popup->isRunning()) {
        finishRemoval(popup, done);
        return;
    }
    panel->stopActionByTag(SLIDE_IN_TAG);
    const float x = panel->getParent()->getContentSize().width / 2;
    // A panel 200 high ends at y = -120, a little further down than the -100 where its slide in
    // began.
    const float y = -0.6f * panel->getContentSize().height;
    Action* slide = Sequence::create({
        MoveTo::create(SLIDE_OUT_SECONDS, Vec2(x, y)),
        CallFunc::create([keep, done] { finishRemoval(keep.get(), done); }),
    });
    slide->setTag(SLIDE_OUT_TAG);
    panel->runAction(slide);
}

void removePopupLayer(MyBaseScene* popup) {
    if (sPopups.empty()) return;
    // closePopupCallback is looked up when the removal finishes, not when the close is asked for,
    // so a change made during the slide counts.
    removePopupLayer(popup, [] {
        if (closePopupCallback) closePopupCallback();
    });
}

// Walks from back to front. erase returns the entry after the erased one, so the next step back
// lands on the one before it. With A (no parent), B and C (both parented), C goes, then B, and A
// stays. The popups are not detached from their parents here.
void cancelPopupLayer() {
    for (auto it = sPopups.end(); it != sPopups.begin();) {
        --it;
        if (!it->first) continue;
        MyBaseScene* popup = it->second;
        it = sPopups.erase(it);
        popup->release();
    }
}

bool canAddPopupScene(Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return false;
    auto* screen = dynamic_cast<MyBaseScene*>(scene->getChildren().back());
    return screen && !screen->isExistNativeView();
}

// Steps over one popup at most: for children [screen, popup] it answers the screen, while a popup
// that is the only child is answered itself.
MyBaseScene* sceneToMyBaseScene(Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    const auto& children = scene->getChildren();
    auto* last = dynamic_cast<MyBaseScene*>(children.back());
    const bool lastIsPopup = last && (dynamic_cast<MyBasePopup*>(last) || isQueued(last));
    if (lastIsPopup && children.size() >= 2) return dynamic_cast<MyBaseScene*>(children[children.size() - 2]);
    return last;
}

PlayScreenHooks* currentPlayScreen() {
    // A cast across to an unrelated base: it gives null both when there is no screen and when the
    // screen does not implement the hooks.
    return dynamic_cast<PlayScreenHooks*>(sceneToMyBaseScene(Director::getInstance()->getRunningScene()));
}

// --- scenes and subtrees ------------------------------------------------------------------------

void replaceScene(Scene* scene) {
    // A popup still sliding out (its choice may be what changes the scene) is gone for good: it
    // must not come back on the new scene, closing and deaf to its buttons.
    std::vector<RefPtr<MyBaseScene>> closing;
    // Collected first, because finishRemoval erases from the list this loop walks.
    for (const PopupEntry& entry : sPopups) {
        Node* panel = entry.second->getPopupPanel();
        if (panel && panel->getActionByTag(SLIDE_OUT_TAG)) closing.emplace_back(entry.second);
    }
    for (const RefPtr<MyBaseScene>& popup : closing) {
        // This may bring up the next queued popup on the old scene. cancelPopupLayer below then
        // drops it if it has a parent; otherwise reshowOn moves it to the new scene.
        finishRemoval(popup.get(), [] {
            if (closePopupCallback) closePopupCallback();
        });
    }
    cancelPopupLayer();
    Director::getInstance()->replaceScene(scene);
    removeUnusedSpriteFrame();
    dumpSpriteFrames();
    // The front toast belongs to the old scene's display; those behind it keep waiting for
    // reshowOn.
    if (!sToasts.empty()) sToasts.pop_front();
    if (!scene || (sPopups.empty() && sToasts.empty())) return;
    // The scene's timers wait until it has entered, so this runs on its first frame on screen.
    scene->scheduleOnce([scene](float) { reshowOn(scene); }, 0, RESHOW_KEY);
}

void pauseAll(Node* node, Node* except) {
    if (!node || node == except) return;
    node->pause();
    for (Node* child : node->getChildren()) pauseAll(child, except);
}

void resumeAll(Node* node) {
    if (!node) return;
    node->resume();
    for (Node* child : node->getChildren()) resumeAll(child);
}

void pauseChildrenAll(Node* node) {
    if (!node) return;
    for (Node* child : node->getChildren()) pauseAll(child);
}

void resumeChildrenAll(Node* node) {
    if (!node) return;
    for (Node* child : node->getChildren()) resumeAll(child);
}

Node* findByTag(Node* node, int tag) {
    if (!node) return nullptr;
    std::vector<Node*> found;
    collectByTag(node, tag, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> findByTagAll(Node* node, int tag) {
    std::vector<Node*> found;
    if (node) collectByTag(node, tag, found, false);
    return found;
}

void removeUnusedSpriteFrame() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Frames go before textures, since a texture that a cached frame still refers to counts as
    // used.
    frames->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    // A sheet that lost only some of its frames still counts as loaded, and loading it again
    // would add nothing: drop the rest of ours, so the common sheet comes back whole now and the
    // frame sheet when its next layer loads it.
    for (const char* sheet : {COMMON_ATLAS, FRAME_ATLAS}) {
        if (frames->isSpriteFramesWithFileLoaded(sheet)) frames->removeSpriteFramesFromFile(sheet);
    }
    frames->addSpriteFramesWithFile(COMMON_ATLAS);
}

void dumpSpriteFrames() {
    logTagged("debug", "sprite frames: %zu cached, %zu textures",
              SpriteFrameCache::getInstance()->getSpriteFrameCount(), TextureCache::getInstance()->getTextureCount());
}

// Needed before each layout that uses the sheet, because removeUnusedSpriteFrame drops it and
// reloads only the common one.
void loadFrameAtlas() { SpriteFrameCache::getInstance()->addSpriteFramesWithFile(FRAME_ATLAS); }

// --- toasts -------------------------------------------------------------------------------------

void toastTop(Node* parent, Node* node, Node* panel, float seconds, bool offsetForBanner) {
    // `parent` may be null when the node already has a parent of its own.
    if (!node || (!parent && !node->getParent())) return;
    sToasts.push_back(ToastItem{parent, node, panel, seconds});
    node->setVisible(false);
    if (!node->getParent()) parent->addChild(node);
    // With a second entry another toast is on show, and toastFinished will start this one in its
    // turn.
    if (sToasts.size() >= 2) return;
    showFrontToast(offsetForBanner);
}

void toastTop(Node* parent, const std::string& title, const std::string& message, const std::string& image,
              float seconds, bool offsetForBanner, const std::string& icon) {
    ToastMessage* layer = ToastMessage::createLayer();
    if (!layer) return;
    layer->setContents(title, message, image, icon);
    layer->onLoad();
    toastTop(parent, layer, layer->getFrame(), seconds, offsetForBanner);
}

void toast(Node* node, const std::string& text, float seconds) {
    if (Toast* t = Toast::createToast()) t->show(node, text, seconds);
}

// The toast on show stays with its parent; when its slide ends, toastFinished removes it, finds
// the queue empty and stops there.
void cancelToastTop() { sToasts.clear(); }

}  // namespace MyHelpers
