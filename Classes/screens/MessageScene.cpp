/*
 * Fills a popup with a title, a text and a picture, and reports the player's choice through a
 * callback. createLayer stores the callback and the keep-open flag, loads the layout, sets the
 * texts and then runs onLoad, which adjusts sizes to what was set. Both buttons end in close(),
 * which either calls back at once and stays open, or removes the popup and calls back afterwards.
 */
#include "screens/MessageScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/MyOSService.h"
#include "screens/LoadingScene.h"
#include "ui/MyHelpersSprite.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {
// Titles longer than these byte counts get a smaller font.
constexpr size_t LONG_TITLE_BYTES = 30;
// Bytes, not characters: in UTF-8 a kana or kanji usually takes 3, so 7 of them (21 bytes) already
// count as medium and 11 (33 bytes) as long.
constexpr size_t MEDIUM_TITLE_BYTES = 20;
constexpr float LONG_TITLE_FACTOR = 0.7f;
constexpr float MEDIUM_TITLE_FACTOR = 0.9f;
// Narrow phone screens (frame width in pixels) get the picture at half size.
constexpr float NARROW_FRAME_WIDTH = 320;
}  // namespace

MessageScene* MessageScene::createLayer(const std::string& title, const std::string& detail, const std::string& image,
                                        ResultCallback callback, bool keepOpen) {
    auto* popup = new MessageScene();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    popup->_callback = std::move(callback);
    // Set before onLoad, which reads it to decide whether the close button is hidden.
    popup->_keepOpen = keepOpen;
    MyHelpers::loadFrameAtlas();
    if (!popup->loadLayoutIntoSelf("PopupMessage.ccbi")) return nullptr;
    popup->checkMembers("MessageScene", {{"titleLabel", popup->_titleLabel},
                                         {"detailLabel", popup->_detailLabel},
                                         {"image", popup->_image},
                                         {"closeButton", popup->_closeButton}});
    if (popup->_titleLabel) popup->_titleLabel->setString(title);
    if (popup->_detailLabel) popup->_detailLabel->setString(detail);
    if (popup->_image && !image.empty()) MyHelpers::replaceTexture(image, popup->_image);
    popup->onLoad();
    return popup;
}

void MessageScene::onLoad() {
    if (_titleLabel) {
        const size_t bytes = _titleLabel->getString().size();
        const float size = _titleLabel->getSystemFontSize();
        // With a layout size of 20, a 31-byte title is set to 14 and a 25-byte one to 18; 20 bytes
        // or fewer keep the size.
        if (bytes > LONG_TITLE_BYTES) {
            _titleLabel->setSystemFontSize(size * LONG_TITLE_FACTOR);
        } else if (bytes > MEDIUM_TITLE_BYTES) {
            _titleLabel->setSystemFontSize(size * MEDIUM_TITLE_FACTOR);
        }
    }
    if (_image && MyOSService::getOsString() == "ios" &&
        Director::getInstance()->getFrameSize().width <= NARROW_FRAME_WIDTH) {
        _image->setScale(_image->getScale() * 0.5f);
    }
    if (_keepOpen && _closeButton) _closeButton->setVisible(false);
    Sound::getInstance()->playSE(Constant::SE::OK_L);
}

void MessageScene::close(bool ok) {
    // _closing stays false on this path, so each further OK runs the callback again.
    if (_keepOpen) {
        if (_callback) _callback(ok);
        return;
    }
    // A second press while the popup is being removed is dropped, so the callback runs at most
    // once.
    if (_closing) return;
    _closing = true;
    // Removal can drop the last reference while the lambda still needs this object. The matching
    // release() is the lambda's last statement because it may destroy the popup.
    retain();  // released once the popup has gone
    ResultCallback callback = _callback;
    MyHelpers::removePopupLayer(this, [this, callback, ok] {
        if (callback) callback(ok);
        release();
    });
    // Removing a popup resumes the nodes under it, so a loading overlay in the running scene is
    // told to freeze them again.
    if (LoadingScene* overlay = LoadingScene::findInstance(Director::getInstance()->getRunningScene()))
        overlay->removedPopup();
}

void MessageScene::onClickOK(Ref*) {
    if (ignoreClick()) return;
    Sound::getInstance()->playSE(Constant::SE::OK_L);
    close(true);
}

void MessageScene::onClickClose(Ref*) {
    if (ignoreClick()) return;
    close(false);
}

void MessageScene::onBackKey() {
    // Swallows the key, so a keep-open popup goes away only when its owner removes it.
    if (_keepOpen) return;
    MyBasePopup::onBackKey();
}

MenuCallback MessageScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickOK") return [this](Ref* sender) { onClickOK(sender); };
    if (name == "onClickClose") return [this](Ref* sender) { onClickClose(sender); };
    return nullptr;
}

ControlCallback MessageScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickOK") return [this](Ref* sender, Control::EventType) { onClickOK(sender); };
    if (name == "onClickClose") return [this](Ref* sender, Control::EventType) { onClickClose(sender); };
    return nullptr;
}

bool MessageScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "titleLabel", Label*, _titleLabel);
    LAYOUT_ASSIGN_MEMBER(target, "detailLabel", Label*, _detailLabel);
    LAYOUT_ASSIGN_MEMBER(target, "image", Sprite*, _image);
    LAYOUT_ASSIGN_MEMBER(target, "closeButton", Node*, _closeButton);
    return false;
}
