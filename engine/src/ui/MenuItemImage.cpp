// Menu items whose images come from sprite frames or image files.
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace engine {

namespace {
// Each state's image is built as a sprite, from a file path or a sprite frame name, and the three
// go together into initWithNormalSprite. An empty name becomes a null sprite, so a state can go
// without an image of its own. The setters at the end swap one state's image later through the
// same frame helper, and an empty name there passes null as the new image.
Sprite* spriteFromFile(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
Sprite* spriteFromFrame(const std::string& frame) {
    return frame.empty() ? nullptr : Sprite::createWithSpriteFrameName(frame);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const MenuCallback& callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithNormalSprite(spriteFromFile(normalFile), spriteFromFile(selectedFile),
                                    spriteFromFile(disabledFile), callback)) {
        // The item is not in the autorelease pool yet, so a plain delete is the right way to drop
        // it here.
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normalFrame, const std::string& selectedFrame,
                                                   const std::string& disabledFrame, const MenuCallback& callback) {
    auto* item = new MenuItemImage();
    if (!item->initWithNormalSprite(spriteFromFrame(normalFrame), spriteFromFrame(selectedFrame),
                                    spriteFromFrame(disabledFrame), callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

void MenuItemImage::setNormalSpriteFrame(const std::string& frameName) { setNormalImage(spriteFromFrame(frameName)); }
void MenuItemImage::setSelectedSpriteFrame(const std::string& frameName) {
    setSelectedImage(spriteFromFrame(frameName));
}
void MenuItemImage::setDisabledSpriteFrame(const std::string& frameName) {
    setDisabledImage(spriteFromFrame(frameName));
}

}  // namespace engine
