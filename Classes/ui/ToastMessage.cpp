/*
 * Builds the notification panel and fills it. createLayer() binds the layout's nodes to the
 * members, setContents() writes texts and pictures into them, and onLoad() then fits the title's
 * font to its length. A node the layout lacks stays null, and the code that fills it is skipped.
 */
#include "ui/ToastMessage.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/LocalizedLabels.h"
#include "ui/MyHelpersSprite.h"
#include "ui/ScreenFramework.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {
// Titles of at least these byte counts get a smaller font.
constexpr size_t LONG_TITLE_BYTES = 31;
constexpr size_t MEDIUM_TITLE_BYTES = 21;
constexpr float LONG_TITLE_FACTOR = 0.7f;
constexpr float MEDIUM_TITLE_FACTOR = 0.9f;
}  // namespace

ToastMessage* ToastMessage::createLayer() {
    auto* layer = new ToastMessage();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    MyHelpers::loadFrameAtlas();
    Node* root = MyHelpers::createNodeWithCcbi("ToastMessage.ccbi", layer);
    if (!root) return nullptr;
    MyHelpers::localizeStringAndFont(root);
    MyHelpers::adjustLabelPosition(root);
    layer->addChild(root);
    MyHelpers::checkLayoutMembers("ToastMessage", {{"titleLabel", layer->_titleLabel},
                                                   {"detailLabel", layer->_detailLabel},
                                                   {"image", layer->_image},
                                                   {"titleImage", layer->_titleImage},
                                                   {"frame", layer->_frame}});
    return layer;
}

void ToastMessage::setContents(const std::string& title, const std::string& message, const std::string& image,
                               const std::string& icon) {
    if (_titleLabel) {
        _titleLabel->setString(title);
        _titleLabel->setVisible(!title.empty());
    }
    if (_titleImage) {
        // A title wins over the icon: with both given, the icon is neither loaded nor shown.
        const bool showIcon = title.empty() && !icon.empty();
        if (showIcon) MyHelpers::replaceTexture(icon, _titleImage);
        _titleImage->setVisible(showIcon);
    }
    if (_detailLabel) _detailLabel->setString(message);
    if (_image) {
        // With an empty name the old texture stays on the sprite, which is merely hidden.
        if (!image.empty()) MyHelpers::replaceTexture(image, _image);
        _image->setVisible(!image.empty());
    }
}

void ToastMessage::onLoad() {
    if (!_titleLabel) return;
    // Reads the label's text, so the title must be set before this runs. The size counts bytes,
    // not characters: in UTF-8, seven kana of three bytes each make 21 and get the 0.9 factor,
    // eleven make 33 and get 0.7.
    const size_t bytes = _titleLabel->getString().size();
    const float size = _titleLabel->getSystemFontSize();
    // The larger limit is tested first, since a long title also passes the smaller one.
    if (bytes >= LONG_TITLE_BYTES) {
        // Scales the label's current size, so a second run on the same label would shrink it
        // again.
        _titleLabel->setSystemFontSize(size * LONG_TITLE_FACTOR);
    } else if (bytes >= MEDIUM_TITLE_BYTES) {
        _titleLabel->setSystemFontSize(size * MEDIUM_TITLE_FACTOR);
    }
}

Node* ToastMessage::getFrame() const { return _frame ? _frame : const_cast<ToastMessage*>(this); }

bool ToastMessage::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "titleLabel", Label*, _titleLabel);
    LAYOUT_ASSIGN_MEMBER(target, "detailLabel", Label*, _detailLabel);
    LAYOUT_ASSIGN_MEMBER(target, "image", Sprite*, _image);
    LAYOUT_ASSIGN_MEMBER(target, "titleImage", Sprite*, _titleImage);
    LAYOUT_ASSIGN_MEMBER(target, "frame", Node*, _frame);
    return false;
}
