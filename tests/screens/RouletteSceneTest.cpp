// The daily roulette through its real layout: the segment under the pointer, STOP with the
// engine's random draw, the prize shown and credited, the flying chips, and closing early.
#include "support/FrameTestSupport.h"

#include "engine/ControlButton.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/RandomHelper.h"
#include "screens/RouletteScene.h"
#include "support/PlaySceneTestSupport.h"
#include "util/MyHelpers.h"

#include <cmath>

namespace {

using frame_test::FrameFixture;

// In wheel order: the index of a prize is the index of its segment.
const std::vector<int> kPrizes = {100, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 150000};

TEST(RouletteHit, SegmentUnderThePointer) {
    // The pointer reads the wheel at a = 360 - rotation, brought into one turn, so a rotation of
    // 350 looks up a = 10.
    struct Case {
        float rotation;
        int prize;
    };
    const Case cases[] = {
        {350, 100},              // a = 10: segment 0 (0..18)
        {0, 100},                // a = 0
        {360 - 18.5f, 2000},     // a = 18.5: segment 1
        {360 - 44.0f, 3000},     // 18 + 25.7 = 43.7 < 44: segment 2
        {360 - 359.0f, 150000},  // the last segment
        {0.1f, 0},               // a = 359.9: past the 359.8 degrees of the wheel
    };
    for (const Case& c : cases) EXPECT_EQ(RouletteScene::hitCoin(c.rotation, kPrizes), c.prize) << c.rotation;
    EXPECT_EQ(RouletteScene::hitCoin(350, {}), 0) << "a short list gives nothing";
}

class RouletteFixture : public FrameFixture {
protected:
    // The prizes must be in the shared GameUser before a test opens the popup. They go in as JSON,
    // {"addCoin": [100,2000,...]}, with a comma before every entry but the first.
    void SetUp() override {
        FrameFixture::SetUp();
        std::string list = "[";
        for (size_t i = 0; i < kPrizes.size(); ++i) list += (i ? "," : "") + std::to_string(kPrizes[i]);
        auto section = engine::Json::parseUnique("{\"addCoin\": " + list + "]}");
        ASSERT_TRUE(section);
        GameUser::getInstance()->loadRoulette(section.get());
    }
    RouletteScene* open() {
        RouletteScene* popup = RouletteScene::createLayer();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        MyHelpers::addPopupLayer(nullptr, popup);
        advance(0.6);  // slide in, wheel set up, STOP enabled after 0.3 s
        return popup;
    }
};

TEST_F(RouletteFixture, StopLandsOnTheDrawnAngleAndCreditsThePrize) {
    RouletteScene* popup = open();
    ASSERT_NE(popup, nullptr);
    play_test::expectFramesLoaded("PopupDailyBonus");
    ASSERT_TRUE(popup->getStopButton()->isEnabled());
    EXPECT_FALSE(popup->getResult()->isVisible());
    engine::Node* wheel = popup->getWheel();
    EXPECT_NE(wheel->getRotation(), 0) << "the wheel turns before STOP";

    engine::RandomHelper::seed(7);
    // Copying the seeded engine lets the test foresee the draw without using up a value the popup
    // will take.
    std::mt19937 copy = engine::RandomHelper::getEngine();
    // Values with the top bit set are negative as int32_t and are drawn again, which keeps r
    // within 0 to 2^31 - 1.
    uint32_t r = copy();
    while (static_cast<int32_t>(r) < 0) r = copy();
    const float extra = float(r % 360);
    // Read with no frame between here and the click, because the wheel is still turning.
    const float stoppedAt = wheel->getRotation();
    // GameUser outlives the popup and its balance may start anywhere, so the prize is checked as a
    // difference.
    const int64_t before = GameUser::getInstance()->getCoin();

    popup->onClickStop(popup->getStopButton());
    EXPECT_FALSE(popup->getStopButton()->isEnabled());
    // Allows 2 s for the full turn, one more second per 180 degrees of extra, and 0.6 s for the
    // result to appear: an extra of 90 waits 3.1 s.
    advance(2 + extra / 180 + 0.6);

    // Both angles are reduced to one turn before comparing: stopped at 300 with an extra of 90
    // gives 750, which becomes 30.
    const float expected = MyHelpers::normalizeDegree(stoppedAt + 360 + extra);
    EXPECT_NEAR(MyHelpers::normalizeDegree(wheel->getRotation()), expected, 0.01);
    ASSERT_TRUE(popup->getResult()->isVisible());
    EXPECT_TRUE(popup->getOkButton()->isVisible());
    const int prize = popup->getLastPrize();
    // Rules out both -1, the value before any spin, and 0, which hitCoin returns for the gap at
    // the end of the wheel.
    ASSERT_GT(prize, 0) << "seed 7 lands on a prize";
    EXPECT_EQ(prize, RouletteScene::hitCoin(expected, kPrizes));
    // The label shows hundredths while the full prize is credited: 2000 reads "20 GET!!", adds
    // 2000 coins and sends 2 chips. A prize of 100 sends none, as the division drops the
    // remainder.
    EXPECT_EQ(popup->getCoinLabel()->getString(), std::to_string(prize / 100) + " GET!!");
    EXPECT_EQ(GameUser::getInstance()->getCoin(), before + prize);
    EXPECT_EQ(popup->getFlyingChipCount(), prize / 1000);
    EXPECT_FALSE(popup->getStopButton()->isEnabled()) << "one spin per popup";
}

TEST_F(RouletteFixture, BackWhileTurningClosesWithoutPrize) {
    RouletteScene* popup = open();
    ASSERT_NE(popup, nullptr);
    const int64_t before = GameUser::getInstance()->getCoin();
    // Keeps the popup alive after the queue and the scene let go of it, so its parent and last
    // prize can still be read; release() below balances this.
    popup->retain();
    advance(0.3);  // past the click guard
    pressBack();
    advance(0.3);
    EXPECT_EQ(popup->getParent(), nullptr) << "the popup is gone";
    EXPECT_TRUE(MyHelpers::sPopups.empty());
    // Still the initial value, so closing did not settle a spin.
    EXPECT_EQ(popup->getLastPrize(), -1);
    EXPECT_EQ(GameUser::getInstance()->getCoin(), before);
    EXPECT_TRUE(GameUser::getInstance()->isRakutenStarted());
    popup->release();
}

}  // namespace
