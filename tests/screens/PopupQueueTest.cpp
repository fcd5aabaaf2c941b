// The popup queue driven through real popup layouts: one popup shown at a time, everything under
// it frozen, sliding in and out, the back key walking the queue, and scene replacement keeping
// only the popups queued without a parent.
#include "support/FrameTestSupport.h"

#include "screens/ErrorScene.h"
#include "screens/MessageScene.h"

namespace {

using frame_test::FrameFixture;
using MyHelpers::sPopups;

class PopupQueueTest : public FrameFixture {
protected:
    MessageScene* message(std::vector<std::string>* results = nullptr, const std::string& title = "title") {
        MessageScene* popup = MessageScene::createLayer(title, "detail", "", [results, title](bool ok) {
            if (results) results->push_back(title + (ok ? ":ok" : ":closed"));
        });
        EXPECT_NE(popup, nullptr);
        held.emplace_back(popup);
        return popup;
    }
    // Popups made by the test stay alive to its end, so they can be inspected after they went.
    std::vector<engine::RefPtr<MyBaseScene>> held;
    static float panelY(MyBaseScene* popup) { return popup->getPopupPanel()->getPositionY(); }
    static float belowScreen(MyBaseScene* popup) { return -popup->getPopupPanel()->getContentSize().height / 2; }
};

TEST_F(PopupQueueTest, SecondPopupWaitsUntilTheFirstHasSlidOutThenSlidesIn) {
    MessageScene* first = message();
    MessageScene* second = message();
    MyHelpers::addPopupLayer(screen, first);
    MyHelpers::addPopupLayer(screen, second);

    ASSERT_EQ(sPopups.size(), 2u);
    EXPECT_EQ(first->getParent(), screen);
    EXPECT_EQ(second->getParent(), nullptr);
    // The first starts below the bottom edge, centred, and is home after 0.15 s.
    EXPECT_FLOAT_EQ(panelY(first), belowScreen(first));
    EXPECT_FLOAT_EQ(first->getPopupPanel()->getPositionX(), WIDTH / 2);
    advance(0.2);
    EXPECT_EQ(first->getPopupPanel()->getPosition(), first->getPanelHome());
    // The screen under it is frozen, the popup is not.
    auto* scheduler = director()->getScheduler();
    EXPECT_TRUE(scheduler->isTargetPaused(screen));
    EXPECT_TRUE(scheduler->isTargetPaused(scene));
    EXPECT_FALSE(scheduler->isTargetPaused(first));

    MyHelpers::removePopupLayer(first);
    advance(1.0 / 30);  // still sliding out
    EXPECT_EQ(first->getParent(), screen);
    EXPECT_EQ(second->getParent(), nullptr);
    advance(0.1);
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(sPopups.size(), 1u);
    EXPECT_EQ(sPopups.front().second, second);
    EXPECT_EQ(second->getParent(), screen);
    EXPECT_LT(panelY(second), second->getPanelHome().y);  // sliding in again
    advance(0.2);
    EXPECT_EQ(second->getPopupPanel()->getPosition(), second->getPanelHome());
}

TEST_F(PopupQueueTest, ShownPopupFreezesTheScreenUntilTheLastOneCloses) {
    int screenTicks = 0;
    screen->schedule([&](float) { ++screenTicks; }, "tick");
    MessageScene* popup = message();
    MyHelpers::addPopupLayer(screen, popup);
    advance(0.5);
    EXPECT_EQ(screenTicks, 0);
    MyHelpers::removePopupLayer(popup);
    advance(0.2);
    EXPECT_TRUE(sPopups.empty());
    const int before = screenTicks;
    advance(0.1);
    EXPECT_GT(screenTicks, before);
}

// A table screen that records what the popup queue tells it.
class TableScreen : public MyBaseScene, public PlayScreenHooks {
public:
    static TableScreen* create() {
        auto* s = new TableScreen();
        s->init();
        s->autorelease();
        return s;
    }
    void pauseTimer() override { calls.push_back("pause"); }
    void resumeTimer() override { calls.push_back("resume"); }
    void saveGame() override { calls.push_back("save"); }
    std::vector<std::string> calls;
};

TEST_F(PopupQueueTest, PlayScreenTimersStopWhileAnyPopupIsUp) {
    TableScreen* table = TableScreen::create();
    scene->addChild(table);
    MyHelpers::addPopupLayer(table, message());
    MyHelpers::addPopupLayer(table, message());
    advance(0.2);
    MyHelpers::removePopupLayer(nullptr);
    advance(0.4);
    EXPECT_EQ(table->calls, (std::vector<std::string>{"pause", "pause"}));  // each popup shown
    MyHelpers::removePopupLayer(nullptr);
    advance(0.2);
    EXPECT_EQ(table->calls, (std::vector<std::string>{"pause", "pause", "resume"}));  // the last one gone
}

TEST_F(PopupQueueTest, BackKeyClosesEachQueuedPopupInTurnThenLeavesTheScreen) {
    // The screen sits on a pushed scene so that leaving it shows what was under it.
    engine::Scene* pushed = engine::Scene::create();
    MyBaseScene* top = MyBaseScene::create();
    pushed->addChild(top);
    director()->pushScene(pushed);
    director()->mainLoop();
    ASSERT_EQ(director()->getRunningScene(), pushed);

    std::vector<std::string> results;
    int closed = 0;
    MyHelpers::closePopupCallback = [&] { ++closed; };
    MessageScene* first = message(&results, "first");
    MessageScene* second = message(&results, "second");
    MyHelpers::addPopupLayer(top, first);
    MyHelpers::addPopupLayer(top, second);
    advance(0.2);

    pressBack();
    advance(0.15);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), top);
    EXPECT_LT(panelY(second), second->getPanelHome().y);  // the next one slides in
    EXPECT_EQ(closed, 1);
    advance(0.2);

    pressBack();
    advance(0.15);
    EXPECT_TRUE(sPopups.empty());
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(results.empty());  // the back key closes without an answer
    EXPECT_EQ(director()->getRunningScene(), pushed);

    audio->clear();
    pressBack();
    director()->mainLoop();
    EXPECT_EQ(director()->getRunningScene(), scene);
    ASSERT_EQ(playedEffects().size(), 1u);
    EXPECT_TRUE(frame_test::endsWith(playedEffects()[0], "android/sound/se_bpop_2.ogg"));
}

