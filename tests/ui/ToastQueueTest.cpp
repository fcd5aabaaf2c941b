// The top-toast queue through the real notification toast layout: one toast on show at a time,
// its timing, its offsets for the banner, and what a scene change keeps.
#include "support/FrameTestSupport.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/Toast.h"
#include "ui/ToastMessage.h"
#include "util/MyHelpers.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

namespace {

using frame_test::FrameFixture;
using MyHelpers::sToasts;

class ToastQueueTest : public FrameFixture {
protected:
    // Stores the ad policy with banners on or off, tagged the way the account checks it, and
    // builds the account again from it.
    static void setBannerAds(bool on) {
        auto* store = MyUserDefault::getInstance();
        store->setBoolForKey(StoreKeys::AD_BANNER, on);
        store->setFloatForKey(StoreKeys::AD_INTERSTITIAL, 0);
        store->setStringForKey(
            StoreKeys::AD_DIGIT,
            MyHelpers::createMD5(MyHelpers::formatString("%d_%d_", on ? 1 : 0, 0) + Settings::get().adSalt()));
        GameUser::restart();
        ASSERT_EQ(GameUser::getInstance()->isAdBanner(), on);
    }
    // Queues a notification toast on the scene and answers its layer.
    ToastMessage* queue(const std::string& message, bool offsetForBanner) {
        MyHelpers::toastTop(scene, "", message, "notification_rankup_icon", 2.0f, offsetForBanner,
                            "nontification_text_rankup");
        return dynamic_cast<ToastMessage*>(sToasts.back().node.get());
    }
    // Steps frame by frame until `layer` has left its parent (at most `limit` seconds).
    static int framesUntilRemoved(engine::Node* layer, double limit) {
        int frames = 0;
        while (layer->getParent() && frames < limit * 60) {
            director()->stepFrames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ToastQueueTest, SecondToastSlidesDownOnlyAfterTheFirstHasGoneLoweredForTheBanner) {
    setBannerAds(false);
    engine::RefPtr<ToastMessage> first(queue("first", false));
    engine::RefPtr<ToastMessage> second(queue("second", true));
    ASSERT_TRUE(first && second);
    engine::Node* panel1 = first->getFrame();
    engine::Node* panel2 = second->getFrame();
    const float h1 = panel1->getContentSize().height;

    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->getParent(), scene);            // waiting hidden on its parent
    EXPECT_FLOAT_EQ(panel1->getPositionY(), HEIGHT);  // no banner offset asked
    EXPECT_FLOAT_EQ(panel1->getPositionX(), WIDTH / 2);

    advance(1.0);
    EXPECT_FLOAT_EQ(panel1->getPositionY(), HEIGHT - h1);  // down by its height, waiting
    EXPECT_FALSE(second->isVisible());

    // 0.3 s down, 2 s shown, 0.3 s up.
    const int frames = framesUntilRemoved(first.get(), 3.0) + 60;
    EXPECT_NEAR(frames / 60.0, 2.6, 2.0 / 60);
    ASSERT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(sToasts.size(), 1u);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FLOAT_EQ(panel2->getPositionY(), HEIGHT - 20);  // the banner offset only
    advance(0.4);
    EXPECT_FLOAT_EQ(panel2->getPositionY(), HEIGHT - 20 - panel2->getContentSize().height);
}

TEST_F(ToastQueueTest, BannerAdsLowerTheToastBy50More) {
    setBannerAds(true);
    engine::RefPtr<ToastMessage> first(queue("first", false));
    engine::RefPtr<ToastMessage> second(queue("second", false));
    EXPECT_FLOAT_EQ(first->getFrame()->getPositionY(), HEIGHT);  // no offset asked: none applied
    framesUntilRemoved(first.get(), 3.0);
    // A waiting toast is always shown with the banner offset.
    EXPECT_FLOAT_EQ(second->getFrame()->getPositionY(), HEIGHT - 70);
}

TEST_F(ToastQueueTest, ToastShowsTitleOrIconAndShrinksLongTitles) {
    struct Case {
        std::string title;
        float factor;
    };
    const std::string kanji = "\xE4\xB8\x96";  // one 3-byte character
    std::string six, seven, eleven;
    for (int i = 0; i < 6; ++i) six += kanji;
    seven = six + kanji;
    for (int i = 0; i < 11; ++i) eleven += kanji;
    const std::vector<Case> cases = {{six, 1.0f}, {seven, 0.9f}, {std::string(30, 'a'), 0.9f}, {eleven, 0.7f}};
    for (const Case& c : cases) {
        ToastMessage* layer = ToastMessage::createLayer();
        ASSERT_NE(layer, nullptr);
        const float size = layer->getTitleLabel()->getSystemFontSize();
        layer->setContents(c.title, "message", "", "nontification_text_rankup");
        layer->onLoad();
        EXPECT_FLOAT_EQ(layer->getTitleLabel()->getSystemFontSize(), size * c.factor) << c.title.size() << " bytes";
        EXPECT_TRUE(layer->getTitleLabel()->isVisible());
        EXPECT_FALSE(layer->getTitleImage()->isVisible());
        EXPECT_FALSE(layer->getImage()->isVisible());
    }
    ToastMessage* iconOnly = ToastMessage::createLayer();
    iconOnly->setContents("", "rank 5", "notification_unlock_icon", "nontification_text_unlock");
    EXPECT_FALSE(iconOnly->getTitleLabel()->isVisible());
    EXPECT_TRUE(iconOnly->getTitleImage()->isVisible());
    EXPECT_TRUE(iconOnly->getImage()->isVisible());
    EXPECT_EQ(iconOnly->getDetailLabel()->getString(), "rank 5");
}

TEST_F(ToastQueueTest, ReplacingTheSceneDropsOnlyTheFrontToast) {
    engine::RefPtr<ToastMessage> first(queue("first", true));
    engine::RefPtr<ToastMessage> second(queue("second", true));
    engine::RefPtr<ToastMessage> third(queue("third", true));
    advance(0.5);
    engine::Scene* next = engine::Scene::create();
    MyHelpers::replaceScene(next);
    ASSERT_EQ(sToasts.size(), 2u);
    EXPECT_EQ(sToasts.front().node.get(), second.get());
    director()->stepFrames(2);  // the new scene enters, then its next frame
    // The waiting toast moved to the new scene and slides down there; the third still waits.
    EXPECT_EQ(second->getParent(), next);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(third->isVisible());
    framesUntilRemoved(second.get(), 3.0);
    EXPECT_EQ(third->getParent(), next);
    EXPECT_TRUE(third->isVisible());
}

TEST_F(ToastQueueTest, CancelEmptiesTheQueueAndTheShownToastStillEnds) {
    engine::RefPtr<ToastMessage> first(queue("first", true));
    engine::RefPtr<ToastMessage> second(queue("second", true));
    MyHelpers::cancelToastTop();
    EXPECT_TRUE(sToasts.empty());
    framesUntilRemoved(first.get(), 3.0);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(second->isVisible());
    // A new toast is shown at once.
    engine::RefPtr<ToastMessage> third(queue("third", true));
    EXPECT_TRUE(third->isVisible());
}

TEST_F(ToastQueueTest, PlainToastShowsAtOnceAndGoesAfterItsSeconds) {
    MyHelpers::toast(screen, "saved", 1.5f);
    ASSERT_EQ(screen->getChildrenCount(), 1u);
    auto* shown = dynamic_cast<Toast*>(screen->getChildren()[0]);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTextLabel()->getString(), "saved");
    EXPECT_TRUE(sToasts.empty());  // not queued
    advance(1.4);
    EXPECT_EQ(screen->getChildrenCount(), 1u);
    advance(0.2);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

}  // namespace
