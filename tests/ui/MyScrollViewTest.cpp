// MyScrollView's tap rule: a touch is a tap on the child under its start point unless it
// travelled 0.04375 inch, measured on the device (points x scale / dots per inch).
#include "support/FrameTestSupport.h"

#include "ui/MyScrollView.h"

namespace {

using frame_test::FrameFixture;

class MyScrollViewTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        view = MyScrollView::create(engine::Size(200, 200));
        view->setDirection(engine::ScrollView::Direction::VERTICAL);
        view->setPosition(60, 100);
        view->setContentSize(engine::Size(200, 400));
        for (int i = 0; i < 8; ++i) {
            engine::Node* item = engine::Node::create();
            item->setContentSize(engine::Size(200, 50));
            item->setPosition(0, 50.0f * i);
            item->setTag(i);
            view->getContainer()->addChild(item);
        }
        view->setContentOffset(engine::Vec2(0, 0));
        screen->addChild(view);
        view->setTouchDownCallback(
            [this](const engine::Vec2&, engine::Node* child) { downs.push_back(child->getTag()); });
        view->setTapCallback([this](const engine::Vec2&, engine::Node* child) { taps.push_back(child->getTag()); });
    }
    // Design points to the host's window pixels (frame = design here, y down).
    static void touch(void (engine::Director::*fn)(int, float, float), float x, float y) {
        (director()->*fn)(0, x, HEIGHT - y);
    }
    // Presses at (x, y), drags `distance` points up and back, releases at the start.
    void dragAndReturn(float x, float y, float distance) {
        touch(&engine::Director::handleTouchBegan, x, y);
        touch(&engine::Director::handleTouchMoved, x, y + distance);
        touch(&engine::Director::handleTouchMoved, x, y);
        touch(&engine::Director::handleTouchEnded, x, y);
    }

    MyScrollView* view = nullptr;
    std::vector<int> downs, taps;
};

TEST_F(MyScrollViewTest, TapOnAChildReportsItOnTouchDownAndOnRelease) {
    dragAndReturn(100, 125, 0);  // 25 points up the view: the first item
    EXPECT_EQ(downs, (std::vector<int>{0}));
    EXPECT_EQ(taps, (std::vector<int>{0}));
    dragAndReturn(100, 180, 0);
    EXPECT_EQ(taps, (std::vector<int>{0, 1}));
}

TEST_F(MyScrollViewTest, ADragOfAtLeastTheSlopIsNotATapEvenBackOnTheSameItem) {
    struct Case {
        int dpi;
        float points;
        bool tap;
    };
    // At 160 dpi and scale 1, 8 points are 0.05 inch; 6 points are 0.0375 inch.
    const std::vector<Case> cases = {{160, 8, false}, {160, 7, false},    {160, 6.5f, true},
                                     {320, 8, true},  {320, 13.5f, true}, {320, 14, false}};
    for (const Case& c : cases) {
        engine::Device::setDPI(c.dpi);
        taps.clear();
        dragAndReturn(100, 125, c.points);
        EXPECT_EQ(taps.size(), c.tap ? 1u : 0u) << c.points << " points at " << c.dpi << " dpi";
    }
}

TEST_F(MyScrollViewTest, ATouchBetweenChildrenCallsNothing) {
    view->getContainer()->getChildByTag(0)->setVisible(false);
    dragAndReturn(100, 125, 0);
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(taps.empty());
}

TEST_F(MyScrollViewTest, ScrollCallbackSeesTheOffsetOnMovesAndAtTheEnd) {
    int calls = 0;
    view->setScrollCallback([&](MyScrollView* v, const engine::Vec2&) {
        EXPECT_EQ(v, view);
        ++calls;
    });
    dragAndReturn(100, 125, 20);
    EXPECT_EQ(calls, 3);  // two moves and the end
}

TEST_F(MyScrollViewTest, ScrollCallbackFollowsTheGlideAfterAFlickAndOffsetsSetByCode) {
    std::vector<float> offsets;
    view->setScrollCallback([&](MyScrollView*, const engine::Vec2& offset) { offsets.push_back(offset.y); });
    // A fast upward flick, released while moving: the content glides on by itself.
    touch(&engine::Director::handleTouchBegan, 100, 150);
    for (int i = 1; i <= 4; ++i) touch(&engine::Director::handleTouchMoved, 100, 150 + 15.0f * i);
    touch(&engine::Director::handleTouchEnded, 100, 210);
    const size_t byTouch = offsets.size();
    const float released = view->getContentOffset().y;
    advance(1.0);
    ASSERT_NE(view->getContentOffset().y, released) << "no glide";
    ASSERT_GT(offsets.size(), byTouch);
    EXPECT_EQ(offsets.back(), view->getContentOffset().y);  // the last report is where it rests

    view->setContentOffset(engine::Vec2(0, -120));
    EXPECT_EQ(offsets.back(), -120);
}

}  // namespace
