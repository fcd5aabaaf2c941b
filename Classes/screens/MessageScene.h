// MessageScene: the message popup — a title, a text, a picture, an OK button and a close button,
// with a result callback (true for OK, false for close). Layout "PopupMessage.ccbi": members
// "titleLabel", "detailLabel", "image", "closeButton"; selectors "onClickOK", "onClickClose".
#pragma once

#include "ui/MyBaseScene.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class MessageScene : public MyBasePopup {
public:
    // true: OK, false: closed. Runs once the popup has gone (with keep-open: at once, popup stays).
    using ResultCallback = std::function<void(bool ok)>;

    // A popup with its layout loaded and filled, ready for MyHelpers::addPopupLayer; null when
    // the layout does not load. `image` is a sprite-frame name (or an image file ending in
    // ".png"); empty keeps the layout's picture. With keepOpen the popup has no close button,
    // ignores the back key and stays open after OK (the caller removes it).
    static MessageScene* createLayer(const std::string& title, const std::string& detail, const std::string& image,
                                     ResultCallback callback, bool keepOpen = false);

    // Load step: shrinks long titles, hides the close button with keep-open, plays the long
    // confirmation sound.
    void onLoad();
    void onClickOK(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    void onBackKey() override;

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Label* getTitleLabel() const { return _titleLabel; }
    engine::Label* getDetailLabel() const { return _detailLabel; }
    engine::Sprite* getImage() const { return _image; }
    engine::Node* getCloseButton() const { return _closeButton; }

private:
    MessageScene() = default;
    void close(bool ok);

    engine::Label* _titleLabel = nullptr;
    engine::Label* _detailLabel = nullptr;
    engine::Sprite* _image = nullptr;
    engine::Node* _closeButton = nullptr;
    ResultCallback _callback;
    bool _keepOpen = false;
    bool _closing = false;
};
