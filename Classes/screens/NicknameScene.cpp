/*
 * Builds and drives the profile popup: a name field, a scrolling row of built-in portraits, an
 * album picker and a country menu, ending in a registration call to GameUser. createLayer loads
 * the layout, which binds the nodes through onAssignMember, and onLoad then creates the parts that
 * depend on those nodes. The picture comes from either _portraitTag or _albumPath, and choosing
 * one clears the other. Callbacks that may answer late hold a weak pointer to _alive and test it
 * before touching the popup.
 */
#include "screens/NicknameScene.h"

#include "account/GameUser.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RandomHelper.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "platform/MyHelpersBridge.h"
#include "platform/MyOSService.h"
#include "screens/ErrorScene.h"
#include "screens/LoadingScene.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "ui/PopupMenu.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kTag = "NicknameScene";
constexpr const char* kCheckFrame = "settings_design_icon_check";
constexpr float kToastSeconds = 2;
constexpr float kPickerStopDelay = 0.1f;
constexpr float kFieldFontSize = 18;
constexpr const char* kFieldFont = "HiraKaku-W3";
constexpr float kPortraitGap = 6;

// Tags count from 0 while the frame numbers start at FIRST_PORTRAIT_NUMBER, so tag 0 gives
// profile_userimage04 and tag 35 gives profile_userimage39.
std::string portraitFrame(int tag) {
    return MyHelpers::formatString("profile_userimage%02d", tag + NicknameScene::FIRST_PORTRAIT_NUMBER);
}

}  // namespace

