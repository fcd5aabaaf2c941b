// TablePopups: the congratulation and coin-shortage popups of a table.
#include "screens/TablePopups.h"

#include "platform/AdService.h"
#include "screens/PopupMenuCCB.h"
#include "screens/ShopScene.h"
#include "ui/LocalizedLabels.h"
#include "ui/ScreenFramework.h"
#include "util/MyHelpers.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace TablePopups {

namespace {

// Congratulation popup nodes by tag.
constexpr int kCongratsLabelTag = 2, kCongratsMarkTag = 3;
// The mark's distance from the text, the total width kept free beside the picture, and the limit
// on enlarging it.
constexpr float kCongratsMarkGap = 5, kCongratsPictureMargin = 20, kCongratsPictureMaxScale = 1.5f;
// Coin-shortage popup nodes by tag.
constexpr int kShortageMessageTag = 10, kShortageLinesTag = 11;

// Integer division drops the remainder: 1234567 cents become 12345 before the commas are added,
// and 99 cents become 0.
std::string chipsText(int64_t cents) { return MyHelpers::addNumberComma(std::to_string(cents / 100)); }

}  // namespace

void showCongrats(engine::Node* parent, int64_t amount, const std::string& handPicture,
                  std::function<void(int choice)> choice) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupCongrats.ccbi", false);
    // On this path the choice callback is never called, so a caller must not count on it to go on.
    if (!popup) {
        engine::logTagged("GameLogic", "PopupCongrats.ccbi does not load");
        return;
    }
    popup->setCallback(std::move(choice));
    auto* label = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, kCongratsLabelTag));
    engine::Node* mark = MyHelpers::findByTag(popup, kCongratsMarkTag);
    if (handPicture.empty()) {
        if (label) {
            const std::string number = chipsText(amount);
            // The length includes the commas. "9,999,999" has 9 characters and stays on one line
            // with the suffix; "10,000,000" has 10 and pushes it to a second line.
            label->setString(number + (number.size() > 9 ? "\n" : " ") + "GET!!");
            if (mark) {
                // Must follow setString, since the label's width depends on the new text. A label
                // at x = 200, 120 wide with a centred anchor, has its left edge at 140, so the
                // mark goes to 135.
                const float left = label->getPositionX() - label->getContentSize().width * label->getAnchorPoint().x;
                mark->setPositionX(left - kCongratsMarkGap);
            }
        }
    } else {
        if (label) label->setVisible(false);
        if (mark) mark->setVisible(false);
        // The hidden label still serves to find the box that holds the picture; without the label
        // no picture is shown.
        engine::Node* box = label ? label->getParent() : nullptr;
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(handPicture);
        if (box && picture) {
            const engine::Size size = box->getContentSize();
            const float width = picture->getContentSize().width;
            float scale = kCongratsPictureMaxScale;
            // Fits the picture to the box width but never enlarges it beyond the limit. In a box
            // 320 wide, a picture of 400 gets 300 / 400 = 0.75, while one of 100 would get 3 and
            // is held at 1.5. The width test avoids a division by zero.
            if (width > 0) scale = std::min(scale, (size.width - kCongratsPictureMargin) / width);
            picture->setScale(scale);
            picture->setPosition(size.width / 2, size.height / 2);
            box->addChild(picture);
        }
    }
    MyHelpers::addPopupLayer(parent, popup);
}

void showCoinShortage(engine::Node* parent, bool withMessage, std::weak_ptr<bool> parentAlive) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupChipShortage.ccbi", false);
    if (!popup) {
        engine::logTagged("GameLogic", "PopupChipShortage.ccbi does not load");
        return;
    }
    // The callback runs later, when the parent may have been destroyed. The raw pointer is
    // therefore used only after parentAlive has been locked and found true; an expired flag and a
    // false one both end the shop choice quietly. The video needs no parent, so it comes before
    // that check.
    popup->setCallback([parent, parentAlive](int choice) {
        if (choice == kShortageVideo) AdService::showInterstitialVideo(0);
        if (choice != kShortageShop) return;
        auto alive = parentAlive.lock();
        if (!alive || !*alive) return;
        if (ShopScene* shop = ShopScene::createLayer()) MyHelpers::addPopupLayer(parent, shop);
    });
    if (withMessage) {
        if (auto* message = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, kShortageMessageTag)))
            message->setString(LocalizedString("チップが不足しています！"));
        // Several labels may share this tag, so each one found gets its line height widened, for
        // example from 20 to 30.
        for (engine::Node* node : MyHelpers::findByTagAll(popup, kShortageLinesTag))
            if (auto* label = dynamic_cast<engine::Label*>(node))
                MyHelpers::changeLabelLineHeight(label, label->getLineHeight() * 1.5f);
    }
    MyHelpers::addPopupLayer(parent, popup);
}

}  // namespace TablePopups
