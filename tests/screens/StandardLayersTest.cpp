// The loading overlay and the message popup's own rules.
#include "support/FrameTestSupport.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "screens/LoadingScene.h"
#include "screens/MessageScene.h"

namespace {

using frame_test::FrameFixture;

using LoadingSceneTest = FrameFixture;

TEST_F(LoadingSceneTest, OverlayFreezesItsSiblingsSpinsAndIsFoundByItsTag) {
    auto* scheduler = director()->getScheduler();
    // The extra reference keeps the overlay alive after stopAnimation takes it out of the scene,
    // so its parent can still be checked.
    engine::RefPtr<LoadingScene> overlay(LoadingScene::createLayer());
    ASSERT_TRUE(overlay);
    overlay->startAnimation(scene);
    EXPECT_EQ(overlay->getTag(), LoadingScene::TAG);
    // The pause must reach the screen beside the overlay but not the overlay, which would
    // otherwise stop spinning.
    EXPECT_TRUE(scheduler->isTargetPaused(screen));
    EXPECT_FALSE(scheduler->isTargetPaused(overlay.get()));
    EXPECT_EQ(LoadingScene::findInstance(scene), overlay.get());

    const float start = overlay->getLoadingSprite()->getRotation();
    advance(0.25);
    // A quarter of a second at that speed is 90 degrees; the tolerance of 1 allows for frame
    // steps.
    EXPECT_NEAR(overlay->getLoadingSprite()->getRotation() - start, 90, 1);  // 360 degrees a second
    // Stops the spin without removing the overlay, so the angle must stay the same over the next
    // quarter second.
    overlay->pauseAnimation();
    const float stopped = overlay->getLoadingSprite()->getRotation();
    advance(0.25);
    EXPECT_FLOAT_EQ(overlay->getLoadingSprite()->getRotation(), stopped);

    // Something resumed the screen behind the overlay's back: restorePause freezes it again.
    MyHelpers::resumeAll(scene);
    overlay->restorePause();
    EXPECT_TRUE(scheduler->isTargetPaused(screen));
    EXPECT_EQ(overlay->getParent(), scene);

    // Removes the overlay and lets the screen run again, so a search by tag finds nothing.
    overlay->stopAnimation();
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_FALSE(scheduler->isTargetPaused(screen));
    EXPECT_EQ(LoadingScene::findInstance(scene), nullptr);
}

TEST_F(LoadingSceneTest, AfterAPopupClosedOverItTheScreenIsFrozenAgain) {
    auto* scheduler = director()->getScheduler();
    LoadingScene* overlay = LoadingScene::createLayer();
    overlay->startAnimation(scene);
    // Held by a reference because closing takes the popup out of the scene, and its parent is read
    // afterwards.
    engine::RefPtr<MessageScene> popup(MessageScene::createLayer("t", "d", "", nullptr));
    MyHelpers::addPopupLayer(nullptr, popup.get());
    popup->onClickOK(nullptr);  // the popup's removal resumes everything, then the overlay re-freezes
    advance(0.12);
    EXPECT_EQ(popup->getParent(), nullptr);
    advance(0.3);
    EXPECT_TRUE(scheduler->isTargetPaused(screen));
    EXPECT_FALSE(scheduler->isTargetPaused(overlay));
    // The sprite is checked as well as the overlay: freezing the screen again must not stop the
    // spin.
    EXPECT_FALSE(scheduler->isTargetPaused(overlay->getLoadingSprite()));
}

using MessageSceneTest = FrameFixture;

TEST_F(MessageSceneTest, LongTitlesGetASmallerFont) {
    struct Case {
        size_t bytes;
        float factor;
    };
    // The normal size is read from a popup with an empty title, so the factors don't depend on the
    // font size in use.
    const float size = MessageScene::createLayer("", "", "", nullptr)->getTitleLabel()->getSystemFontSize();
    // The rows sit on both sides of each limit: 20 keeps the full size, 21 to 30 gives 0.9 of it,
    // and 31 gives 0.7.
    for (const Case& c : std::vector<Case>{{20, 1.0f}, {21, 0.9f}, {30, 0.9f}, {31, 0.7f}}) {
        MessageScene* popup = MessageScene::createLayer(std::string(c.bytes, 'x'), "", "", nullptr);
        EXPECT_FLOAT_EQ(popup->getTitleLabel()->getSystemFontSize(), size * c.factor) << c.bytes;
    }
}

TEST_F(MessageSceneTest, KeepOpenHidesCloseIgnoresTheBackKeyAndStaysAfterOk) {
    std::vector<bool> answers;
    MessageScene* popup = MessageScene::createLayer(
        "t", "d", "", [&](bool ok) { answers.push_back(ok); }, true);
    EXPECT_FALSE(popup->getCloseButton()->isVisible());
    MyHelpers::addPopupLayer(screen, popup);
    advance(0.2);
    pressBack();
    advance(0.2);
    EXPECT_EQ(popup->getParent(), screen);
    popup->onClickOK(nullptr);
    advance(0.2);
    // A single answer, from OK: the back key pressed earlier must not have added a false.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(popup->getParent(), screen);
    EXPECT_EQ(MyHelpers::sPopups.size(), 1u);
}

TEST_F(MessageSceneTest, CloseAnswersFalseWithoutASound) {
    std::vector<bool> answers;
    MessageScene* popup = MessageScene::createLayer("t", "d", "", [&](bool ok) { answers.push_back(ok); });
    MyHelpers::addPopupLayer(screen, popup);
    advance(0.2);
    // Cleared after opening, so that only a sound made by closing could be found.
    audio->clear();
    popup->onClickClose(nullptr);
    advance(0.2);
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_TRUE(playedEffects().empty());
}

}  // namespace
