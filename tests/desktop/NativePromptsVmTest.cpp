// The Java side's dialogs and rewarded video as the desktop host shows them, through a real VM
// with the desktop component: a request waits for the player, the button pressed is what the
// game's callback gets, dialogs that cannot be shown fall back to their default button, and the
// video answers "watched" only once its countdown has run.
#include "NativePrompts.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Scene.h"
#include "platform/AdService.h"
#include "platform/BridgeHooks.h"
#include "platform/JavaCall.h"
#include "platform/JavaHost.h"
#include "platform/MyOSService.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

bool startVm() {
    static const bool started = [] {
        const std::string dir = std::string(VP_TEST_WORK_DIR);
        ::mkdir(dir.c_str(), 0755);
        JavaHost::Options options;
        options.classPath = VP_JAVA_JAR;
        options.writableDir = dir + "/prompts-java";
        options.properties = "url.opener=true\n";
        options.vmOptions = {"-Xcheck:jni", "-Xrs"};
        return JavaHost::start(options);
    }();
    return started;
}

class NativePromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display, so no test ever waits on a real dialog.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ASSERT_TRUE(startVm());
        engine::Clock::setManual();
        director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(320, 480);
        director->setDesignResolutionSize(320, 480);
        director->runWithScene(engine::Scene::create());
        director->mainLoop();
        JavaHost::scheduleDrain();
        JavaCall clear("velmora/desktop/MainThread", "clear", "()V");
        clear.callVoid();
        ASSERT_TRUE(prompts.install());
    }
    void TearDown() override {
        prompts.uninstall();
        BridgeHooks::get().movieReward = nullptr;
        director->reset();
        engine::Clock::setSystem();
    }
    NativePrompts::Request take() {
        NativePrompts::Request request;
        EXPECT_TRUE(NativePrompts::takeNext(request));
        return request;
    }

    engine::Director* director = nullptr;
    NativePrompts prompts;
    std::vector<bool> answers;
};

TEST_F(NativePromptsTest, AnAlertWaitsForThePlayerAndTheButtonPressedReachesTheGame) {
    MyOSService::showAlert("Title", "Buy chips?", "Yes", "No", [this](bool ok) { answers.push_back(ok); });
    const NativePrompts::Request request = take();
    EXPECT_EQ(request.kind, "alert");
    EXPECT_EQ(request.title, "Title");
    EXPECT_EQ(request.message, "Buy chips?");
    EXPECT_EQ(request.positive, "Yes");
    EXPECT_EQ(request.negative, "No");
    NativePrompts::Request none;
    EXPECT_FALSE(NativePrompts::takeNext(none));

    director->stepFrames(5);
    EXPECT_TRUE(answers.empty());  // nobody has pressed anything yet
    EXPECT_TRUE(NativePrompts::answer(request.id, 0));
    EXPECT_FALSE(NativePrompts::answer(request.id, 1));  // answered once only
    director->stepFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(NativePromptsTest, DialogButtonsAndTheFallbackWhenNoDialogCanShow) {
    using B = NativePrompts::Button;
    auto texts = [](const std::vector<B>& buttons) {
        std::vector<std::string> out;
        for (const B& b : buttons)
            out.push_back(b.text + "=" + std::to_string(b.answer) + (b.isDefault ? " default" : "") +
                          (b.isEscape ? " escape" : ""));
        return out;
    };
    NativePrompts::Request r;
    r.kind = "alert";
    r.positive = "Yes";
    r.negative = "No";
    EXPECT_EQ(texts(NativePrompts::buttonsFor(r)), (std::vector<std::string>{"No=0 escape", "Yes=1 default"}));
    r.positive = "";
    r.negative = "Close";
    EXPECT_EQ(texts(NativePrompts::buttonsFor(r)), (std::vector<std::string>{"Close=0 default escape"}));
    r.negative = "";
    EXPECT_EQ(texts(NativePrompts::buttonsFor(r)), (std::vector<std::string>{"OK=0 default escape"}));
    r.kind = "review";
    EXPECT_EQ(texts(NativePrompts::buttonsFor(r)), (std::vector<std::string>{"Later=0 escape", "OK=1 default"}));

    // Without a display no message box opens: the default button answers, and the game goes on.
    MyOSService::showAlert("T", "Continue?", "Yes", "No", [this](bool ok) { answers.push_back(ok); });
    prompts.poll(nullptr, 0);
    director->stepFrames(2);
    MyOSService::showReviewAlert("Rate us?", [this](bool ok) { answers.push_back(ok); });
    prompts.poll(nullptr, 0);
    director->stepFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(NativePromptsTest, TheRewardedVideoCountsDownOverTheGameThenAnswersWatched) {
    int rewards = 0;
    BridgeHooks::get().movieReward = [&rewards] { ++rewards; };
    AdService::showInterstitialVideo(0);
    prompts.poll(nullptr, 0);
    ASSERT_TRUE(prompts.isVideoShowing());
    EXPECT_EQ(prompts.videoSecondsLeft(), 3);

    engine::HeadlessRenderer renderer;
    renderer.beginFrame(engine::Size(320, 480));
    prompts.drawOverlay(renderer);
    renderer.endFrame();
    EXPECT_GE(renderer.frameStats().solidQuads, 1);     // the shade over the game
    EXPECT_GE(renderer.frameStats().texturedQuads, 1);  // the seconds left

    prompts.poll(nullptr, 1.5);
    EXPECT_EQ(prompts.videoSecondsLeft(), 2);
    director->stepFrames(30);
    EXPECT_EQ(rewards, 0);
    prompts.poll(nullptr, 1.5);
    EXPECT_FALSE(prompts.isVideoShowing());
    director->stepFrames(30);  // the answer, then the reward a moment later
    EXPECT_EQ(rewards, 1);

    renderer.beginFrame(engine::Size(320, 480));
    prompts.drawOverlay(renderer);
    renderer.endFrame();
    EXPECT_EQ(renderer.frameStats().solidQuads + renderer.frameStats().texturedQuads, 0);
}

}  // namespace
