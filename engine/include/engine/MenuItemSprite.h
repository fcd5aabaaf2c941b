// MenuItemSprite: a menu item drawn by one of three nodes (normal, selected, disabled), shown by
// state.
#pragma once

#include "engine/MenuItem.h"

#include <string>

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    // Any of the images may be null; a missing selected or disabled image keeps the normal one.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const MenuCallback& callback = nullptr);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    // Each setter replaces the image child; the content size follows the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image);

    Node* _normal = nullptr;  // children of this item
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
