// MenuItemLabel: a label as a menu item.
#include "engine/MenuItemLabel.h"

namespace engine {

// Wraps a label node as a menu item and shows the item's state by recolouring it. Setting the
// label records its colour, and pressing, releasing, enabling and disabling all derive from that
// stored colour.
MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (_label == label) return;
    if (_label) removeChild(_label, true);
    _label = label;
    // With a null label the item keeps its previous content size and stored colour.
    if (!_label) return;
    _label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _label->setPosition(Vec2::ZERO);
    addChild(_label);
    setContentSize(_label->getContentSize());
    _colorBackup = _label->getColor();
}

void MenuItemLabel::selected() {
    if (!_enabled) return;
    MenuItem::selected();
    if (_label) {
        // Darkening starts from the stored colour, so repeated presses do not add up. A channel of
        // 255 becomes 178.
        const Color3B& c = _colorBackup;
        // Pressed: a darker shade of the label's own colour.
        _label->setColor(Color3B(uint8_t(c.r * 0.7f), uint8_t(c.g * 0.7f), uint8_t(c.b * 0.7f)));
    }
}

void MenuItemLabel::unselected() {
    if (!_enabled) return;
    MenuItem::unselected();
    if (_label) _label->setColor(_colorBackup);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Runs before the base call because it compares the old _enabled with the new value.
    if (_enabled != enabled && _label) _label->setColor(enabled ? _colorBackup : _disabledColor);
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
