// MenuItem: a tappable node inside a Menu. The menu selects the item under a touch, and activates
// it when the touch ends inside it; activation runs the item's callback with the item.
#pragma once

#include "engine/Node.h"

#include <functional>

namespace engine {

// A menu item's handler: called on the frame thread with the activated item.
using MenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
public:
    static MenuItem* create(const MenuCallback& callback = nullptr);

    bool initWithCallback(const MenuCallback& callback);
    void setCallback(const MenuCallback& callback) { _callback = callback; }
    bool hasCallback() const { return static_cast<bool>(_callback); }

    // Runs the callback when enabled. Virtual so toggles can advance first.
    virtual void activate();
    // Touch pressed on / left the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // The item's rectangle in its parent's space (its bounding box); the menu hit-tests with it.
    Rect rect() const;

protected:
    MenuItem();
    MenuCallback _callback;
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace engine