TEST_F(PopupQueueTest, BackKeyWhileClosingDoesNotCloseTheNextPopupToo) {
    MessageScene* first = message();
    MessageScene* second = message();
    MyHelpers::addPopupLayer(screen, first);
    MyHelpers::addPopupLayer(screen, second);
    advance(0.2);
    pressBack();
    pressBack();  // the first is still sliding out
    advance(0.3);
    ASSERT_EQ(sPopups.size(), 1u);
    EXPECT_EQ(sPopups.front().second, second);
    EXPECT_EQ(second->getParent(), screen);
}

TEST_F(PopupQueueTest, OkAnswersAfterThePopupHasGone) {
    std::vector<std::string> results;
    MessageScene* popup = message(&results, "m");
    MyHelpers::addPopupLayer(screen, popup);
    advance(0.2);
    popup->onClickOK(nullptr);
    popup->onClickOK(nullptr);  // a double tap answers once
    EXPECT_TRUE(results.empty());
    advance(0.2);
    EXPECT_EQ(results, (std::vector<std::string>{"m:ok"}));
    EXPECT_TRUE(sPopups.empty());
}

TEST_F(PopupQueueTest, ReplaceSceneDropsParentedPopupsAndBringsBackThoseWithoutParent) {
    MessageScene* parented = message();
    MessageScene* global = message();
    engine::RefPtr<MessageScene> watchParented(parented);
    MyHelpers::addPopupLayer(screen, parented);
    MyHelpers::addPopupLayer(nullptr, global);
    advance(0.2);
    const unsigned refsBefore = parented->getReferenceCount();

    engine::Scene* next = engine::Scene::create();
    next->addChild(MyBaseScene::create());
    MyHelpers::replaceScene(next);
    ASSERT_EQ(sPopups.size(), 1u);
    EXPECT_EQ(sPopups.front().second, global);
    EXPECT_EQ(parented->getReferenceCount(), refsBefore - 1);  // the queue let go of it

    director()->mainLoop();  // the new scene enters
    ASSERT_EQ(director()->getRunningScene(), next);
    EXPECT_EQ(global->getParent(), nullptr);
    director()->stepFrames(1);  // its next frame
    EXPECT_EQ(global->getParent(), next);
    EXPECT_FLOAT_EQ(panelY(global), belowScreen(global));  // shown on the new scene: it slides in
    advance(0.2);
    EXPECT_EQ(global->getPopupPanel()->getPosition(), global->getPanelHome());
}

