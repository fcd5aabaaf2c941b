// Menu: a layer that routes touches to its MenuItem children. Touch began selects the enabled,
// visible item under the touch (the topmost); moving off it unselects it, moving onto another
// selects that; touch ended activates the item still selected.
#pragma once

#include "engine/Node.h"

#include <vector>

namespace engine {

class MenuItem;
class Touch;
class Event;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    bool init() override;
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Touch handlers, driven by the menu's one-by-one listener (claims touches that begin on an item).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The enabled, visible item under a world point (topmost first); null if none.
    MenuItem* getItemForTouch(const Vec2& worldLocation);

protected:
    Menu() = default;
    bool ancestorsVisible() const;

    bool _enabled = true;
    bool _tracking = false;
    MenuItem* _selectedItem = nullptr;  // a child; not retained beyond the child list
};

}  // namespace engine
