// The application entry: launch sizes and search order, the splash handing over to the lobby,
// going to the background once only, and the clock stamp of every return.
#include "support/FrameTestSupport.h"

#include "app/AppDelegate.h"
#include "engine/HttpClient.h"
#include "platform/MyOSService.h"
#include "screens/AppliTopScene.h"
#include "screens/PlayScene.h"
#include "screens/ScreenSession.h"
#include "screens/SplashScene.h"
#include "util/MyHelpers.h"

#include <unistd.h>

#include <algorithm>
#include <climits>

namespace {

using frame_test::FrameFixture;

// Drives AppDelegate through launch, background, return and resize, and reads the outcome from the
// objects it acts on. The size table calls the static launchSizes with plain numbers and needs no
// running engine. The remaining cases share a fixture that resets the director and platform state,
// then build their own AppDelegate and call its lifecycle methods in order. Results come back
// through the director, the file search settings, the recorded audio calls and the stamp in
// GameUser, so the audio record is cleared just before a step whose sounds matter.
struct SizeCase {
    float width, height;
    bool oldDevice;
    float designHeight;
    bool hd;
};

TEST(AppDelegateSizes, DesignAndResourceSizesFollowTheWindow) {
    const SizeCase cases[] = {
        {720, 1280, false, 568, true},  // tall phone: design 320 x 568, resources 640 x 1136
        {540, 960, true, 568, false},   // old device: 1x resources
        {768, 1024, false, 480, true},  // ratio 1.333: the short design
        {768, 1024, true, 480, false},
        {400, 655, false, 568, false},   // exactly 1.6375 is tall; under 540 pixels stays 1x
        {400, 680, false, 568, false},   // 1.7 is tall at launch
        {539, 1000, false, 568, false},  // narrower than 540 pixels: 1x
        {540, 960, false, 568, true},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.oldDevice ? " old" : ""));
        const AppDelegate::LaunchSizes sizes = AppDelegate::launchSizes(c.width, c.height, c.oldDevice);
        EXPECT_EQ(sizes.designWidth, 320);
        EXPECT_EQ(sizes.designHeight, c.designHeight);
        EXPECT_EQ(sizes.hd, c.hd);
        EXPECT_EQ(sizes.resourceWidth, c.hd ? 640 : 320);
        EXPECT_EQ(sizes.resourceHeight, c.hd ? 2 * c.designHeight : c.designHeight);
        EXPECT_EQ(sizes.contentScaleFactor(), c.hd ? 2 : 1);
    }
}

// Launches from the build folder, where "Published" is, as the host does from its asset root.
class AppDelegateFixture : public FrameFixture {
protected:
    // The base fixture comes first. The director's reset and frame size must be in place before a
    // test launches, because launch sizes follow the window.
    void SetUp() override {
        FrameFixture::SetUp();
        // The server never answers: no error popup comes up at a moment the network decides.
        engine::HttpClient::getInstance()->setDispatcher(nullptr);
        char here[PATH_MAX];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        savedCwd = here;
        std::string root = VP_PUBLISHED_DIR;
        // Cuts the last path component, so "/a/Published" gives "/a". The search paths can then be
        // found from the working directory.
        root = root.substr(0, root.rfind('/'));
        ASSERT_EQ(::chdir(root.c_str()), 0);
        director()->reset();
        director()->setFrameSize(720, 1280);
        MyOSService::resetState();
        ScreenSession::get().restoreOffered = ScreenSession::get().tutorialShown = true;
    }
    void TearDown() override {
        // The working directory belongs to the whole process, so it is put back before later tests
        // use relative paths.
        ASSERT_EQ(::chdir(savedCwd.c_str()), 0);
        MyOSService::resetState();
        engine::HttpClient::destroyInstance();
        FrameFixture::TearDown();
    }
    // Takes the last child of the running scene, or null when there is no scene or it is empty. A
    // dynamic_cast of null is null, so a missing layer fails the expectation instead of crashing.
    static engine::Node* shownLayer() {
        engine::Scene* scene = director()->getRunningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().back() : nullptr;
    }
    // Counts over the record since the last audio->clear(), so the result depends on where the
    // test cleared it.
    int musicCalls(const std::string& op) const {
        return int(std::count_if(audio->calls().begin(), audio->calls().end(),
                                 [&](const auto& call) { return call.op == op; }));
    }
    std::string savedCwd;
};

