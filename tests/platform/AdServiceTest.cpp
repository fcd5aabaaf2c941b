// The ad bridge against the desktop component: banner x and position, icon ads, zero handles, the
// rewarded video's answer and reward, and the ad of the rectangle-ad popup.
#include <gtest/gtest.h>

#include "JvmTestEnvironment.h"
#include "engine/ActionInterval.h"
#include "engine/ControlButton.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "platform/AdService.h"
#include "platform/BridgeHooks.h"
#include "screens/AdprofitAlert.h"

namespace {

using jvm_test::BridgeFixture;
using jvm_test::callsOf;
using jvm_test::journalHas;
using jvm_test::journalText;

class AdBridge : public BridgeFixture {};

// Design coordinates are 640 wide with y counted upwards; the bridge takes pixels counted from the
// top. The expected numbers fit a scale of 1080/640 = 1.6875 and a vertical margin of 1.5 px: y is
// (1136 - 0 - 100) * 1.6875 + 1.5 = 1749.75, cut to 1749, and the height 168.75 becomes 168.
TEST_F(AdBridge, BannerSpansFromTheLeftEdgeAndRemembersItsDesignPosition) {
    AdService::AdHandle banner =
        AdService::createAd(AdService::AD_BANNER, engine::Vec2(120, 0), engine::Size(640, 100));
    EXPECT_NE(banner, 0);
    EXPECT_TRUE(journalHas("createAd(\"\", 0, 1749, 1080, 168)")) << journalText();
    EXPECT_EQ(AdService::lastBannerPosition, engine::Vec2(120, 0));

    // Another kind leaves the banner position alone; every move records it.
    AdService::createAd(AdService::AD_RECTANGLE, engine::Vec2(50, 50), engine::Size(300, 250));
    EXPECT_EQ(AdService::lastBannerPosition, engine::Vec2(120, 0));
    AdService::moveAd(banner, engine::Vec2(30, 1036), engine::Size(640, 100));
    EXPECT_EQ(AdService::lastBannerPosition, engine::Vec2(30, 1036));
    // With y 1036 and height 100 the banner touches the top of the 1136 design, so only the 1.5 px
    // margin is left and is cut to 1. The x of 30 is dropped as at creation.
    EXPECT_TRUE(journalHas("moveAd(" + std::to_string(banner) + ", 0, 1, 1080, 168)")) << journalText();
}

TEST_F(AdBridge, IconAdsMakeOneCallPerRectangleEachWithTheCount) {
    std::vector<engine::Rect> icons = {engine::Rect(0, 0, 64, 64), engine::Rect(100, 0, 64, 64),
                                       engine::Rect(200, 0, 64, 64)};
    AdService::AdHandle last = AdService::createIconAd("SPOT", icons, false);
    std::vector<std::string> calls;
    for (const std::string& e : jvm_test::journal()) {
        if (e.rfind("createIconAdAdd(", 0) == 0) calls.push_back(e);
    }
    // Unlike a banner, an icon keeps its own x: 100 * 1.6875 = 168.75 gives 168, and 200 gives
    // 337. The 3 repeated in each call is the number of icons.
    EXPECT_EQ(calls, (std::vector<std::string>{"createIconAdAdd(\"SPOT\", 0, 1810, 108, 108, 3, 0)",
                                               "createIconAdAdd(\"SPOT\", 168, 1810, 108, 108, 3, 0)",
                                               "createIconAdAdd(\"SPOT\", 337, 1810, 108, 108, 3, 0)"}));
    // The component numbers views in order: the answer is the third call's handle.
    AdService::AdHandle next = AdService::startRectangleAd();
    EXPECT_EQ(last, next - 1);

    jvm_test::clearJournal();
    EXPECT_EQ(AdService::createIconAd("SPOT", {}, true), 0);
    EXPECT_EQ(callsOf("createIconAdAdd"), 0);
}

TEST_F(AdBridge, ZeroHandleMakesNoCall) {
    // Zero stands for no ad, the same value createIconAd answers for an empty list. The check
    // covers the whole journal, so a call under any name would fail it.
    AdService::showAd(0, true);
    AdService::removeAd(0);
    AdService::hideAd(0);
    EXPECT_EQ(jvm_test::journal().size(), 0u) << journalText();
}

// --- Rewarded video -------------------------------------------------------------------------------

class RewardedVideo : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        BridgeHooks::get().movieReward = [this] { ++rewards; };
    }
    int rewards = 0;
};

// The component answers after two frames (video.delayFrames=2); the reward follows 0.1 s later.
TEST_F(RewardedVideo, WatchedToTheEndGrantsTheRewardATenthOfASecondLater) {
    AdService::showInterstitialVideo(0);
    step(3);
    ASSERT_TRUE(journalHas("=> showMovieCallback(1)")) << journalText();
    // The pending callable leaves its slot when the answer is handled, before the reward is paid;
    // a further answer then has nothing to call.
    EXPECT_FALSE(AdService::sCallbackFunc);
    EXPECT_EQ(rewards, 0);
    step(4);  // at most 5/60 s since the answer: under 0.1 s
    EXPECT_EQ(rewards, 0);
    // At least seven frames have now passed since the answer, 7/60 = 0.117 s, which is past the
    // delay.
    step(3);
    EXPECT_EQ(rewards, 1);
    step(30);
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideo, RewardWithoutARunningSceneIsNotLost) {
    AdService::showInterstitialVideo(0);
    // The reset takes the running scene away while the request is pending. The answer is then
    // passed in by hand, and the reward must come within one frame, not after the usual 0.1 s.
    director()->reset();
    jvm_test::callStatic(jvm_test::kAdServiceHelpers, "showMovieCallback", "(I)V", jint(1));
    step();
    EXPECT_EQ(rewards, 1);
}

