// ScrollView: dragging, limits, gliding and bouncing on the manual clock, and clipping.
#include "engine/ScrollView.h"

#include "UiTestSupport.h"
#include "engine/Clock.h"
#include "engine/HeadlessRenderer.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/SdlRenderer.h"

using namespace engine;

namespace {

class UiScrollView : public ui_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Clock::setManual();
        view = ScrollView::create(Size(100, 100));
        view->setPosition(Vec2(50, 50));  // the view spans 50..150 both ways
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setContentSize(Size(100, 300));
        view->setBounceable(false);
        view->setDidScrollCallback([this](ScrollView*) { ++scrolls; });
        scene->addChild(view);
    }
    void TearDown() override {
        SceneFixture::TearDown();
        Clock::setSystem();
    }
    void frames(int n) { Director::getInstance()->stepFrames(n); }
    float offsetY() const { return view->getContentOffset().y; }

    ScrollView* view = nullptr;
    int scrolls = 0;
};

}  // namespace

TEST_F(UiScrollView, LimitsFollowTheContainerSize) {
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -200));
    EXPECT_EQ(view->maxContainerOffset(), Vec2::ZERO);
    view->setContentOffset(Vec2(0, -500));
    EXPECT_EQ(offsetY(), -200);
    view->setContentOffset(Vec2(0, 40));
    EXPECT_EQ(offsetY(), 0);
    // A container smaller than the view is pinned with its top at the view's top.
    view->setContentSize(Size(100, 60));
    EXPECT_EQ(offsetY(), 40);
}

TEST_F(UiScrollView, DragMovesTheContainerAlongItsDirectionOnlyPastTheThreshold) {
    touchDown(100, 140);
    EXPECT_TRUE(view->isDragging());
    touchMove(103, 135);  // 5 points: still a tap
    EXPECT_EQ(offsetY(), 0);
    EXPECT_FALSE(view->isTouchMoved());
    touchMove(130, 130);  // past 7 points: the whole 10 counts, x ignored
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -10));
    touchMove(130, 80);
    EXPECT_EQ(offsetY(), -60);
    touchMove(130, -400);  // past the far edge: held at the limit without bounces
    EXPECT_EQ(offsetY(), -200);
    touchUp(130, -400);
    EXPECT_FALSE(view->isDragging());
    EXPECT_GE(scrolls, 3);
}

TEST_F(UiScrollView, TouchesOutsideTheViewOrWhileHiddenAreNotClaimed) {
    touchDown(10, 10);
    EXPECT_FALSE(view->isDragging());
    touchUp(10, 10);
    view->setVisible(false);
    touchDown(100, 100);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(UiScrollView, ReleasedDragGlidesSlowsDownAndStaysInsideTheLimits) {
    touchDown(100, 140);
    touchMove(100, 130);
    touchMove(100, 110);
    touchUp(100, 110);
    float atRelease = offsetY();
    EXPECT_EQ(atRelease, -30);
    frames(1);
    float afterOne = offsetY();
    EXPECT_LT(afterOne, atRelease);
    frames(600);
    EXPECT_FALSE(view->isScrolling());
    float resting = offsetY();
    EXPECT_LT(resting, afterOne);
    EXPECT_GE(resting, -200);
    frames(10);
    EXPECT_EQ(offsetY(), resting);
}

TEST_F(UiScrollView, WithBouncesADragPastTheEdgeSpringsBack) {
    view->setBounceable(true);
    touchDown(100, 100);
    touchMove(100, 120);
    touchMove(100, 140);
    EXPECT_EQ(offsetY(), 40);  // pulled past the top
    touchUp(100, 140);
    frames(120);
    EXPECT_EQ(offsetY(), 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(UiScrollView, AnimatedOffsetArrivesAfterItsDuration) {
    view->setContentOffsetInDuration(Vec2(0, -100), 0.5f);
    frames(1);  // the first frame has no elapsed time
    frames(15);
    EXPECT_LT(offsetY(), 0);
    EXPECT_GT(offsetY(), -100);
    frames(30);
    EXPECT_EQ(offsetY(), -100);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(UiScrollView, VisitClipsTheContainerToTheViewRectangle) {
    HeadlessRenderer renderer;
    renderer.setRecording(true);
    Director::getInstance()->setRenderer(&renderer);
    view->getContainer()->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 300));
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 10, 10));  // outside the view
    frames(1);
    Director::getInstance()->setRenderer(nullptr);
    ASSERT_EQ(renderer.getRecords().size(), 2u);
    EXPECT_EQ(renderer.getRecords()[0].clip, Rect(50, 50, 100, 100));
    EXPECT_EQ(renderer.getRecords()[1].clip, Rect(0, 0, 320, 480));
}

TEST_F(UiScrollView, OffscreenPixelsOfTheContainerStopAtTheViewEdge) {
    auto renderer = SdlRenderer::createOffscreen();
    ASSERT_TRUE(renderer);
    Director::getInstance()->setRenderer(renderer.get());
    view->getContainer()->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 300));
    view->setContentOffset(Vec2(0, -100));  // the container spans y -50..250 in the scene
    frames(1);
    Director::getInstance()->setRenderer(nullptr);
    Image frame;
    ASSERT_TRUE(renderer->readPixels(frame));
    ASSERT_EQ(frame.getWidth(), 320);
    // Rows from the top: the view covers scene y 50..150, that is rows 330..430.
    EXPECT_EQ(frame.getPixel(100, 380), Color4B(255, 0, 0, 255));  // inside the view
    EXPECT_EQ(frame.getPixel(100, 300).r, 0);                      // container above the view
    EXPECT_EQ(frame.getPixel(100, 460).r, 0);                      // container below the view
    EXPECT_EQ(frame.getPixel(160, 380).r, 0);                      // beside the view
}
