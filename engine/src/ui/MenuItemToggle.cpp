// MenuItemToggle: cycles through its sub-items.
#include "engine/MenuItemToggle.h"

namespace engine {

// Keeps a list of retained sub-items and has just the selected one attached as a child. Activation
// steps to the next sub-item, and the toggle takes that item's content size. Press state is passed
// to the shown sub-item, while enabling reaches the whole list.
MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    auto* item = new MenuItemToggle();
    if (!item->initWithCallback(callback, items)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemToggle::initWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    for (MenuItem* i : items) addSubItem(i);
    return true;
}

MenuItemToggle::~MenuItemToggle() {
    // Balances the retain taken in addSubItem.
    for (MenuItem* i : _subItems) i->release();
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    _subItems.push_back(item);
    // Until something has been shown, an added item brings up index 0.
    if (!_hasShown) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _selectedIndex < _subItems.size() ? _subItems[_selectedIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= _subItems.size()) return;
    if (_hasShown && index == _selectedIndex && getSelectedItem()->getParent() == this) return;
    // The old item is detached without cleanup. The list's own reference keeps it alive for its
    // next turn.
    if (MenuItem* old = getSelectedItem())
        if (old->getParent() == this) removeChild(old, false);
    _selectedIndex = index;
    _hasShown = true;
    MenuItem* item = _subItems[index];
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    addChild(item);
    item->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    item->setPosition(Vec2::ZERO);
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate() {
    if (!_enabled) return;
    // Wraps round: with three items, index 2 gives (2 + 1) % 3 = 0. Stepping before the base
    // activate means that call already finds the new item selected.
    if (!_subItems.empty()) setSelectedIndex((_selectedIndex + 1) % _subItems.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* i = getSelectedItem()) i->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* i = getSelectedItem()) i->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* i : _subItems) i->setEnabled(enabled);
}

}  // namespace engine
