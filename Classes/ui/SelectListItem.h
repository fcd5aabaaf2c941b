// SelectListItem: a list row with a mark, a text, a progress background and a button. Layout
// "SelectListItem.ccbi": members "mark" (sprite), "textLabel", "separater", "back",
// "backPercentage" (colour layers), "button"; selector "onClickItemButton". The button answers
// the index of the table cell that holds the row.
#pragma once

#include "engine/LayoutOwner.h"
#include "engine/Node.h"

#include <functional>

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class SelectListItem : public engine::Node, public engine::LayoutSelectorResolver, public engine::LayoutMemberAssigner {
public:
    using RowCallback = std::function<void(long row)>;

    // A row with its layout loaded (autoreleased); its content size is the layout root's. Null
    // when the layout does not load.
    static SelectListItem* createItem();

    void setCallback(RowCallback callback) { _callback = std::move(callback); }
    // Calls the row callback with the index of the enclosing table cell (nothing outside a cell).
    void onClickItemButton(engine::Ref* sender);

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Sprite* getMark() const { return _mark; }
    engine::Label* getTextLabel() const { return _textLabel; }
    engine::Node* getSeparater() const { return _separater; }
    engine::LayerColor* getBack() const { return _back; }
    engine::LayerColor* getBackPercentage() const { return _backPercentage; }
    engine::Node* getButton() const { return _button; }

private:
    SelectListItem() = default;

    engine::Sprite* _mark = nullptr;
    engine::Label* _textLabel = nullptr;
    engine::Node* _separater = nullptr;
    engine::LayerColor* _back = nullptr;
    engine::LayerColor* _backPercentage = nullptr;
    engine::Node* _button = nullptr;
    RowCallback _callback;
};
