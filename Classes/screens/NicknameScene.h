// NicknameScene: the profile popup of the first run. The player types a nickname, picks a
// country and a portrait (one of 36 built-in ones or a photo from the album) and registers at
// the game server; the portrait then goes up for the world ranking. Layout "PopupNickname.ccbi".
// Frame thread only.
#pragma once

#include "ui/MyBaseScene.h"

#include "engine/EditBox.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class LoadingScene;
class MyScrollView;

class NicknameScene : public MyBaseScene, public engine::EditBoxDelegate {
public:
    static constexpr const char* LAYOUT_FILE = "PopupNickname.ccbi";
    static constexpr int PORTRAIT_COUNT = 36;
    static constexpr int FIRST_PORTRAIT_NUMBER = 4;  // frames "profile_userimage04" .. "39"
    static constexpr int MAX_NICKNAME_LENGTH = 16;
    static constexpr const char* IMAGE_FILE = "user.png";
    static constexpr float PORTRAIT_SAVE_SCALE = 0.6667f;

    // The popup with its layout (its load step is the caller's, after adding it). Null when the
    // layout does not load.
    static NicknameScene* createLayer();
    ~NicknameScene() override;

    // Builds the field and the portrait list and picks a random portrait.
    void onLoad();
    // Selects portrait `tag` (0..35) as a tap on it does.
    void selectPortrait(int tag);

    void onClickOK(engine::Ref* sender);
    void onClickCountry(engine::Ref* sender);
    void onClickAlbum(engine::Ref* sender);
    // The popup cannot be left without registering.
    void onBackKey() override {}
    void editBoxReturn(engine::EditBox*) override {}

    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const std::string& selectorName) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target, const std::string& selectorName) override;
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    // --- for tests and the album answer ---------------------------------------------------------
    // The album's answer: the overlay stops 0.1 s later; a photo replaces the portrait.
    void onImagePicked(bool ok, const std::string& path);
    engine::EditBox* getField() const { return _field; }
    int getPortraitTag() const { return _portraitTag; }
    const std::string& getAlbumPath() const { return _albumPath; }
    const std::string& getCountry() const { return _country; }
    void setCountry(const std::string& code);
    MyScrollView* getPortraitList() const { return _list; }
    // The image file the last registration used.
    const std::string& getRegisteredImage() const { return _registeredImage; }

private:
    NicknameScene() = default;
    void buildField();
    void buildPortraitList();
    void registerUser(const std::string& nickname, const std::string& imagePath);
    void showLoading();
    void stopLoading();

    engine::Node* _editParent = nullptr;
    engine::Node* _popup = nullptr;
    engine::Label* _countryLabel = nullptr;
    engine::Node* _guide = nullptr;
    engine::Node* _scrollBack = nullptr;
    engine::Sprite* _userImage = nullptr;

    engine::EditBox* _field = nullptr;
    MyScrollView* _list = nullptr;
    engine::Sprite* _check = nullptr;
    std::vector<engine::Sprite*> _portraits;
    std::string _country;
    int _portraitTag = -1;
    std::string _albumPath;
    std::string _registeredImage;
    LoadingScene* _loading = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
