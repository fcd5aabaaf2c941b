// Director: the show-all mapping from design points to frame pixels, the scene stack and its
// enter/exit order, when scene changes take effect, drawing through a renderer, the frame loop's
// pause/stop states and the autorelease drain.
#include "CoreTestSupport.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/HeadlessRenderer.h"
#include "engine/LayerColor.h"
#include "engine/Scheduler.h"

using namespace engine;
using core_test::CoreFixture;
using core_test::JournalNode;

namespace {

// A scene that writes its lifecycle into a journal.
class JournalScene : public Scene {
public:
    // The new scene belongs to the autorelease pool, so it has to reach the director before the
    // pool is next drained. The journal and the flag are borrowed and must outlive the scene.
    static JournalScene* create(const std::string& name, std::vector<std::string>* journal, bool* destroyed = nullptr) {
        auto* s = new JournalScene();
        s->init();
        s->_label = name;
        s->_journal = journal;
        s->_destroyed = destroyed;
        s->autorelease();
        return s;
    }
    ~JournalScene() override {
        // Lets a test see the release without touching the freed object.
        if (_destroyed) *_destroyed = true;
    }
    // The base class runs first in each of these overrides, so an entry means that the step is
    // complete.
    void onEnter() override {
        Scene::onEnter();
        _journal->push_back(_label + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        _journal->push_back(_label + ":enterDone");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        _journal->push_back(_label + ":exitStart");
    }
    void onExit() override {
        Scene::onExit();
        _journal->push_back(_label + ":exit");
    }
    // Kept apart from onExit because a scene covered by a push exits without being cleaned up,
    // while a replaced or popped one gets both.
    void cleanup() override {
        Scene::cleanup();
        _journal->push_back(_label + ":cleanup");
    }

private:
    std::string _label;
    // Used without a null check, unlike the journal of JournalNode, so create() needs a real one.
    std::vector<std::string>* _journal = nullptr;
    bool* _destroyed = nullptr;
};

}  // namespace

using CoreDirectorTest = CoreFixture;

TEST_F(CoreDirectorTest, ShowAllScalesUniformlyAndCentresTheDesignArea) {
    struct Case {
        Size frame, design;
        float scale;
        Vec2 origin;  // of the design area in the frame, pixels
    };
    // The smaller of the two ratios wins. For 720 x 1280 with a 320 x 568 design they are 2.25 and
    // about 2.254, so the scale is 2.25; the height then takes 568 x 2.25 = 1278 pixels and the 2
    // left over become a 1 pixel bar at each end.
    const Case cases[] = {
        {{640, 960}, {320, 480}, 2, {0, 0}},
        {{720, 1280}, {320, 568}, 2.25f, {0, 1}},
        {{768, 1024}, {320, 480}, 1024.0f / 480, {(768 - 320 * (1024.0f / 480)) / 2, 0}},
        {{320, 480}, {480, 320}, 320.0f / 480, {0, (480 - 320 * (320.0f / 480)) / 2}},
    };
    for (const Case& c : cases) {
        director()->setFrameSize(c.frame.width, c.frame.height);
        director()->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::SHOW_ALL);
        EXPECT_FLOAT_EQ(director()->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(director()->getScaleY(), c.scale);
        EXPECT_EQ(director()->getWinSize(), c.design);
        EXPECT_EQ(director()->getVisibleSize(), c.design);
        const AffineTransform t = director()->getDesignToFrameTransform();
        const Vec2 origin = t.apply(Vec2(0, 0));
        EXPECT_NEAR(origin.x, c.origin.x, 1e-3);
        EXPECT_NEAR(origin.y, c.origin.y, 1e-3);
        const Vec2 corner = t.apply(Vec2(c.design.width, c.design.height));
        // The bars on both sides are equal, so the far corner lies the same margin inside the
        // frame.
        EXPECT_NEAR(corner.x, c.frame.width - c.origin.x, 1e-3);
        EXPECT_NEAR(corner.y, c.frame.height - c.origin.y, 1e-3);
        // A window pixel (top-left origin) back to design points.
        const Vec2 d = director()->convertWindowToDesign(Vec2(c.origin.x, c.frame.height - c.origin.y));
        // Window y runs downward, so the bottom left of the design area is at the frame height
        // minus the bar, and it must come back as (0, 0).
        EXPECT_NEAR(d.x, 0, 1e-3);
        EXPECT_NEAR(d.y, 0, 1e-3);
    }
}

TEST_F(CoreDirectorTest, PushPopAndReplaceEnterAndExitInOrderWhenTheNextFrameRuns) {
    // Drops the scene the fixture started, so that "a" is at the bottom of the stack and the sizes
    // below count only this test's scenes.
    director()->reset();
    std::vector<std::string> j;
    bool bGone = false, cGone = false;
    auto* a = JournalScene::create("a", &j);
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr) << "takes effect at the next frame";
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(j, (std::vector<std::string>{"a:enter", "a:enterDone"}));

    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, "tick");
    j.clear();
    director()->pushScene(JournalScene::create("b", &j, &bGone));
    // This frame still runs a's timer before it switches scenes, which is the single tick counted
    // further down.
    director()->mainLoop();
    EXPECT_EQ(j, (std::vector<std::string>{"a:exitStart", "a:exit", "b:enter", "b:enterDone"}))
        << "a pushed-over scene is not cleaned up";
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    step(5);
    EXPECT_EQ(aTicks, 1) << "the first frame ran it; then it waits under b";

    j.clear();
    // Only the top of the stack is swapped: "b" goes, "a" stays underneath.
    director()->replaceScene(JournalScene::create("c", &j, &cGone));
    director()->mainLoop();
    EXPECT_EQ(j, (std::vector<std::string>{"b:exitStart", "b:exit", "b:cleanup", "c:enter", "c:enterDone"}));
    EXPECT_TRUE(bGone) << "the replaced scene is released";

    j.clear();
    director()->popScene();
    // "a" was never cleaned up, so it enters again with its timer intact. This frame does not tick
    // it; the next one does.
    director()->mainLoop();
    EXPECT_EQ(j, (std::vector<std::string>{"c:exitStart", "c:exit", "c:cleanup", "a:enter", "a:enterDone"}));
    EXPECT_TRUE(cGone);
    step(1);
    EXPECT_EQ(aTicks, 2) << "a's timer resumes where it was";

    j.clear();
    director()->popScene();  // the last scene: the director ends
    director()->mainLoop();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(j, (std::vector<std::string>{"a:exitStart", "a:exit", "a:cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(CoreDirectorTest, ASceneCanReplaceItselfFromItsOwnCallback) {
    std::vector<std::string> j;
    bool oldGone = false;
    auto* first = JournalScene::create("first", &j, &oldGone);
    director()->replaceScene(first);
    director()->mainLoop();
    // The request comes from an action that `first` itself is running. Because the change waits,
    // the scene is not freed underneath its own callback.
    first->runAction(CallFunc::create([&] { director()->replaceScene(JournalScene::create("second", &j)); }));
    j.clear();
    step(1);
    EXPECT_EQ(j, (std::vector<std::string>{"first:exitStart", "first:exit", "first:cleanup", "second:enter",
                                           "second:enterDone"}));
    EXPECT_TRUE(oldGone);
    // A replacement takes the old scene's place, so the stack does not grow.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    director()->reset();  // "second" journals into this test's locals
}

TEST_F(CoreDirectorTest, FramesDrawTheSceneInFramePixelsThroughTheRenderer) {
    // The frame is exactly twice the design in both directions, so points become pixels by
    // doubling and there are no bars.
    director()->setFrameSize(640, 960);
    director()->setDesignResolutionSize(320, 480);
    HeadlessRenderer renderer;
    renderer.setRecording(true);
    director()->setRenderer(&renderer);

    auto* back = LayerColor::create(Color4B(10, 20, 30, 200), 100, 50);
    back->setPosition(10, 20);
    scene->addChild(back);
    // Must leave no record at all, which is why one record is expected for two layers.
    auto* hidden = LayerColor::create(Color4B(255, 0, 0, 255));
    hidden->setVisible(false);
    scene->addChild(hidden);
    step(1);

    ASSERT_EQ(renderer.getRecords().size(), 1u);
    const auto& rec = renderer.getRecords()[0];
    EXPECT_FALSE(rec.textured);
    EXPECT_EQ(rec.color, Color4B(10, 20, 30, 200));
    // The layer spans (10, 20) to (110, 70) in design points; doubled, that is (20, 40) to (220,
    // 140).
    EXPECT_EQ(rec.corners.bl, Vec2(20, 40));
    EXPECT_EQ(rec.corners.tr, Vec2(220, 140));

    back->setOpacity(100);
    scene->setCascadeOpacityEnabled(true);
    scene->setOpacity(128);
    step(1);
    // Still one record after a second drawn frame: the records cover the latest frame only.
    ASSERT_EQ(renderer.getRecords().size(), 1u);
    // The layer's 100 is scaled by the scene's 128: 100 x 128 / 255 is about 50. The opacity of
    // 100 has replaced the 200 given with the colour.
    EXPECT_EQ(renderer.getRecords()[0].color.a, 50) << "displayed opacity";
    // The renderer is a local, so the director must let go of it before the test returns.
    director()->setRenderer(nullptr);
}

TEST_F(CoreDirectorTest, PausedDirectorDrawsButRunsNothingAndStoppedDoesNothing) {
    HeadlessRenderer renderer;
    director()->setRenderer(&renderer);
    Node* n = Node::create();
    scene->addChild(n);
    // 60 points in one second is 1 point for each frame of 1/60 s, so the position counts the
    // frames in which the action ran.
    n->runAction(MoveBy::create(1, Vec2(60, 0)));

    director()->pause();
    const unsigned framesBefore = director()->getTotalFrames();
    step(10);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 10) << "frames still run";

    director()->resume();
    step(10);
    // 10 and not 20: the paused frames are not made up for.
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);

    director()->stopAnimation();
    step(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    // Ten paused frames and ten resumed ones make 20; the ten stopped ones add nothing.
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 20);

    // After a restart the first frame has no time in it, however long the stop lasted.
    director()->startAnimation();
    // Were these 100 seconds handed to the action, the move would finish at once and end at 60.
    Clock::advance(100);
    director()->mainLoop();
    EXPECT_EQ(director()->getDeltaTime(), 0);
    Clock::advance(1.0 / 60);
    director()->mainLoop();
    // One frame on from 10, so the move continues where the stop caught it.
    EXPECT_NEAR(n->getPositionX(), 11, 1e-3);
    director()->setRenderer(nullptr);
}

