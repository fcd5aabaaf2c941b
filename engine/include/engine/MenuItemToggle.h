// MenuItemToggle: a menu item that cycles through sub-items; activation shows the next one, then
// runs the callback (which reads getSelectedIndex()).
#pragma once

#include "engine/MenuItem.h"

#include <vector>

namespace engine {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items);
    bool initWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items);

    // Appends a sub-item (retained). The first one added becomes the shown one.
    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return _subItems; }
    // Shows sub-item `index`; out-of-range indexes are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return _selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    ~MenuItemToggle() override;

protected:
    MenuItemToggle() = default;
    std::vector<MenuItem*> _subItems;  // retained; the shown one is also a child
    unsigned _selectedIndex = 0;
    bool _hasShown = false;
};

}  // namespace engine