TEST_F(RewardedVideo, NotWatchedGrantsNothingAndEmptiesTheSlot) {
    ASSERT_TRUE(jvm_test::configure(properties() + "video.watched=false\n"));
    AdService::showInterstitialVideo(0);
    step(3);
    ASSERT_TRUE(journalHas("=> showMovieCallback(0)")) << journalText();
    EXPECT_FALSE(AdService::sCallbackFunc);
    // A later answer finds nothing pending.
    jvm_test::callStatic(jvm_test::kAdServiceHelpers, "showMovieCallback", "(I)V", jint(1));
    step(30);
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedVideo, NewRequestReplacesThePendingOne) {
    AdService::showInterstitialVideo(0);
    AdService::showInterstitialVideo(0);
    step(40);
    // Two answers came; the first took the one pending callable, the second found the slot empty.
    EXPECT_EQ(callsOf("=> showMovieCallback"), 2);
    EXPECT_EQ(rewards, 1);
}

// --- The rectangle-ad popup ----------------------------------------------------------------------

// The popup with a test copy of its layout: the ad place (150 x 125 at scale 2) is centred at
// (320, 568) of the 640 x 1136 design, so it covers (170, 443, 300, 250).
class AdprofitAlertPopup : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // Saved before the fixtures folder is added: TearDown puts this list back on the shared
        // FileUtils, and the missing-layout test uses it to make the layout unfindable.
        searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->addSearchPath(VP_PLATFORM_FIXTURES_DIR, true);
        table = engine::Node::create();
        mover = engine::Node::create();
        table->addChild(mover);
        scene->addChild(table);
        // 600 units in 10 s is one unit per frame, and the move outlasts each test, so a mover
        // that stands still means a paused table and not a finished action.
        mover->runAction(engine::MoveBy::create(10.0f, engine::Vec2(600, 0)));
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
        BridgeFixture::TearDown();
    }
    // Whether the table's animation moves over a few frames.
    bool tableMoves() {
        // The exact comparison works because a paused action leaves x untouched, while a running
        // one adds about 3 units in three frames. Calling this helper itself moves time on.
        const float x = mover->getPosition().x;
        step(3);
        return mover->getPosition().x != x;
    }

    std::vector<std::string> searchPaths;
    engine::Node* table = nullptr;
    engine::Node* mover = nullptr;
    std::vector<std::string> answers;
};

TEST_F(AdprofitAlertPopup, OpensOverAFrozenParentWithItsAdOverTheMarker) {
    EXPECT_TRUE(tableMoves());
    AdprofitAlert* popup = AdprofitAlert::alert(
        table, "Watch", "Later", [this] { answers.push_back("yes"); }, [this] { answers.push_back("no"); });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), table);
    EXPECT_FALSE(tableMoves());
    EXPECT_EQ(popup->getYesButton()->getTitleForState(engine::Control::State::NORMAL), "Watch");
    EXPECT_EQ(popup->getNoButton()->getTitleForState(engine::Control::State::NORMAL), "Later");

    engine::Rect place = AdprofitAlert::adRectangle(popup->getAdParent());
    EXPECT_FLOAT_EQ(place.origin.x, 170);
    EXPECT_FLOAT_EQ(place.origin.y, 443);
    EXPECT_FLOAT_EQ(place.size.width, 300);
    EXPECT_FLOAT_EQ(place.size.height, 250);
    ASSERT_NE(AdprofitAlert::sAdHandle, 0);
    // Copied before the click, because answering sets sAdHandle back to 0 and the removal is
    // checked by the old number.
    const std::string handle = std::to_string(AdprofitAlert::sAdHandle);
    // The place in pixels: x is 170 * 1.6875 = 286.875, y is (1136 - 443 - 250) * 1.6875 + 1.5 =
    // 749.06, the size is 506.25 x 421.875, each cut to a whole number.
    EXPECT_TRUE(journalHas("showRectangleAd(" + handle + ", 286, 749, 506, 421)")) << journalText();

    popup->onClickYes(nullptr);
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_EQ(table->getChildrenCount(), 1u) << "the popup left its parent";
    EXPECT_TRUE(tableMoves());
    EXPECT_EQ(AdprofitAlert::sAdHandle, 0);
    EXPECT_TRUE(journalHas("removeAd(" + handle + ")")) << journalText();
}

TEST_F(AdprofitAlertPopup, AdIsCreatedOnceAndReplacedAfterAnAnswer) {
    AdprofitAlert::startAd();
    // Kept to tell reuse from replacement: the first popup must show this view, while the popup
    // after an answer must get another.
    const AdService::AdHandle early = AdprofitAlert::sAdHandle;
    AdprofitAlert* popup = AdprofitAlert::alert(table, [this] { answers.push_back("yes"); });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(AdprofitAlert::sAdHandle, early) << "an existing ad view is reused";
    EXPECT_EQ(callsOf("createRectangleAd"), 1);
    EXPECT_EQ(popup->getYesButton()->getTitleForState(engine::Control::State::NORMAL), "Yes");

    popup->onClickNo(nullptr);  // no callback for "no"
    EXPECT_TRUE(answers.empty());
    popup = AdprofitAlert::alert(table, nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(callsOf("createRectangleAd"), 2);
    EXPECT_NE(AdprofitAlert::sAdHandle, early);
}

TEST_F(AdprofitAlertPopup, MissingLayoutOpensNothingAndLeavesTheParentRunning) {
    // Takes the fixtures folder out again, so alert cannot load its layout and must give up before
    // it freezes the table or asks for an ad.
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
    EXPECT_EQ(AdprofitAlert::alert(table, [] {}), nullptr);
    EXPECT_TRUE(tableMoves());
    EXPECT_EQ(callsOf("createRectangleAd"), 0);
}

}  // namespace
