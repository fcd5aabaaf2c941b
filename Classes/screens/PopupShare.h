// PopupShare: the share popup of the lobby. Its buttons post the game's share text to Twitter,
// Facebook or LINE, or open the store's review page; each closes the popup first. The layout is
// the opener's ("PopupShare.ccbi" from the lobby); selectors "onClickClose", "onClickTwitter",
// "onClickFacebook", "onClickLine", "onClickReview".
#pragma once

#include "ui/MyBaseScene.h"

#include <string>

class PopupShare : public MyBaseScene {
public:
    // The SNS kinds of MyOSService::postSNS.
    static constexpr int TWITTER = 1;
    static constexpr int FACEBOOK = 2;
    static constexpr int LINE = 3;
    static constexpr const char* SHARE_TEXT_KEY = "SNS Initial Text TOP";
    static constexpr const char* SHEET = "p05_Backup.plist";

    // A popup with layout loaded (localized); null when the layout does not load.
    static PopupShare* createLayer(const std::string& layout);

    void onClickClose(engine::Ref* sender);
    void onClickTwitter(engine::Ref* sender);
    void onClickFacebook(engine::Ref* sender);
    void onClickLine(engine::Ref* sender);
    void onClickReview(engine::Ref* sender);

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;

private:
    PopupShare() = default;
    // Click guard, then the popup closes; false when the click is refused.
    bool acceptAndClose();
    static void post(int kind);
};