NicknameScene* NicknameScene::createLayer() {
    auto* screen = new NicknameScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("p01_Common.plist");
    frames->addSpriteFramesWithFile("p02_Top.plist");
    MyHelpers::loadFrameAtlas();
    if (!screen->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    return screen;
}

// Writes false into the shared flag that late callbacks read, and gives back the reference
// showLoading took if the overlay is still up.
NicknameScene::~NicknameScene() {
    *_alive = false;
    if (_loading) _loading->release();
}

void NicknameScene::onLoad() {
    // The later code tests these pointers for null before use, so a layout without one of them
    // loses just that part of the popup.
    checkMembers(kTag, {{"editParent", _editParent},
                        {"popup", _popup},
                        {"countryLabel", _countryLabel},
                        {"scrollBack", _scrollBack},
                        {"userImage", _userImage}});
    buildField();
    buildPortraitList();
    // The portrait list has to exist first, since selectPortrait ignores a tag with no entry in
    // _portraits. Both bounds of the random range are included, hence PORTRAIT_COUNT - 1.
    selectPortrait(engine::RandomHelper::random_int(0, PORTRAIT_COUNT - 1));
    // Scroll so that the chosen portrait is in view.
    if (_list && _portraitTag >= 0) {
        const Sprite* chosen = _portraits[size_t(_portraitTag)];
        const float viewWidth = _list->getViewSize().width;
        const float maxScroll = std::max(0.0f, _list->getContentSize().width - viewWidth);
        // Centres the portrait, then clamps to the ends of the row. With a view 300 wide and
        // content 1000 wide, a portrait at x 100 gives -50 and so 0, one at 500 gives 350, and one
        // at 950 gives 800 and so 700. The container moves left to show what lies to the right, so
        // the offset is negated below.
        const float x = std::min(maxScroll, std::max(0.0f, chosen->getPositionX() - viewWidth / 2));
        _list->setContentOffset(Vec2(-x, 0));
    }
}

void NicknameScene::buildField() {
    Node* parent = _popup ? _popup : this;
    Size size(200, 34);
    Vec2 position(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    if (_editParent) {
        size = _editParent->getContentSize();
        Node* holder = _editParent->getParent();
        const Vec2 world =
            holder ? holder->convertToWorldSpace(_editParent->getPosition()) : _editParent->getPosition();
        // The placeholder may sit under another parent and have another anchor, so its position
        // goes through world space and is then shifted to its centre. A 200 wide placeholder
        // anchored at 0 needs +100, one anchored at 0.5 needs nothing.
        position = parent->convertToNodeSpace(world) + Vec2(size.width * (0.5f - _editParent->getAnchorPoint().x),
                                                            size.height * (0.5f - _editParent->getAnchorPoint().y));
    }
    _field = engine::EditBox::create(size, nullptr);
    if (!_field) return;
    _field->setBackgroundSpriteFrame("profile_bg_nickname");
    _field->setFontColor(engine::Color3B::WHITE);
    _field->setFont(kFieldFont, kFieldFontSize);
    _field->setPlaceholderFont(kFieldFont, kFieldFontSize);
    _field->setPlaceHolder("Name:");
    _field->setMaxLength(MAX_NICKNAME_LENGTH);
    _field->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    _field->setDelegate(this);
    _field->setPosition(position);
    parent->addChild(_field);
}

void NicknameScene::buildPortraitList() {
    if (!_scrollBack) return;
    const Size viewSize = _scrollBack->getContentSize();
    _list = MyScrollView::create(viewSize);
    if (!_list) return;
    _list->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    _scrollBack->addChild(_list);
    float x = kPortraitGap;
    for (int tag = 0; tag < PORTRAIT_COUNT; ++tag) {
        Sprite* portrait = MyHelpers::createSprite(portraitFrame(tag));
        // A missing frame still gets an empty sprite, because the index in _portraits has to stay
        // equal to the tag.
        if (!portrait) portrait = Sprite::create();
        const Size size = portrait->getContentSize();
        // Shrinks tall portraits to leave 4 units of the row's height free and does not enlarge
        // small ones: a 120 high picture in a 64 high row gets 60 / 120 = 0.5. The height test
        // avoids dividing by zero for an empty sprite.
        const float scale = size.height > 0 ? std::min(1.0f, (viewSize.height - 4) / size.height) : 1.0f;
        portrait->setScale(scale);
        portrait->setTag(tag);
        portrait->setPosition(x + size.width * scale / 2, viewSize.height / 2);
        x += size.width * scale + kPortraitGap;
        _list->getContainer()->addChild(portrait);
        _portraits.push_back(portrait);
    }
    _list->setContentSize(Size(x, viewSize.height));
    _check = MyHelpers::createSprite(kCheckFrame);
    if (_check) {
        _check->setVisible(false);
        _list->getContainer()->addChild(_check, 1);
    }
    _list->setTapCallback([this](const Vec2&, Node* child) {
        // After a photo from the album _portraitTag is -1, so a tap on the portrait chosen before
        // counts as a change again.
        if (child && child->getTag() >= 0 && child->getTag() != _portraitTag) selectPortrait(child->getTag());
    });
}

void NicknameScene::selectPortrait(int tag) {
    if (tag < 0 || size_t(tag) >= _portraits.size()) return;
    _portraitTag = tag;
    _albumPath.clear();
    Sprite* portrait = _portraits[size_t(tag)];
    if (_check) {
        const engine::Rect box = portrait->getBoundingBox();
        // The bounding box is in the container's coordinates with the scale applied, so the mark
        // lands in the lower right corner of the portrait as drawn.
        _check->setPosition(box.getMaxX() - _check->getContentSize().width / 2,
                            box.getMinY() + _check->getContentSize().height / 2);
        _check->setVisible(true);
    }
    if (_userImage && MyHelpers::replaceTexture(portraitFrame(tag), _userImage)) {
        const float listHeight = _scrollBack ? _scrollBack->getContentSize().height : 0;
        const float height = _userImage->getContentSize().height;
        if (listHeight > 0 && height > 0) _userImage->setScale(listHeight / height);
    }
}

void NicknameScene::setCountry(const std::string& code) {
    _country = code;
    if (_countryLabel) {
        _countryLabel->setString(code);
        _countryLabel->setColor(engine::Color3B::WHITE);
    }
}

// --- buttons --------------------------------------------------------------------------------

void NicknameScene::onClickCountry(Ref* sender) {
    PopupMenu* menu = PopupMenu::createPopup();
    if (!menu) return;
    const std::vector<std::string>& codes = MyHelpers::getLangCodeList();
    menu->setItems(codes);
    // The menu can answer after the popup is gone, so the flag is locked and read before this is
    // used. codes is captured by copy, so row indexes the same list that was shown.
    std::weak_ptr<bool> alive = _alive;
    menu->show(dynamic_cast<Node*>(sender), [this, alive, codes](long row) {
        auto flag = alive.lock();
        if (!flag || !*flag || row < 0 || size_t(row) >= codes.size()) return;
        setCountry(codes[size_t(row)]);
    });
}

void NicknameScene::onClickAlbum(Ref*) {
    showLoading();
    std::weak_ptr<bool> alive = _alive;
    MyOSService::imagePicker(Size(100, 100), [this, alive](bool ok, const std::string& path) {
        if (auto flag = alive.lock(); flag && *flag) onImagePicked(ok, path);
    });
}

void NicknameScene::onImagePicked(bool ok, const std::string& path) {
    std::weak_ptr<bool> alive = _alive;
    // Scheduled before the result is looked at, so the overlay also goes away when the picker
    // fails or returns no path.
    MyHelpers::delay(
        kPickerStopDelay,
        [this, alive] {
            if (auto flag = alive.lock(); flag && *flag) stopLoading();
        },
        this);
    if (!ok) {
        MyHelpers::toastTop(this, "", LocalizedString("画像を取得できませんでした。"), "", kToastSeconds, true, "");
        return;
    }
    if (path.empty()) return;
    MyHelpers::log("salect imagePicker %s", path.c_str());
    // Textures are cached by path, so a new photo saved under the same name would otherwise show
    // the old picture.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    if (_userImage) MyHelpers::replaceTexture(path, _userImage);
    if (_check) _check->setVisible(false);
    _portraitTag = -1;
    _albumPath = path;
}

void NicknameScene::onClickOK(Ref*) {
    Sound* sound = Sound::getInstance();
    const std::string nickname = _field ? _field->getText() : "";
    sound->playSE(Constant::SE::OK_L, false);
    if (nickname.empty()) {
        MyHelpers::toast(this, LocalizedString("ニックネームを入力してください。"), kToastSeconds);
        return;
    }
    showLoading();
    // Order of choice: the album photo, then the built-in portrait written to a file, then no
    // image at all. An empty path still registers the name and just skips the upload.
    if (!_albumPath.empty()) {
        registerUser(nickname, _albumPath);
        return;
    }
    if (_portraitTag < 0) {
        registerUser(nickname, "");
        return;
    }
    Sprite* picture = MyHelpers::createSprite(portraitFrame(_portraitTag));
    if (!picture) {
        registerUser(nickname, "");
        return;
    }
    // The file is written at the holder's size with what it holds as drawn: the portrait scaled.
    const Size size = picture->getContentSize();
    Sprite* holder = Sprite::create();
    holder->setContentSize(Size(size.width * PORTRAIT_SAVE_SCALE, size.height * PORTRAIT_SAVE_SCALE));
    picture->setScale(PORTRAIT_SAVE_SCALE);
    picture->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(picture);
    std::string saved;
    // saved is a local captured by reference, so the callback has to run before this method
    // returns and before registerUser reads the path below.
    MyHelpers::saveTextureFile(holder, IMAGE_FILE, [&saved](bool written, const std::string& fullPath) {
        if (written) saved = fullPath;
    });
    registerUser(nickname, saved);
}

void NicknameScene::registerUser(const std::string& nickname, const std::string& imagePath) {
    _registeredImage = imagePath;
    std::weak_ptr<bool> alive = _alive;
    GameUser::getInstance()->regUser(nickname, _country, [this, alive, nickname, imagePath](bool ok) {
        auto flag = alive.lock();
        const bool here = flag && *flag;
        if (here) stopLoading();
        if (ok) {
            // The upload goes ahead even if the popup has closed meanwhile, as it uses just the
            // captured path and the stored user id.
            if (!imagePath.empty())
                MyOSService::uploadRankingImageFile(GameUser::getInstance()->getUserId(), imagePath);
            // Done with the profile: the popups the parameters bring (messages, grants) queue
            // behind this one and could never show while it stays.
            if (here) MyHelpers::removePopupLayer(this, nullptr);
            return;
        }
        if (!here) return;
        ErrorScene* error = ErrorScene::createLayer([this, alive, nickname, imagePath] {
            // The error screen can outlive the popup, so a retry checks the flag again. The
            // overlay was stopped above and has to be shown anew.
            auto again = alive.lock();
            if (!again || !*again) return;
            showLoading();
            registerUser(nickname, imagePath);
        });
        if (error) {
            if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(error, 1000);
        }
    });
}

void NicknameScene::showLoading() {
    if (_loading) return;
    _loading = LoadingScene::createLayer();
    if (!_loading) return;
    // An own reference keeps the pointer valid until stopLoading or the destructor releases it,
    // even if the overlay's parent goes first.
    _loading->retain();
    Node* parent = getParent() ? getParent() : this;
    _loading->startAnimation(parent);
}

void NicknameScene::stopLoading() {
    if (!_loading) return;
    _loading->stopAnimation();
    _loading->release();
    _loading = nullptr;
}

// --- layout loader --------------------------------------------------------------------------

engine::MenuCallback NicknameScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    if (name == "onClickOK") return [this](Ref* s) { onClickOK(s); };
    if (name == "onClickCountry") return [this](Ref* s) { onClickCountry(s); };
    if (name == "onClickAlbum") return [this](Ref* s) { onClickAlbum(s); };
    return nullptr;
}

engine::ControlCallback NicknameScene::onResolveControlSelector(Ref* target, const std::string& name) {
    if (target != this) return nullptr;
    // Reuses the menu's name table, so a new button name has to be added in one place.
    auto menu = onResolveMenuSelector(target, name);
    if (!menu) return nullptr;
    return [menu](Ref* s, engine::Control::EventType) { menu(s); };
}

bool NicknameScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    if (target != this) return false;
    LAYOUT_ASSIGN_MEMBER(target, "editParent", Node*, _editParent);
    LAYOUT_ASSIGN_MEMBER(target, "popup", Node*, _popup);
    LAYOUT_ASSIGN_MEMBER(target, "countryLabel", engine::Label*, _countryLabel);
    LAYOUT_ASSIGN_MEMBER(target, "guide", Node*, _guide);
    LAYOUT_ASSIGN_MEMBER(target, "scrollBack", Node*, _scrollBack);
    LAYOUT_ASSIGN_MEMBER(target, "userImage", Sprite*, _userImage);
    return false;
}
