// The screen base: the click guard, the back key with no popup, and the ad views it drops.
#include "support/FrameTestSupport.h"

#include "engine/SpriteFrame.h"
#include "util/MyHelpers.h"

namespace {

using frame_test::FrameFixture;

using ScreenTest = FrameFixture;

// Drives a screen, its node tree and the sprite frame cache through the shared frame fixture. A
// test moves time or runs the main loop, then reads what the director, scheduler or recorded audio
// shows, so the order of those steps matters.
TEST_F(ScreenTest, ClickGuardRefusesASecondClickWithinTwoTenthsOfASecond) {
    struct Step {
        double after;  // seconds since the previous step
        bool ignored;
    };
    // Clicks fall at 0, 0.1, 0.15, 0.21, 0.40 and 0.42 s. The fourth passes because it is 0.21 s
    // after the accepted first one: a refused click does not renew the stamp.
    const std::vector<Step> steps = {{0.0, false},  {0.1, true},  {0.05, true},
                                     {0.06, false}, {0.19, true}, {0.02, false}};
    for (size_t i = 0; i < steps.size(); ++i) {
        engine::Clock::advance(steps[i].after);
        EXPECT_EQ(screen->ignoreClick(), steps[i].ignored) << "step " << i;
    }
    // Each layer keeps its own stamp.
    MyBaseScene* other = MyBaseScene::create();
    // No time has passed since the accepted click on the first screen, so a shared stamp would
    // refuse this one.
    EXPECT_FALSE(other->ignoreClick());
}

// Counts the ad hook the base calls.
class CountingScreen : public MyBaseScene {
public:
    static CountingScreen* create() {
        auto* s = new CountingScreen();
        s->init();
        s->autorelease();
        return s;
    }
    void createAd() override { ++ads; }
    int ads = 0;
};

TEST_F(ScreenTest, AdsAreCreatedOnEnteringAndTwoTenthsOfASecondAfterReturningToTheForeground) {
    CountingScreen* counting = CountingScreen::create();
    scene->addChild(counting);
    // Adding to the running scene enters the node at once, so no frame is needed for the first
    // call.
    EXPECT_EQ(counting->ads, 1);
    counting->applicationWillEnterForeground();
    advance(0.15);
    EXPECT_EQ(counting->ads, 1);
    advance(0.1);
    EXPECT_EQ(counting->ads, 2);
}

TEST_F(ScreenTest, BackKeyWithoutPopupLeavesTheScreenWithTheShortSound) {
    engine::Scene* pushed = engine::Scene::create();
    pushed->addChild(MyBaseScene::create());
    director()->pushScene(pushed);
    // Makes the pushed scene the running one before the key press; the later loop completes the
    // return.
    director()->mainLoop();
    audio->clear();
    pressBack();
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), scene);
    ASSERT_EQ(playedEffects().size(), 1u);
    EXPECT_TRUE(frame_test::endsWith(playedEffects()[0], "se_bpop_2.ogg"));
}

TEST_F(ScreenTest, SubtreePauseSkipsTheExceptedBranchAndTagSearchGoesDepthFirst) {
    engine::Node* a = engine::Node::create();
    engine::Node* a1 = engine::Node::create();
    engine::Node* b = engine::Node::create();
    a->setTag(7);
    a1->setTag(7);
    b->setTag(7);
    a->addChild(a1);
    screen->addChild(a);
    screen->addChild(b);
    EXPECT_EQ(MyHelpers::findByTag(screen, 7), a);
    // Depth first gives a, a1, b; breadth first would give a, b, a1.
    EXPECT_EQ(MyHelpers::findByTagAll(screen, 7), (std::vector<engine::Node*>{a, a1, b}));
    EXPECT_EQ(MyHelpers::findByTag(screen, 8), nullptr);

    auto* scheduler = director()->getScheduler();
    MyHelpers::pauseAll(scene, a);
    EXPECT_TRUE(scheduler->isTargetPaused(scene));
    EXPECT_TRUE(scheduler->isTargetPaused(b));
    EXPECT_FALSE(scheduler->isTargetPaused(a));
    EXPECT_FALSE(scheduler->isTargetPaused(a1));
    MyHelpers::resumeAll(scene);
    EXPECT_FALSE(scheduler->isTargetPaused(b));
    // The given node keeps running, but the pause reaches grandchildren such as a1.
    MyHelpers::pauseChildrenAll(screen);
    EXPECT_FALSE(scheduler->isTargetPaused(screen));
    EXPECT_TRUE(scheduler->isTargetPaused(a1));
}

TEST_F(ScreenTest, DelayRunsOnceOnTheRunningSceneWhenNoNodeIsGiven) {
    int runs = 0;
    MyHelpers::delay(
        0.5f, [&] { ++runs; }, nullptr);
    // 0.45 s is short of the delay, 0.55 s is past it, and the extra second would expose a repeat.
    advance(0.45);
    EXPECT_EQ(runs, 0);
    advance(0.1);
    EXPECT_EQ(runs, 1);
    advance(1.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenTest, ShortLayoutIsBelowTheRatioOf1775) {
    // 568 / 320 is exactly 1.775 and does not count as below; 480 / 320 = 1.5 does.
    EXPECT_FALSE(MyHelpers::isUnder4InchDevice());  // 320 x 568
    director()->setDesignResolutionSize(320, 480);
    EXPECT_TRUE(MyHelpers::isUnder4InchDevice());
}

TEST_F(ScreenTest, SpriteFrameCleanUpKeepsTheCommonSheetWhole) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Empties the shared cache so that the count taken next covers the common sheet alone.
    frames->removeSpriteFrames();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("p01_Common.plist"));
    const size_t common = frames->getSpriteFrameCount();
    MyHelpers::loadFrameAtlas();
    // One common frame in use, the rest unused.
    engine::RefPtr<engine::SpriteFrame> held(frames->getSpriteFrameByName("text_l0"));
    ASSERT_TRUE(held);
    // Holding text_l0 is enough to keep its unheld neighbours, such as text_l9.
    MyHelpers::removeUnusedSpriteFrame();
    EXPECT_EQ(frames->findSpriteFrame("popup_panel"), nullptr);  // the frame sheet was unused
    EXPECT_NE(frames->findSpriteFrame("text_l9"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameCount(), common);
}

}  // namespace
