/*
 * Shows a popup with a text field and hands the typed ID to a callback after the popup is removed.
 * The layout supplies the panel and a node marking where the field goes; onLoad creates the field
 * itself in code. onClickOK then reads it, and either stays open with a toast or closes and passes
 * the text on. Selectors and members not handled here go to MyBaseScene.
 */
#include "screens/PopupRestoreId.h"

#include "engine/Scale9Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"

using namespace engine;

namespace {
constexpr const char* kFieldFont = "ArialMT";
constexpr float kFieldFontSize = 18.0f;
constexpr float kToastSeconds = 2.0f;
}  // namespace

PopupRestoreId* PopupRestoreId::createLayer() {
    auto* popup = new PopupRestoreId();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    MyHelpers::loadFrameAtlas();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p01_Common.plist");
    if (!popup->loadLayoutIntoSelf("PopupRestoreId.ccbi")) return nullptr;
    popup->onLoad();
    return popup;
}

void PopupRestoreId::onLoad() {
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    checkMembers("PopupRestoreId", {{"editParent", _editParent}, {"popup", _popup}});
    // Without these members the popup still opens but has no field, so OK finds an empty text and
    // only shows the toast.
    if (!_editParent || !_popup) return;
    _editBox =
        EditBox::create(_editParent->getContentSize(), Scale9Sprite::createWithSpriteFrameName("profile_bg_nickname"));
    if (!_editBox) return;
    // The position is copied from editParent but the field is added to the panel, so the two line
    // up only while editParent's own parent shares the panel's origin and scale.
    _editBox->setPosition(_editParent->getPosition());
    _editBox->setAnchorPoint(_editParent->getAnchorPoint());
    _editBox->setFontColor(Color3B::WHITE);
    _editBox->setPlaceHolder("ID:");
    _editBox->setMaxLength(MAX_ID_LENGTH);
    _editBox->setFont(kFieldFont, kFieldFontSize);
    _editBox->setInputMode(EditBox::InputMode::NUMERIC);
    _editBox->setReturnType(EditBox::KeyboardReturnType::DONE);
    _editBox->setDelegate(this);
    _popup->addChild(_editBox);
}

void PopupRestoreId::onClickOK(Ref*) {
    if (_closing) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    const std::string text = _editBox ? _editBox->getText() : std::string();
    // Returns before _closing is set, so the player can type an ID and press OK again.
    if (text.empty()) {
        MyHelpers::toast(this, LocalizedString("IDを入力してください。"), kToastSeconds);
        return;
    }
    _closing = true;
    // The callback and the text are copied into the closure, which does not touch the popup and so
    // can run after it is destroyed. The text goes on as typed: "007" keeps its zeros.
    IdCallback callback = std::move(_callback);
    _callback = nullptr;
    MyHelpers::removePopupLayer(this, [callback, text] {
        if (callback) callback(text);
    });
}

MenuCallback PopupRestoreId::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickOK") return [this](Ref* sender) { onClickOK(sender); };
    return MyBaseScene::onResolveMenuSelector(target, name);
}

ControlCallback PopupRestoreId::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickOK") return [this](Ref* sender, Control::EventType) { onClickOK(sender); };
    return MyBaseScene::onResolveControlSelector(target, name);
}

bool PopupRestoreId::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "editParent", Node*, _editParent);
    LAYOUT_ASSIGN_MEMBER(target, "popup", Node*, _popup);
    return MyBaseScene::onAssignMember(target, memberName, node);
}
