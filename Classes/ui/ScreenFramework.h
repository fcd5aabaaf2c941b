// The screen and popup machinery every screen shares: loading layouts, the popup queue (one popup
// shown at a time, everything under it frozen), the toast queue (one top toast at a time), scene
// replacement, pausing whole subtrees, tag searches, delayed calls and sprite-frame clean-up.
// Everything here runs on the frame thread; the queues are plain lists touched only there.
#pragma once

#include "engine/Ref.h"
#include "util/MyHelpers.h"

#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

class MyBaseScene;

// What the framework needs of the play screen, which implements it (its timers stop under popups). The framework finds
// it as the screen of the running scene (sceneToMyBaseScene).
class PlayScreenHooks {
public:
    virtual ~PlayScreenHooks() = default;
    // A popup came up over the table / the last popup went away.
    virtual void pauseTimer() = 0;
    virtual void resumeTimer() = 0;
    // Writes the round in progress, before the screen is replaced.
    virtual void saveGame() = 0;
};

// Calls from the choice popups into screens of other folders (settings, campaign), which set
// them when they come to exist, so this folder does not depend on them. An unset hook is skipped.
// Called on the frame thread.
struct ScreenHooks {
    // SettingScene::loadCampaignButton: dresses the campaign button (tag 501) under the node.
    std::function<void(engine::Node* node)> loadCampaignButton;
    // CampaignScene::createScene: the campaign screen's scene.
    std::function<engine::Scene*()> createCampaignScene;

    static ScreenHooks& get();
};

namespace MyHelpers {

// --- layouts --------------------------------------------------------------------------------
// A new scene whose only child is the layout root read from `file` with `owner` (may be null).
// Null when the layout does not load.
engine::Scene* createSceneWithCcbi(const std::string& file, engine::Ref* owner);
// The layout root alone (autoreleased), or null.
engine::Node* createNodeWithCcbi(const std::string& file, engine::Ref* owner);

// Logs one assertion line per member a layout did not provide ("<owner>: layout member "x" is
// missing"), so a broken layout shows in the log while its owner works on without the member.
// Answers whether every member is present.
bool checkLayoutMembers(const char* ownerName,
                        std::initializer_list<std::pair<const char*, const engine::Node*>> members);

// --- popup queue ----------------------------------------------------------------------------
// One queued popup: the node it is shown on (null: the running scene) and the popup. The queue
// holds one reference on each popup; the front entry is the popup on show.
using PopupEntry = std::pair<engine::Node*, MyBaseScene*>;
extern std::list<PopupEntry> sPopups;
// Run after a popup closed by the back key or by removePopupLayer(popup), when set.
extern std::function<void()> closePopupCallback;

// Queues `popup` on `parent` (null: the running scene) and shows it at once when nothing else is
// shown. On the short layout the popup's campaign button (tag 501) is removed first. A popup
// shown on a given parent slides up from below the screen in 0.15 s; with a null parent it
// appears at once.
void addPopupLayer(engine::Node* parent, MyBaseScene* popup);
// Slides `popup` out (0.1 s), removes it, resumes what it froze, shows the next queued popup (or
// resumes the play screen's timers), then runs `done`. A popup that is already sliding out is not
// closed twice. A popup that was never queued is slid out and removed without touching the queue.
void removePopupLayer(MyBaseScene* popup, std::function<void()> done);
// The same, with `done` = closePopupCallback; a null popup means the shown one; nothing happens
// when the queue is empty.
void removePopupLayer(MyBaseScene* popup);
// Drops (releases) every queued popup that was given a parent; popups queued on the running
// scene (null parent) stay.
void cancelPopupLayer();
// Whether a popup may be put on `scene`: it has a screen as its last child that shows no native
// view.
bool canAddPopupScene(engine::Scene* scene);
// The screen of a scene: its last child, or the child before it when the last is a popup;
// null when there is none.
MyBaseScene* sceneToMyBaseScene(engine::Scene* scene);
// The play screen when it is the screen of the running scene, else null.
PlayScreenHooks* currentPlayScreen();

// --- scenes and subtrees --------------------------------------------------------------------
// Replaces the running scene (no transition): parented popups are dropped, the shown toast is
// dropped, unused sprite frames go; popups queued without a parent come back on the new scene
// on its next frame, and so does a toast still waiting.
void replaceScene(engine::Scene* scene);
// Pauses `node` and all its descendants, except `except` and its subtree.
void pauseAll(engine::Node* node, engine::Node* except = nullptr);
void resumeAll(engine::Node* node);
// The same for each child of `node`, leaving `node` alone.
void pauseChildrenAll(engine::Node* node);
void resumeChildrenAll(engine::Node* node);
// The first descendant with `tag`, depth first (a child before its own children); null if none.
engine::Node* findByTag(engine::Node* node, int tag);
// Every such descendant, in the same order.
std::vector<engine::Node*> findByTagAll(engine::Node* node, int tag);
// Drops unused textures and sprite frames, then loads the common atlas again in full.
void removeUnusedSpriteFrame();
// Writes the sprite-frame cache to the debug log.
void dumpSpriteFrames();
// The sheet of the framework's own layers (popup panels, buttons, toasts, the loading spinner);
// each of them loads it before its layout.
constexpr const char* FRAME_ATLAS = "p02_Frame.plist";
void loadFrameAtlas();

// --- toasts ---------------------------------------------------------------------------------
// One queued top toast. The front entry is the toast on show. The queue keeps the nodes alive
// while they wait, so a toast whose parent went away can still be shown later.
struct ToastItem {
    engine::RefPtr<engine::Node> parent;
    engine::RefPtr<engine::Node> node;
    engine::Node* panel = nullptr;  // a descendant of node
    float seconds = 0;
};
extern std::list<ToastItem> sToasts;

// Seconds each slide of a top toast takes, and how far the banner offsets push it down.
constexpr float TOAST_SLIDE_SECONDS = 0.3f;
constexpr float TOAST_OFFSET_FOR_BANNER = 20.0f;
constexpr float TOAST_OFFSET_FOR_BANNER_AD = 50.0f;

// Queues a slide-down toast: `node` (added hidden to `parent` when it has no parent) whose
// `panel` drops from the top edge, stays `seconds`, and goes back up. offsetForBanner lowers it
// by 20, and by 50 more when banner ads are on.
void toastTop(engine::Node* parent, engine::Node* node, engine::Node* panel, float seconds, bool offsetForBanner);
// Builds a notification toast (ToastMessage) from the texts and frame names and queues it.
// Without a title the `icon` frame stands in its place; an empty image hides the picture.
void toastTop(engine::Node* parent, const std::string& title, const std::string& message, const std::string& image,
              float seconds, bool offsetForBanner, const std::string& icon);
// A plain text toast on `node`, shown at once for `seconds` (not queued).
void toast(engine::Node* node, const std::string& text, float seconds);
// Empties the toast queue (the toast on show finishes its slide).
void cancelToastTop();

}  // namespace MyHelpers
