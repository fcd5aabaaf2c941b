// ErrorScene: the error popup (a fixed message and an OK button). Layout "PopupError.ccbi":
// selector "onClickOK", no members.
// Shown two ways: queued with MyHelpers::addPopupLayer and no callback, or added directly on top
// of the running scene with a callback (a retry), in which case it leaves the popup queue alone.
#pragma once

#include "ui/MyBaseScene.h"

#include <functional>

class ErrorScene : public MyBasePopup {
public:
    // A popup with its layout loaded and its load step run (it plays the long confirmation
    // sound); null when the layout does not load. `callback` runs after OK, once it has gone.
    static ErrorScene* createLayer(std::function<void()> callback = nullptr);

    void onLoad();
    // Without a callback: closes through the popup queue. With one: removes itself at once (no
    // slide, queue untouched) and runs the callback.
    void onClickOK(engine::Ref* sender);
    void onBackKey() override;

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;

private:
    ErrorScene() = default;

    std::function<void()> _callback;
    bool _closing = false;
};