TEST_F(PopupQueueTest, ShownPopupWithoutParentComesBackOnTheNewScene) {
    MessageScene* global = message();
    MyHelpers::addPopupLayer(nullptr, global);
    EXPECT_EQ(global->getParent(), scene);
    EXPECT_EQ(global->getPopupPanel()->getPosition(), global->getPanelHome());  // no slide without a parent

    engine::Scene* next = engine::Scene::create();
    MyHelpers::replaceScene(next);
    director()->stepFrames(2);
    EXPECT_EQ(global->getParent(), next);
    advance(0.2);
    MyHelpers::removePopupLayer(nullptr);
    advance(0.2);
    EXPECT_TRUE(sPopups.empty());
    EXPECT_EQ(global->getParent(), nullptr);
}

// A choice that changes the scene runs while its popup slides out: that popup is gone for good,
// and the next one queued without a parent comes up on the new scene.
TEST_F(PopupQueueTest, PopupSlidingOutWhenTheSceneChangesDoesNotComeBack) {
    std::vector<std::string> results;
    MessageScene* offer = message(&results, "offer");
    MessageScene* next = message(&results, "next");
    MyHelpers::addPopupLayer(nullptr, offer);
    MyHelpers::addPopupLayer(nullptr, next);
    advance(0.2);
    MyHelpers::removePopupLayer(offer);
    ASSERT_EQ(offer->getParent(), scene);  // sliding out

    engine::Scene* other = engine::Scene::create();
    MyHelpers::replaceScene(other);
    director()->stepFrames(2);
    EXPECT_EQ(offer->getParent(), nullptr);
    ASSERT_EQ(sPopups.size(), 1u);
    EXPECT_EQ(sPopups.front().second, next);
    EXPECT_EQ(next->getParent(), other);
    advance(1.0);
    EXPECT_EQ(offer->getParent(), nullptr);
}

TEST_F(PopupQueueTest, CancelKeepsOnlyPopupsWithoutParent) {
    MyHelpers::addPopupLayer(screen, message());
    MyBaseScene* global = message();
    MyHelpers::addPopupLayer(nullptr, global);
    MyHelpers::addPopupLayer(screen, message());
    MyHelpers::cancelPopupLayer();
    ASSERT_EQ(sPopups.size(), 1u);
    EXPECT_EQ(sPopups.front().second, global);
}

TEST_F(PopupQueueTest, ScreenOfASceneSkipsAPopupOnTop) {
    EXPECT_EQ(MyHelpers::sceneToMyBaseScene(scene), screen);
    EXPECT_TRUE(MyHelpers::canAddPopupScene(scene));
    MyHelpers::addPopupLayer(nullptr, message());
    EXPECT_EQ(MyHelpers::sceneToMyBaseScene(scene), screen);
    EXPECT_FALSE(MyHelpers::canAddPopupScene(engine::Scene::create()));
    EXPECT_FALSE(MyHelpers::canAddPopupScene(nullptr));
}

TEST_F(PopupQueueTest, ErrorPopupWithCallbackLeavesAtOnceAndLeavesTheQueueAlone) {
    MessageScene* queued = message();
    MyHelpers::addPopupLayer(screen, queued);
    int retries = 0;
    ErrorScene* error = ErrorScene::createLayer([&] { ++retries; });
    ASSERT_NE(error, nullptr);
    held.emplace_back(error);
    scene->addChild(error);
    error->onClickOK(nullptr);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(error->getParent(), nullptr);
    ASSERT_EQ(sPopups.size(), 1u);
    EXPECT_EQ(sPopups.front().second, queued);
}

TEST_F(PopupQueueTest, QueuedErrorPopupClosesThroughTheQueue) {
    ErrorScene* error = ErrorScene::createLayer();
    ASSERT_NE(error, nullptr);
    held.emplace_back(error);
    MyHelpers::addPopupLayer(nullptr, error);
    audio->clear();
    pressBack();
    advance(0.2);
    EXPECT_TRUE(sPopups.empty());
    EXPECT_EQ(error->getParent(), nullptr);
    ASSERT_EQ(playedEffects().size(), 1u);
    EXPECT_TRUE(frame_test::endsWith(playedEffects()[0], "se_bpop_2.ogg"));
}

}  // namespace