TEST_F(AppDelegateFixture, LaunchSetsSearchOrderScaleAndShowsSplashThenLobby) {
    AppDelegate app(AppDelegate::Platform::Android);
    // Read before launch and compared with the stamps afterwards; the match relies on the clock
    // standing still during launch.
    const double before = MyHelpers::getCurrentTime();
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    const auto& paths = files->getSearchPaths();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_TRUE(frame_test::endsWith(paths[0], "Published/"));
    EXPECT_TRUE(frame_test::endsWith(paths[1], "Published-and/"));
    // The device kind is asked for, not assumed: an old device expects "resources/" at scale 1,
    // any other "resources-hd/" at scale 2.
    const bool old = MyOSService::isOldDevice();
    EXPECT_EQ(files->getSearchResolutionsOrder(), std::vector<std::string>{old ? "resources/" : "resources-hd/"});
    EXPECT_EQ(director()->getContentScaleFactor(), old ? 1 : 2);
    EXPECT_EQ(director()->getDesignResolutionSize().width, 320);
    EXPECT_EQ(director()->getDesignResolutionSize().height, 568);
    EXPECT_EQ(director()->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(app.appActiveTime(), before);
    EXPECT_DOUBLE_EQ(GameUser::getInstance()->getAppActiveTime(), before);

    director()->mainLoop();
    EXPECT_NE(dynamic_cast<SplashScene*>(shownLayer()), nullptr);
    // 0.4 seconds falls short of the half second; the next 0.15 brings the total to 0.55 and past
    // it.
    advance(0.4);
    EXPECT_NE(dynamic_cast<SplashScene*>(shownLayer()), nullptr) << "the splash shows half a second";
    advance(0.15);
    EXPECT_NE(dynamic_cast<AppliTopScene*>(shownLayer()), nullptr);
}

// Without the Android splash, the first pass of the main loop must already show the lobby.
TEST_F(AppDelegateFixture, OtherPlatformsStartOnTheLobby) {
    AppDelegate app(AppDelegate::Platform::Desktop);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    director()->mainLoop();
    EXPECT_NE(dynamic_cast<AppliTopScene*>(shownLayer()), nullptr);
}

TEST_F(AppDelegateFixture, BackgroundIsEnteredOnceAndReturnRestartsLobbyMusic) {
    GameOptions::getInstance()->musicEnabled = true;
    AppDelegate app(AppDelegate::Platform::Desktop);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    advance(0.5);
    audio->clear();

    app.applicationDidEnterBackground();
    EXPECT_TRUE(app.isInBackground());
    EXPECT_FALSE(director()->isAnimating());
    // The count is kept, not fixed at one, because the first notice may stop music more than once;
    // only growth after the second notice is an error.
    const int stopsFirst = musicCalls("stopMusic");
    EXPECT_GE(stopsFirst, 1);
    // Animation is started again so that the second notice has something to stop; otherwise the
    // check below would pass even if the notice did nothing.
    director()->startAnimation();
    app.applicationDidEnterBackground();  // a repeated notice
    EXPECT_FALSE(director()->isAnimating()) << "the frame loop stops again";
    EXPECT_EQ(musicCalls("stopMusic"), stopsFirst) << "nothing is saved or stopped a second time";

    // Moves the clock so that the return's stamp cannot be mistaken for the one made at launch.
    engine::Clock::advance(30);
    audio->clear();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(app.isInBackground());
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_DOUBLE_EQ(app.appActiveTime(), MyHelpers::getCurrentTime());
    EXPECT_DOUBLE_EQ(GameUser::getInstance()->getAppActiveTime(), MyHelpers::getCurrentTime());
    EXPECT_GT(app.appActiveTime(), 30 + 1700000000.0);
    bool lobbyMusic = false;
    for (const auto& call : audio->calls())
        if (call.op == "playMusic" && frame_test::endsWith(call.path, "bgm_common.ogg")) lobbyMusic = true;
    EXPECT_TRUE(lobbyMusic);

    app.applicationDidEnterBackground();
    EXPECT_TRUE(app.isInBackground()) << "after a return the next notice counts again";
}

TEST_F(AppDelegateFixture, ScreenSizeChangeOnlyForScreensThatRotate) {
    AppDelegate app(AppDelegate::Platform::Desktop);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    director()->mainLoop();
    // The sides are swapped, as in a rotation. The design height and the frame width must both
    // keep their old values, which shows the notice changed neither.
    app.applicationScreenSizeChanged(1280, 720);
    EXPECT_EQ(director()->getDesignResolutionSize().height, 568) << "the lobby does not rotate";
    EXPECT_EQ(director()->getFrameSize().width, 720);
}

}  // namespace

namespace {

TEST_F(AppDelegateFixture, ReturningToAHeldTableNeitherResumesItNorStartsLobbyMusic) {
    GameOptions::getInstance()->musicEnabled = true;
    // This test never calls applicationDidFinishLaunching, so it sets the sizes and search path
    // itself before the table is built.
    director()->setFrameSize(320, 568);
    director()->setDesignResolutionSize(320, 568);
    files->setSearchPaths({VP_PUBLISHED_DIR});
    engine::Scene* table = PlayScene::createScene(TableChoice());
    ASSERT_NE(table, nullptr);
    director()->runWithScene(table);
    advance(2.5);
    PlayScene* play = PlayScene::getCurrentScene();
    ASSERT_NE(play, nullptr);

    AppDelegate app(AppDelegate::Platform::Desktop);
    app.applicationDidEnterBackground();
    // The hold is placed between the two notices, so the return finds a table that was paused for
    // a reason other than the background.
    play->pauseTimer();  // a popup (the pause menu) holds the table
    audio->clear();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(play->didActive()) << "the held table stays held";
    // Only the lobby track is ruled out; other sounds may play, and an empty record passes too.
    for (const auto& call : audio->calls())
        EXPECT_FALSE(call.op == "playMusic" && frame_test::endsWith(call.path, "bgm_common.ogg"));
}

}  // namespace
