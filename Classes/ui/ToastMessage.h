// ToastMessage: the notification toast (rank up, table unlocked, design got, ranking place):
// a panel with a title (or a title picture), a message and a picture, slid in from the top by
// MyHelpers::toastTop. Layout "ToastMessage.ccbi": members "titleLabel", "detailLabel", "image",
// "titleImage", "frame" (the panel that slides; its anchor is its bottom edge).
#pragma once

#include "engine/Layer.h"
#include "engine/LayoutOwner.h"

#include <string>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ToastMessage : public engine::Layer, public engine::LayoutMemberAssigner {
public:
    // A toast layer with its layout loaded (autoreleased); null when the layout does not load.
    static ToastMessage* createLayer();

    // Fills the layer: the title in "titleLabel", or without a title the frame `icon` in
    // "titleImage" (hidden when there is no icon either); the message in "detailLabel"; the
    // picture `image` (frame name or ".png" file) in "image", hidden when empty.
    void setContents(const std::string& title, const std::string& message, const std::string& image,
                     const std::string& icon);
    // Load step: a title of 31 bytes or more gets 0.7 of its font size, of 21 or more 0.9.
    void onLoad();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Label* getTitleLabel() const { return _titleLabel; }
    engine::Label* getDetailLabel() const { return _detailLabel; }
    engine::Sprite* getImage() const { return _image; }
    engine::Sprite* getTitleImage() const { return _titleImage; }
    // The sliding panel (the layer itself when the layout has none).
    engine::Node* getFrame() const;

private:
    ToastMessage() = default;

    engine::Label* _titleLabel = nullptr;
    engine::Label* _detailLabel = nullptr;
    engine::Sprite* _image = nullptr;
    engine::Sprite* _titleImage = nullptr;
    engine::Node* _frame = nullptr;
};
