// AdprofitAlert: a popup that shows a native rectangle ad between a yes and a no button, loaded
// from "AdprofitAlert.ccbi" (buttons yesButton and noButton calling onClickYes and onClickNo, and
// the sprite adParent that marks where the ad goes). No screen of the game opens it.
//
// The popup freezes everything under its parent while it is up. Its rectangle ad is one native
// view shared by every opening: created once, placed at each load, removed by either button.
#pragma once

#include <functional>

#include "engine/Geometry.h"
#include "platform/AdService.h"
#include "ui/MyBaseScene.h"

namespace engine {
class ControlButton;
class Node;
}  // namespace engine

class AdprofitAlert : public MyBasePopup {
public:
    using Callback = std::function<void()>;

    // The popup's rectangle ad; 0 when none exists.
    static AdService::AdHandle sAdHandle;

    // Pauses every node under parent, builds the popup (a title that is null keeps the layout's
    // own), adds it to parent and runs its load step. Answers the popup, or null when the layout
    // does not load (the parent is then left running).
    static AdprofitAlert* alert(engine::Node* parent, const char* yesTitle, const char* noTitle, Callback onYes,
                                Callback onNo);
    static AdprofitAlert* alert(engine::Node* parent, Callback onYes, Callback onNo);
    static AdprofitAlert* alert(engine::Node* parent, Callback onYes);

    // Creates the rectangle ad once; later calls keep the existing view.
    static void startAd();

    // The design-space rectangle adParent covers: its position converted to world space through
    // its parent, its content size times its x and y scale, the origin moved to the bottom-left
    // corner (the sprite is centred on its position).
    static engine::Rect adRectangle(const engine::Node* adParent);

    // Removes the popup from its parent, resumes everything under that parent, then runs
    // callback when it is set.
    void close(Callback callback);

    void onClickYes(engine::Ref* sender);
    void onClickNo(engine::Ref* sender);

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::ControlButton* getYesButton() const { return _yesButton; }
    engine::ControlButton* getNoButton() const { return _noButton; }
    engine::Node* getAdParent() const { return _adParent; }

private:
    AdprofitAlert() = default;
    // Places the ad over adParent (creating it when none exists) and plays the opening sound.
    void onLoad();
    // Either button: the sound, the ad removed, the popup closed with callback.
    void answer(const Callback& callback);

    engine::ControlButton* _yesButton = nullptr;
    engine::ControlButton* _noButton = nullptr;
    engine::Node* _adParent = nullptr;
    Callback _onYes;
    Callback _onNo;
    bool _closing = false;
};
