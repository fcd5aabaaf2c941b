/*
 * Shows the app version, the user id and the licence list as one scrolling text page. createScene
 * loads the layout first, which hands the named nodes to onAssignMember, and then runs onLoad,
 * which fills the page box through the help screen's HelpPageBuilder. The back button and the back
 * key share onBackKey, which leaves through _exit. The file-level sCurrent pointer follows the
 * screen on show: onLoad and onEnter set it, onExit and the destructor clear it.
 */
#include "screens/InfoScene.h"

#include "account/GameUser.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "platform/GoogleAnalyticsService.h"
#include "platform/MyHelpersBridge.h"
#include "screens/HelpScene.h"
#include "screens/PlayScene.h"
#include "ui/MyHelpersSprite.h"
#include "ui/MyScrollView.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"

using namespace engine;

namespace {

// Does not own the screen. It is cleared only by the screen it points to, so an older screen going
// away cannot wipe out a newer one that has already registered.
InfoScene* sCurrent = nullptr;

constexpr const char* kBackgroundSheet = "png4444_2.plist";
constexpr const char* kBackgroundFrame = "bg_result";
// Points the title bar takes at the top.
constexpr float kHeaderHeight = 44;

}  // namespace

InfoScene* InfoScene::getCurrentScene() { return sCurrent; }

InfoScene::~InfoScene() {
    if (sCurrent == this) sCurrent = nullptr;
}

const char* InfoScene::creditsList() {
    return "SDL2, SDL2_ttf, SDL2_mixer - zlib License\n"
           "libcurl - curl License\n"
           "SQLite - Public Domain\n"
           "OpenSSL - Apache License 2.0\n"
           "zlib - zlib License\n"
           "cJSON - MIT License\n"
           "TinyXML-2 - zlib License\n"
           "picojson - BSD 2-Clause License\n"
           "stb_image - MIT License / Public Domain\n"
           "DejaVu Fonts - Bitstream Vera Fonts License\n"
           "IPA Fonts - IPA Font License v1.0";
}

std::string InfoScene::versionText() {
    const std::string version = MyHelpers::getAppVersion();
    return version.empty() ? "-" : version;
}

std::string InfoScene::userIdText() {
    const std::string& id = GameUser::getInstance()->getUserId();
    return id.empty() ? LocalizedString("未登録") : id;
}

Scene* InfoScene::createScene(int /*mode*/) {
    auto* screen = new InfoScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    MyHelpers::loadFrameAtlas();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kBackgroundSheet);
    // No delete here, unlike after a failed init: the screen is already autoreleased, and deleting
    // it as well would free it twice.
    if (!screen->loadLayoutIntoSelf(LAYOUT_FILE)) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(screen);
    // Runs last because it reads the member pointers the layout load assigned.
    screen->onLoad();
    return scene;
}

void InfoScene::onLoad() {
    sCurrent = this;
    checkMembers("InfoScene",
                 {{"backgroundParent", _backgroundParent}, {"pageParent", _pageParent}, {"title", _title}});
    if (_backgroundParent) MyHelpers::addTiledBackground(_backgroundParent, kBackgroundFrame);
    // Stretches the page box before its size is read below; the wrapping width and the height of
    // the scroll view both come from the stretched size.
    HelpPageBuilder::fitBelowHeader(getLayoutRoot(), _pageParent, kHeaderHeight);
    if (_pageParent) {
        const Size viewSize = _pageParent->getContentSize();
        HelpPageBuilder page(viewSize.width);
        page.heading("バージョン");
        _version = page.paragraph(versionText());
        page.heading("ユーザーID");
        _userId = page.paragraph(userIdText());
        page.paragraph("お問い合わせの際は、このユーザーIDをお知らせください。");
        page.heading("ライセンス");
        page.paragraph(
            "このゲームは次のオープンソースソフトウェアとフォントを使用しています。著作権はそれぞれの著作者に帰属します。");
        page.paragraph(creditsList());
        // finish() localizes and measures the labels, so every heading and paragraph has to be
        // added before it.
        _view = page.finish(viewSize);
        _pageParent->addChild(_view);
    }
    sendScreenAnalyze();
}

void InfoScene::onEnter() {
    MyBaseScene::onEnter();
    // onExit cleared the pointer, so a screen that comes back on show has to register again.
    sCurrent = this;
}

void InfoScene::onExit() {
    MyBaseScene::onExit();
    if (sCurrent == this) sCurrent = nullptr;
}

void InfoScene::sendScreenAnalyze() {
    GoogleAnalyticsService::sendScreenName(GoogleAnalyticsService::SCREEN_NAME_INFO);
}

// The sound rule of HelpScene::onBackKey.
void InfoScene::onBackKey() {
    // A screen already leaving ignores further presses, so the exit cannot start twice. An open
    // popup takes the key next, through the base class; only with no popup does the screen itself
    // leave.
    if (_exit.isLeaving() || ignoreClick()) return;
    if (!MyHelpers::sPopups.empty()) {
        MyBaseScene::onBackKey();
        return;
    }
    Sound::getInstance()->playSE(Constant::SE::OK_S);
    _exit.leave();
}

void InfoScene::onClickBack(Ref*) { onBackKey(); }

MenuCallback InfoScene::onResolveMenuSelector(Ref* target, const std::string& name) {
    if (target == this && name == "onClickBack") return [this](Ref* sender) { onClickBack(sender); };
    return MyBaseScene::onResolveMenuSelector(target, name);
}

ControlCallback InfoScene::onResolveControlSelector(Ref* target, const std::string& name) {
    // The same selector name is answered for menu items and for control buttons, so the layout may
    // use either kind for its back button.
    if (target == this && name == "onClickBack")
        return [this](Ref* sender, Control::EventType) { onClickBack(sender); };
    return MyBaseScene::onResolveControlSelector(target, name);
}

bool InfoScene::onAssignMember(Ref* target, const std::string& memberName, Node* node) {
    LAYOUT_ASSIGN_MEMBER(target, "backgroundParent", Node*, _backgroundParent);
    LAYOUT_ASSIGN_MEMBER(target, "pageParent", Node*, _pageParent);
    LAYOUT_ASSIGN_MEMBER(target, "title", Label*, _title);
    return MyBaseScene::onAssignMember(target, memberName, node);
}
