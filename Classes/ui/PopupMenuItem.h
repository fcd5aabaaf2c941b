// PopupMenuItem: one row of the drop-down list (PopupMenu). Layout "PopupMenuItem.ccbi": members
// "textLabel", "checkBox", "separater" (the line under the row), "back".
#pragma once

#include "engine/LayoutOwner.h"
#include "engine/Node.h"

namespace engine {
class Label;
}

class PopupMenuItem : public engine::Node, public engine::LayoutMemberAssigner {
public:
    // A row with its layout loaded (autoreleased); its content size is the layout root's. Null
    // when the layout does not load.
    static PopupMenuItem* createItem();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Label* getTextLabel() const { return _textLabel; }
    engine::Node* getCheckBox() const { return _checkBox; }
    engine::Node* getSeparater() const { return _separater; }
    engine::Node* getBack() const { return _back; }

private:
    PopupMenuItem() = default;

    engine::Label* _textLabel = nullptr;
    engine::Node* _checkBox = nullptr;
    engine::Node* _separater = nullptr;
    engine::Node* _back = nullptr;
};
