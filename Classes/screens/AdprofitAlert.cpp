// AdprofitAlert: the rectangle-ad popup and its shared ad view.
#include "screens/AdprofitAlert.h"

#include <utility>

#include "engine/ControlButton.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "ui/ScreenFramework.h"
#include "ui/Sound.h"
#include "util/Constant.h"

// Runs a modal yes/no popup with a native ad laid over a node of its layout. alert loads the
// layout, pauses the parent's tree, attaches the popup and calls onLoad, which measures the ad
// place and shows the ad. Either button goes through answer and then close, which detach the
// popup, wake the parent and run the caller's callback.
AdService::AdHandle AdprofitAlert::sAdHandle = 0;

namespace {
const char* const kLayout = "AdprofitAlert.ccbi";
}

AdprofitAlert* AdprofitAlert::alert(engine::Node* parent, const char* yesTitle, const char* noTitle, Callback onYes,
                                    Callback onNo) {
    if (!parent) return nullptr;
    auto* popup = new AdprofitAlert();
    // Until autorelease is called nothing else owns the popup, so a failed init has to delete it
    // by hand. The later failure just returns, and the autorelease pool frees the popup.
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    MyHelpers::loadFrameAtlas();
    if (!popup->loadLayoutIntoSelf(kLayout)) return nullptr;
    // The pause comes before addChild, so the popup itself is not among the paused nodes, and
    // after the layout load, so a failure there needs no resume.
    MyHelpers::pauseAll(parent);
    popup->_onYes = std::move(onYes);
    popup->_onNo = std::move(onNo);
    if (yesTitle && popup->_yesButton) popup->_yesButton->setTitleForState(yesTitle, engine::Control::State::NORMAL);
    if (noTitle && popup->_noButton) popup->_noButton->setTitleForState(noTitle, engine::Control::State::NORMAL);
    parent->addChild(popup);
    // onLoad needs the popup attached, because the ad place is converted to world space through
    // its ancestors.
    popup->onLoad();
    return popup;
}

AdprofitAlert* AdprofitAlert::alert(engine::Node* parent, Callback onYes, Callback onNo) {
    return alert(parent, nullptr, nullptr, std::move(onYes), std::move(onNo));
}

AdprofitAlert* AdprofitAlert::alert(engine::Node* parent, Callback onYes) {
    return alert(parent, nullptr, nullptr, std::move(onYes), Callback());
}

void AdprofitAlert::startAd() {
    if (sAdHandle == 0) sAdHandle = AdService::startRectangleAd();
}

engine::Rect AdprofitAlert::adRectangle(const engine::Node* adParent) {
    if (!adParent) return engine::Rect(0, 0, 0, 0);
    engine::Vec2 position = adParent->getPosition();
    if (const engine::Node* parent = adParent->getParent()) position = parent->convertToWorldSpace(position);
    // A 200 by 100 node scaled 1.5 by 1 and centred at (320, 480) gives origin (170, 430) and size
    // 300 by 100. Only the node's own scale enters the size, not that of its ancestors.
    const float width = adParent->getContentSize().width * adParent->getScaleX();
    const float height = adParent->getContentSize().height * adParent->getScaleY();
    return engine::Rect(position.x - width * 0.5f, position.y - height * 0.5f, width, height);
}

void AdprofitAlert::onLoad() {
    checkMembers("AdprofitAlert", {{"yesButton", _yesButton}, {"noButton", _noButton}, {"adParent", _adParent}});
    if (_adParent) {
        const engine::Rect place = adRectangle(_adParent);
        startAd();
        AdService::showRectangleAd(sAdHandle, place.origin, place.size);
    }
    Sound::getInstance()->playSE(Constant::SE::OK_L);
}

void AdprofitAlert::answer(const Callback& callback) {
    // Once an answer is under way, a second tap or a tap on the other button is dropped, so just
    // one callback runs.
    if (_closing) return;
    _closing = true;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    // The ad goes before the callback runs, so a callback that opens the popup again keeps the
    // new opening's ad.
    AdService::removeAd(sAdHandle);
    sAdHandle = 0;
    close(callback);
}

void AdprofitAlert::close(Callback callback) {
    engine::Node* parent = getParent();
    // Removal can drop the last reference to the popup, so this one keeps it alive until the
    // method ends. The callback is a by-value copy and does not depend on the popup's fields
    // either.
    engine::RefPtr<AdprofitAlert> keep(this);
    removeFromParent();
    if (parent) MyHelpers::resumeAll(parent);
    if (callback) callback();
}

void AdprofitAlert::onClickYes(engine::Ref*) { answer(_onYes); }
void AdprofitAlert::onClickNo(engine::Ref*) { answer(_onNo); }

engine::MenuCallback AdprofitAlert::onResolveMenuSelector(engine::Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickYes") return [this](engine::Ref* sender) { onClickYes(sender); };
    if (name == "onClickNo") return [this](engine::Ref* sender) { onClickNo(sender); };
    return nullptr;
}

engine::ControlCallback AdprofitAlert::onResolveControlSelector(engine::Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickYes") return [this](engine::Ref* sender, engine::Control::EventType) { onClickYes(sender); };
    if (name == "onClickNo") return [this](engine::Ref* sender, engine::Control::EventType) { onClickNo(sender); };
    return nullptr;
}

bool AdprofitAlert::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "yesButton", engine::ControlButton*, _yesButton);
    LAYOUT_ASSIGN_MEMBER(target, "noButton", engine::ControlButton*, _noButton);
    LAYOUT_ASSIGN_MEMBER(target, "adParent", engine::Node*, _adParent);
    return false;
}
