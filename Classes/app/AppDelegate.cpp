/*
 * Takes the game through its life in the host: construction wires the lower layers to the screens
 * and the account, launch fixes sizes and search paths before the first scene is built, and later
 * calls pause, save, resume or resize what is shown. The shown screen is the last child of the
 * running scene; the table is looked up separately, because something may lie over it. Going to
 * the background saves table and account before the final store synchronize. Returning renews the
 * time stamp first and then wakes the screens, the account and the music. _inBackground keeps the
 * saving to once per stay in the background.
 */
#include "app/AppDelegate.h"

#include "account/GameUser.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "platform/AnalyzeService.h"
#include "platform/BridgeHooks.h"
#include "platform/MyOSService.h"
#include "screens/AppliTopScene.h"
#include "screens/CampaignScene.h"
#include "screens/HelpScene.h"
#include "screens/InfoScene.h"
#include "screens/PlayScene.h"
#include "screens/ScreenNavigation.h"
#include "screens/ScreenPresenter.h"
#include "screens/SplashScene.h"
#include "ui/MyBaseScene.h"
#include "ui/Sound.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"

using engine::Director;

namespace {

// A window this much taller than wide gets the tall design at launch.
constexpr float kTallRatioAtLaunch = 1.6375f;
// The same threshold when a rotating host reports a new portrait size.
constexpr float kTallRatioOnResize = 1.775f;
// Window width in pixels from which the double-size resources are used, unless the device counts
// as old.
constexpr float kHdMinWindowWidth = 540;

// The screen shown: the last child of the running scene, when it is one.
MyBaseScene* shownScreen() {
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<MyBaseScene*>(scene->getChildren().back());
}

}  // namespace

// Presenter and navigation are function statics, so they outlive the pointers installed here, and
// a second call installs the same objects again.
void AppDelegate::installServices() {
    static ScreenPresenter presenter;
    static ScreenNavigation navigation;
    Presenter::install(&presenter);
    Navigation::install(&navigation);
    MyOSService::connectStore();
    connectBridge();
}

// The hooks store no screen or account: both are looked up when the Java side answers, so a screen
// that has gone in the meantime is not touched.
void AppDelegate::connectBridge() {
    BridgeHooks& hooks = BridgeHooks::get();
    hooks.activeController = [](engine::Scene* runningScene) {
        if (MyBaseScene* screen = MyHelpers::sceneToMyBaseScene(runningScene)) screen->onActiveKestraController();
    };
    hooks.movieReward = [] { GameUser::getInstance()->addCoinForMovie(); };
}

AppDelegate::AppDelegate(Platform platform) : _platform(platform) { installServices(); }

// A 1080 x 1920 window has a ratio of 1.78, so the design becomes 320 x 568; being wide enough, it
// gets 640 x 1136 resources and a content scale of 640 / 320 = 2. A 480 x 800 window (1.67) is
// tall too but keeps 320 x 568 resources and scale 1.
AppDelegate::LaunchSizes AppDelegate::launchSizes(float windowWidth, float windowHeight, bool oldDevice) {
    LaunchSizes sizes;
    if (windowWidth > 0 && windowHeight / windowWidth >= kTallRatioAtLaunch) {
        sizes.designHeight = 568;
        sizes.resourceHeight = 568;
    }
    // Comes after the height choice, so that the doubling applies to 568 as well as to 480.
    if (windowWidth >= kHdMinWindowWidth && !oldDevice) {
        sizes.resourceWidth *= 2;
        sizes.resourceHeight *= 2;
        sizes.hd = true;
    }
    return sizes;
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    engine::Size frame = director->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) {
        director->setFrameSize(320, 480);
        frame = director->getFrameSize();
    }

    const LaunchSizes sizes = launchSizes(frame.width, frame.height, MyOSService::isOldDevice());
    auto* files = engine::FileUtils::getInstance();
    // Search paths, content scale and design resolution are set before firstScene() runs, so that
    // the first screen already loads from the right folder and is laid out in the right size.
    files->setSearchPaths({"Published", _platform == Platform::IPhone ? "Published-iOS" : "Published-and"});
    files->setSearchResolutionsOrder({sizes.hd ? "resources-hd" : "resources"});
    director->setContentScaleFactor(sizes.contentScaleFactor());
    director->setDesignResolutionSize(sizes.designWidth, sizes.designHeight, engine::ResolutionPolicy::SHOW_ALL);

    MyUserDefault::getInstance()->synchronize();

    // The side screens reach the frame through links; installing them here also keeps their
    // objects in a program linked from the static game library.
    CampaignScene::installScreenHook();
    HelpScene::installLinks();

    director->runWithScene(firstScene());
    onForeground();

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    MyOSService::setCategoryAmbient();
    return true;
}

