/*
 * Builds a toast from its layout, then shows it for a limited time. Creation loads the layout with
 * the toast as owner, which fills the label that show() writes to.
 */
#include "ui/Toast.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "ui/LocalizedLabels.h"
#include "ui/ScreenFramework.h"

using namespace engine;

Toast* Toast::createToast() {
    auto* toast = new Toast();
    if (!toast->init()) {
        // Deleted directly because it is not yet in the autorelease pool; once it is, the null
        // return further down needs no delete.
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    MyHelpers::loadFrameAtlas();
    Node* root = MyHelpers::createNodeWithCcbi("Toast.ccbi", toast);
    if (!root) return nullptr;
    MyHelpers::localizeStringAndFont(root);
    MyHelpers::adjustLabelPosition(root);
    toast->addChild(root);
    MyHelpers::checkLayoutMembers("Toast", {{"topView", toast->_topView}, {"textLabel", toast->_textLabel}});
    return toast;
}

void Toast::show(Node* parent, const std::string& text, float seconds) {
    if (!parent) return;
    if (_textLabel) _textLabel->setString(text);
    parent->addChild(this);
    // The actions run in order: the wait must come first, or the toast would vanish at once.
    runAction(Sequence::create({DelayTime::create(seconds), RemoveSelf::create()}));
}

bool Toast::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "topView", Node*, _topView);
    LAYOUT_ASSIGN_MEMBER(target, "textLabel", Label*, _textLabel);
    return false;
}
