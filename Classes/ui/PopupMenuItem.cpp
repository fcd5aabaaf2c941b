/*
 * Builds one list row from a layout file. createItem loads the frame atlas first, then reads the
 * layout with the row as its owner, and onAssignMember receives the named nodes that fill the
 * row's pointers. The row finally takes the layout root's size.
 */
#include "ui/PopupMenuItem.h"

#include "engine/Label.h"
#include "ui/LocalizedLabels.h"
#include "ui/ScreenFramework.h"

using namespace engine;

PopupMenuItem* PopupMenuItem::createItem() {
    auto* item = new PopupMenuItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    MyHelpers::loadFrameAtlas();
    Node* root = MyHelpers::createNodeWithCcbi("PopupMenuItem.ccbi", item);
    // The row is already autoreleased here, so giving up needs no delete.
    if (!root) return nullptr;
    MyHelpers::localizeStringAndFont(root);
    item->addChild(root);
    item->setContentSize(root->getContentSize());
    MyHelpers::checkLayoutMembers("PopupMenuItem", {{"textLabel", item->_textLabel},
                                                    {"checkBox", item->_checkBox},
                                                    {"separater", item->_separater},
                                                    {"back", item->_back}});
    return item;
}

bool PopupMenuItem::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "textLabel", Label*, _textLabel);
    LAYOUT_ASSIGN_MEMBER(target, "checkBox", Node*, _checkBox);
    LAYOUT_ASSIGN_MEMBER(target, "separater", Node*, _separater);
    LAYOUT_ASSIGN_MEMBER(target, "back", Node*, _back);
    return false;
}