TEST_F(CoreDirectorTest, MainLoopReadsDtFromTheClock) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, Vec2(100, 0)));
    // A quarter of the one second move covers 25 of its 100 points, and the long step reaches the
    // action uncut.
    Clock::advance(0.25);
    director()->mainLoop();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.25f);
    EXPECT_NEAR(n->getPositionX(), 25, 1e-3);
    director()->mainLoop();  // the clock did not move
    EXPECT_EQ(director()->getDeltaTime(), 0);
}

TEST_F(CoreDirectorTest, TheFrameDrainsTheAutoreleasePoolAndResetClearsEverything) {
    bool loose = false;
    // Never added to a parent, so only the autorelease pool holds it.
    JournalNode::create("loose", nullptr, &loose);
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(RepeatForever::create(DelayTime::create(1)));
    n->schedule([](float) {}, "t");
    // Fails the test if it ever runs, be it during the reset or in the last frame below.
    director()->getScheduler()->performFunctionInMainThread([] { ADD_FAILURE() << "reset drops queued work"; });
    // No frame has finished since the node was made, so the pool has not been drained yet.
    EXPECT_FALSE(loose);
    director()->reset();
    EXPECT_TRUE(loose);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
    EXPECT_EQ(director()->getScheduler()->timerCount(), 0u);
    // A frame without a scene must be possible; it would also run the queued function if the reset
    // had kept it.
    director()->mainLoop();
}
