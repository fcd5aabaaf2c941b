/*
 * Builds a list row from its layout and turns a press of its button into a row index. While the
 * layout is read, the row, as its owner, hands out click handlers by selector name and takes its
 * member nodes. A press then goes through onClickItemButton to the callback given to setCallback.
 */
#include "ui/SelectListItem.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "ui/LocalizedLabels.h"
#include "ui/ScreenFramework.h"

using namespace engine;

SelectListItem* SelectListItem::createItem() {
    auto* item = new SelectListItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    MyHelpers::loadFrameAtlas();
    Node* root = MyHelpers::createNodeWithCcbi("SelectListItem.ccbi", item);
    if (!root) return nullptr;
    MyHelpers::localizeStringAndFont(root);
    item->addChild(root);
    item->setContentSize(root->getContentSize());
    MyHelpers::checkLayoutMembers("SelectListItem", {{"mark", item->_mark},
                                                     {"textLabel", item->_textLabel},
                                                     {"separater", item->_separater},
                                                     {"back", item->_back},
                                                     {"backPercentage", item->_backPercentage},
                                                     {"button", item->_button}});
    return item;
}

void SelectListItem::onClickItemButton(Ref*) {
    // The index is read from the nearest enclosing cell at the moment of the click, so a row whose
    // cell is reused for another index answers the current one. Outside a cell the loop runs out
    // of parents and nothing is called.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* cell = dynamic_cast<TableViewCell*>(n)) {
            if (_callback) _callback(cell->getIdx());
            return;
        }
    }
}

MenuCallback SelectListItem::onResolveMenuSelector(Ref* target, const std::string& name) {
    // The handler captures the row by plain pointer, so it must not be called after the row is
    // gone.
    if (target == this && name == "onClickItemButton") return [this](Ref* sender) { onClickItemButton(sender); };
    return nullptr;
}

ControlCallback SelectListItem::onResolveControlSelector(Ref* target, const std::string& name) {
    // The same click for a button that is a control; its event type is not needed.
    if (target == this && name == "onClickItemButton")
        return [this](Ref* sender, Control::EventType) { onClickItemButton(sender); };
    return nullptr;
}

bool SelectListItem::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "mark", Sprite*, _mark);
    LAYOUT_ASSIGN_MEMBER(target, "textLabel", Label*, _textLabel);
    LAYOUT_ASSIGN_MEMBER(target, "separater", Node*, _separater);
    LAYOUT_ASSIGN_MEMBER(target, "back", LayerColor*, _back);
    LAYOUT_ASSIGN_MEMBER(target, "backPercentage", LayerColor*, _backPercentage);
    LAYOUT_ASSIGN_MEMBER(target, "button", Node*, _button);
    return false;
}
