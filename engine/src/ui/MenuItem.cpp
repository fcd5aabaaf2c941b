// Menu items: the base item with its callback and enabled/selected state.
#include "engine/MenuItem.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

MenuItem* MenuItem::create(const MenuCallback& callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) return false;
    _callback = callback;
    return true;
}

void MenuItem::activate() {
    // Keep the item alive through the callback: handlers often close the screen holding it.
    if (_enabled && _callback) {
        RefPtr<MenuItem> keep(this);
        _callback(this);
    }
}

void MenuItem::selected() { _selected = true; }
void MenuItem::unselected() { _selected = false; }
void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

Rect MenuItem::rect() const { return getBoundingBox(); }

}  // namespace engine
