// Menu: routes touches to its items.
#include "engine/Menu.h"

#include "TouchListenerHelper.h"
#include "engine/MenuItem.h"

namespace engine {

// Tracks one touch at a time and turns it into selected(), unselected() and activate() calls on
// the child items. A touch that begins on an item starts tracking, moves shift the selection to
// whatever item lies under the finger, and the end activates the item selected last. Cancelling
// only unselects.
Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    attachTouchListener(
        this,
        {[this](Touch* t, Event* e) { return onTouchBegan(t, e); }, [this](Touch* t, Event* e) { onTouchMoved(t, e); },
         [this](Touch* t, Event* e) { onTouchEnded(t, e); }, [this](Touch* t, Event* e) { onTouchCancelled(t, e); }});
    return true;
}

bool Menu::ancestorsVisible() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemForTouch(const Vec2& worldLocation) {
    const auto& children = getChildren();
    // Topmost first: the last child draws on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // Hidden and disabled items are passed over, so an item beneath them can still be hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(worldLocation);
        Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (_tracking || !_enabled || !ancestorsVisible()) return false;
    _selectedItem = getItemForTouch(touchLocation(touch));
    if (!_selectedItem) return false;
    _tracking = true;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) return;
    MenuItem* current = getItemForTouch(touchLocation(touch));
    // Staying on the same item changes nothing. Sliding off every item makes the selection null,
    // yet tracking goes on, so the finger can return or move to another item.
    if (current == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = current;
    if (_selectedItem) _selectedItem->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!_tracking) return;
    _tracking = false;
    RefPtr<Menu> keep(this);
    // With nothing selected, lifting the finger activates nothing. Tracking and selection are
    // cleared before activate(), since its callback may tear down the menu; the two references
    // keep menu and item alive until this returns.
    if (MenuItem* item = _selectedItem) {
        _selectedItem = nullptr;
        RefPtr<MenuItem> keepItem(item);
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!_tracking) return;
    _tracking = false;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
}

}  // namespace engine