// When the lobby cannot be created an empty scene stands in, so that the director still has
// something to run.
engine::Scene* AppDelegate::firstScene() const {
    if (_platform == Platform::Android) return SplashScene::createScene();
    engine::Scene* lobby = AppliTopScene::createScene();
    return lobby ? lobby : engine::Scene::create();
}

void AppDelegate::onForeground() {
    _appActiveTime = MyHelpers::getCurrentTime();
    GameUser::getInstance()->setAppActiveTime(_appActiveTime);
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    // A repeated notice ends here, so the table and the account are not paused and saved twice.
    if (_inBackground) return;
    _inBackground = true;

    AnalyzeService::save();
    Sound::getInstance()->stopBGM();
    pauseApp();
    MyBaseScene* screen = shownScreen();
    if (screen) screen->applicationDidEnterBackground();
    // A popup or a pushed screen over the table hides it from the scene's last child, but the
    // table must still keep its stake in the store in case the process ends in the background.
    PlayScene* table = PlayScene::getCurrentScene();
    // The cast brings both pointers to one type for the comparison; a table that is itself the
    // shown screen has already been told above.
    if (table && static_cast<MyBaseScene*>(table) != screen) table->applicationDidEnterBackground();
    GameUser::getInstance()->scheduleUnuseNotification();
    // Comes last, so that whatever the steps above put in the store is written out with it.
    MyUserDefault::getInstance()->synchronize();
}

// The table is paused before it is saved, so the saved state is that of a standing game. The
// account is stored in both cases, after the table.
void AppDelegate::pauseApp() {
    if (PlayScene* play = PlayScene::getCurrentScene()) {
        play->onPauseScene();
        play->saveGame();
    } else {
        Sound::getInstance()->stopBGM();
    }
    GameUser::getInstance()->saveOnToBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    onForeground();
    _inBackground = false;
    Director* director = Director::getInstance();
    director->startAnimation();
    MyBaseScene* screen = shownScreen();
    if (screen) screen->applicationWillEnterForeground();
    PlayScene* table = PlayScene::getCurrentScene();
    if (table && static_cast<MyBaseScene*>(table) != screen) table->applicationWillEnterForeground();
    GameUser::getInstance()->applicationWillEnterForeground();
    restoreApp();
    // Runs after restoreApp(), when the screen is back in order, and needs a running scene to work
    // on.
    if (engine::Scene* scene = director->getRunningScene()) GameUser::getInstance()->tryDailyPresentItem(scene, true);
}

// Tells the screens apart by casting the last child. A scene without children gives null, which
// fails each cast and ends in the lobby branch.
void AppDelegate::restoreApp() {
    Director* director = Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;

    bool playShown = false;
    engine::Node* last = scene->getChildrenCount() ? scene->getChildren().back() : nullptr;
    if (auto* play = dynamic_cast<PlayScene*>(last)) {
        // A table that has not become active yet is not resumed, but its screen view is still
        // reported.
        if (play->didActive()) play->onResumeScene();
        PlayScene::sendScreenAnalyze();
        playShown = true;
    } else if (dynamic_cast<CampaignScene*>(last)) {
        CampaignScene::sendScreenAnalyze();
    } else if (dynamic_cast<HelpScene*>(last)) {
        HelpScene::sendScreenAnalyze();
    } else if (dynamic_cast<InfoScene*>(last)) {
        InfoScene::sendScreenAnalyze();
    }
    MyOSService::setCategoryAmbient();
    if (!playShown) {
        if (director->isPaused()) director->resume();
        Sound::getInstance()->playBGM(Constant::BGM::TOP);
    }
}

// A 1080 x 1920 window gives 320 x 568, 800 x 1280 (ratio 1.6) gives 320 x 480, and a wider or
// square one gives 480 x 320. A screen without landscape support leaves all sizes as they were.
void AppDelegate::applicationScreenSizeChanged(float newWidth, float newHeight) {
    MyBaseScene* screen = shownScreen();
    if (!screen || !screen->isSupportLandscale()) return;
    float designWidth = 480, designHeight = 320;
    if (newWidth < newHeight) {
        designWidth = 320;
        designHeight = newHeight / newWidth >= kTallRatioOnResize ? 568 : 480;
    }
    Director* director = Director::getInstance();
    director->setFrameSize(newWidth, newHeight);
    director->setDesignResolutionSize(designWidth, designHeight, engine::ResolutionPolicy::SHOW_ALL);
    // The screen is told last, so that it lays itself out against the new design size.
    screen->screenSizeChanged();
}
