// PopupMenuCCB: the layout-driven choice popup. Every yes/no, notice and menu popup of the game is
// one: the opener names the layout, sets the choice callback and queues it with
// MyHelpers::addPopupLayer. Each button calling "onClickButton" answers its own tag; "onClickClose"
// (and the back key) answers -1. Members "rakutenText" (sprite) and "rakutenButton"; selectors
// "onClickButton", "onClickClose", "onClickCampaign".
#pragma once

#include "ui/MyBaseScene.h"

#include <functional>
#include <string>

class PopupMenuCCB : public MyBaseScene {
public:
    // The choice: the pressed button's tag, or -1 for close.
    using ChoiceCallback = std::function<void(int choice)>;
    // Nodes tagged from this number up (100, 101, ... to the first tag with none) are removed at
    // load: layouts keep optional parts there.
    static constexpr int FIRST_REMOVED_TAG = 100;
    static constexpr int CAMPAIGN_BUTTON_TAG = 501;
    static constexpr int CLOSED = -1;

    // A popup with `layout` loaded (localized) and its load step run; null when the layout does
    // not load. withSound plays the short confirmation sound at load; keep is kept for the
    // opener (the play screen keeps the table on show under popups that ask for it).
    static PopupMenuCCB* createLayer(const std::string& layout, bool withSound = true, bool keep = false);

    void setCallback(ChoiceCallback callback) { _callback = std::move(callback); }
    bool isKeep() const { return _keep; }
    // While false the back key does nothing (true at creation).
    void setBackKeyEnabled(bool enabled) { _backKeyEnabled = enabled; }
    bool isBackKeyEnabled() const { return _backKeyEnabled; }

    void onClickButton(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    void onClickCampaign(engine::Ref* sender);
    void onBackKey() override;

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Node* getRakutenText() const { return _rakutenText; }
    engine::Node* getRakutenButton() const { return _rakutenButton; }

private:
    PopupMenuCCB() = default;
    void onLoad();
    // Closes through the popup queue, then answers `choice`.
    void closeWith(int choice);

    engine::Node* _rakutenText = nullptr;
    engine::Node* _rakutenButton = nullptr;
    ChoiceCallback _callback;
    bool _withSound = true;
    bool _keep = false;
    bool _backKeyEnabled = true;
    bool _closing = false;
};
