// PopupRestoreId: asks the player for the id of the play data to take over. Layout
// "PopupRestoreId.ccbi": members "editParent" (where the field goes) and "popup" (the panel that
// holds it); selector "onClickOK". The field takes at most MAX_ID_LENGTH digits. The back key and
// the keyboard's return key do nothing: only OK leaves, and only with an id.
#pragma once

#include "engine/EditBox.h"
#include "ui/MyBaseScene.h"

#include <functional>
#include <string>

class PopupRestoreId : public MyBaseScene, public engine::EditBoxDelegate {
public:
    using IdCallback = std::function<void(const std::string& id)>;
    static constexpr int MAX_ID_LENGTH = 8;

    // A popup with its layout loaded and its field built; null when the layout does not load.
    static PopupRestoreId* createLayer();

    // Called with the entered text once the popup has closed.
    void setCallback(IdCallback callback) { _callback = std::move(callback); }

    void onClickOK(engine::Ref* sender);
    void onBackKey() override {}
    void editBoxReturn(engine::EditBox*) override {}

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    engine::EditBox* getEditBox() const { return _editBox; }
    engine::Node* getEditParent() const { return _editParent; }
    engine::Node* getPopup() const { return _popup; }

private:
    PopupRestoreId() = default;
    void onLoad();

    engine::Node* _editParent = nullptr;
    engine::Node* _popup = nullptr;
    engine::EditBox* _editBox = nullptr;
    IdCallback _callback;
    bool _closing = false;
};
