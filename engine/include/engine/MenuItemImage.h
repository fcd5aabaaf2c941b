// MenuItemImage: a MenuItemSprite whose three images are sprites made from sprite frame names
// or image files.
#pragma once

#include "engine/MenuItemSprite.h"

#include <string>

namespace engine {

class MenuItemImage : public MenuItemSprite {
public:
    // Image files (through the texture cache); "" for none.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", const MenuCallback& callback = nullptr);
    // Sprite frame names; "" for none. A missing frame is reported by the frame cache and that
    // image is left out.
    static MenuItemImage* createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                               const std::string& disabledFrame = "",
                                               const MenuCallback& callback = nullptr);

    void setNormalSpriteFrame(const std::string& frameName);
    void setSelectedSpriteFrame(const std::string& frameName);
    void setDisabledSpriteFrame(const std::string& frameName);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
