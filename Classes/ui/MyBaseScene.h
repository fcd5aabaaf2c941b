// MyBaseScene: the base of every screen and popup of the game. It hears the back key, keeps the
// screens' shared ad views, guards button handlers against double taps, and answers the layout
// loader's questions (selectors, members) so that screens only list their own names.
// MyBasePopup: a screen shown through the popup queue.
// The MyHelpers machinery that shows them (layouts, popup and toast queues, scene replacement)
// is declared in ui/ScreenFramework.h, included here. Frame thread only.
#pragma once

#include "engine/Layer.h"
#include "engine/LayoutOwner.h"
#include "platform/AdService.h"
#include "ui/ScreenFramework.h"

#include <initializer_list>
#include <string>
#include <utility>

class MyBaseScene : public engine::Layer,
                    public engine::LayoutSelectorResolver,
                    public engine::LayoutMemberAssigner,
                    public engine::LayoutNodeListener {
public:
    // Ad views shared by all screens; 0 while none is shown.
    static AdService::AdHandle sAdhandle;    // banner
    static AdService::AdHandle sIconAd;      // icon ad
    static AdService::AdHandle sIconAdWall;  // icon wall

    // Seconds a handler refuses a second click after an accepted one.
    static constexpr double CLICK_GUARD_SECONDS = 0.2;

    static MyBaseScene* create();

    MyBaseScene() = default;
    // The layer's own initialisation, then a keyboard listener: releasing the back key calls
    // onBackKey().
    bool init() override;
    // After the engine's handling: createAd(), then the one-time sharing bonus for this screen.
    void onEnter() override;
    // After the engine's handling: removeAllAd(false).
    void onExit() override;

    // The application hooks, called on the screen shown (the last child of the running scene).
    // Foreground: createAd() 0.2 s later, the sharing bonus at once. Background: removeAllAd(true).
    virtual void applicationWillEnterForeground();
    virtual void applicationDidEnterBackground();
    // The platform reports the game active again: the sharing bonus.
    virtual void onActiveKestraController();
    // With a popup queued, closes the shown one; otherwise plays the short confirmation sound
    // and leaves the screen (pops the scene stack).
    virtual void onBackKey();
    virtual bool isExistNativeView() { return false; }
    virtual bool isSupportLandscale() { return false; }
    virtual void screenSizeChanged() {}
    virtual void createAd() {}
    virtual void createIconAd() {}
    virtual void onUnlockedGame() {}
    // Removes the icon ad and the icon wall, and the banner too when withBanner.
    virtual void removeAllAd(bool withBanner);

    // True (refuse the click) within CLICK_GUARD_SECONDS of the last accepted click of this
    // layer; otherwise stamps now as the accepted click and answers false.
    bool ignoreClick();

    // Layout loader answers: no handler, no member. Screens override with their own names.
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::LayoutLoader* loader) override;

    // The layout loaded into this layer by loadLayoutIntoSelf (its first child), or null.
    engine::Node* getLayoutRoot() const;
    // The popup panel: the second child of the layout root (the first is the dimming
    // background); null when the layout does not have that shape.
    engine::Node* getPopupPanel() const;
    // Where the panel sits in the layout (popups slide back to it): its position when first asked.
    engine::Vec2 getPanelHome();

protected:
    // Reads `file` with this layer as owner, localizes its labels and fonts, adjusts their
    // positions and adds the root as this layer's first child. False (logged) when the layout
    // does not load.
    bool loadLayoutIntoSelf(const std::string& file);
    // Logs one line per member that the layout did not provide, naming this screen, so a broken
    // layout shows up in the log while the screen keeps working without the member.
    // Answers whether every member is present.
    bool checkMembers(const char* screenName,
                      std::initializer_list<std::pair<const char*, const engine::Node*>> members) const;

private:
    double _lastClickTime = 0;
    engine::Vec2 _panelHome;
    bool _panelHomeKnown = false;
};

class MyBasePopup : public MyBaseScene {
public:
    // With a popup queued, closes the shown one; nothing otherwise.
    void onBackKey() override;
    // A popup leaves the screen's ads alone.
    void removeAllAd(bool) override {}
};
