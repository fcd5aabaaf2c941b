// Toast: a short text shown on a node for a few seconds, then removed. Layout "Toast.ccbi":
// members "topView" (the box), "textLabel". Not queued: MyHelpers::toast shows one at once.
#pragma once

#include "engine/Layer.h"
#include "engine/LayoutOwner.h"

#include <string>

namespace engine {
class Label;
}

class Toast : public engine::Layer, public engine::LayoutMemberAssigner {
public:
    // A toast with its layout loaded (autoreleased); null when the layout does not load.
    static Toast* createToast();

    // Shows `text` on `parent` and removes the toast after `seconds`.
    void show(engine::Node* parent, const std::string& text, float seconds);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::Node* getTopView() const { return _topView; }
    engine::Label* getTextLabel() const { return _textLabel; }

private:
    Toast() = default;

    engine::Node* _topView = nullptr;
    engine::Label* _textLabel = nullptr;
};
