// The daily roulette's prize labels against the wheel's own lookup: every digit of every label lies
// inside the segment that hitCoin pays that prize for, between the hub and the rim, so labels can
// neither stray into a neighbour's segment nor overlap one another — also for long prizes.
#include "support/FrameTestSupport.h"

#include "engine/Json.h"
#include "engine/Sprite.h"
#include "screens/RouletteScene.h"
#include "util/MyHelpers.h"

#include <cmath>

namespace {

using frame_test::FrameFixture;

constexpr float kHubRadius = 32, kRimRadius = 216;  // the wheel art's, in wheel units

class RouletteWheelLabels : public FrameFixture, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(RouletteWheelLabels, EveryDigitSitsInsideThePrizesOwnSegment) {
    const std::vector<int>& prizes = GetParam();
    std::string list = "[";
    for (size_t i = 0; i < prizes.size(); ++i) list += (i ? "," : "") + std::to_string(prizes[i]);
    auto section = engine::Json::parseUnique("{\"addCoin\": " + list + "]}");
    ASSERT_TRUE(section);
    GameUser::getInstance()->loadRoulette(section.get());

    RouletteScene* popup = RouletteScene::createLayer();
    ASSERT_NE(popup, nullptr);
    MyHelpers::addPopupLayer(nullptr, popup);
    advance(0.2);  // slid in, wheel set up
    engine::Node* wheel = popup->getWheel();
    ASSERT_NE(wheel, nullptr);
    const engine::Vec2 centre(wheel->getContentSize().width / 2, wheel->getContentSize().height / 2);

    for (int tag = 1; tag <= RouletteScene::PRIZE_COUNT; ++tag) {
        engine::Node* label = wheel->getChildByTag(tag);
        ASSERT_NE(label, nullptr) << tag;
        const int prize = prizes[size_t(tag - 1)];
        const engine::AffineTransform toWheel = label->getNodeToParentTransform();
        int digits = 0;
        for (engine::Node* child : label->getChildren()) {
            auto* digit = dynamic_cast<engine::Sprite*>(child);
            if (!digit || !digit->isVisible()) continue;
            ++digits;
            // The ink of the digit: its frame less the outline and shadow margins.
            const engine::Rect box = digit->getBoundingBox();
            const float insetX = box.size.width * 0.05f, insetY = box.size.height * 0.17f;
            const engine::Vec2 corners[] = {{box.getMinX() + insetX, box.getMinY() + insetY},
                                            {box.getMaxX() - insetX, box.getMinY() + insetY},
                                            {box.getMinX() + insetX, box.getMaxY() - insetY},
                                            {box.getMaxX() - insetX, box.getMaxY() - insetY}};
            for (const engine::Vec2& corner : corners) {
                const engine::Vec2 p = toWheel.apply(corner) - centre;
                const float radius = p.length();
                EXPECT_GT(radius, kHubRadius) << "prize " << prize;
                EXPECT_LT(radius, kRimRadius) << "prize " << prize;
                // Clockwise from the top in the wheel; turned to the pointer, hitCoin must pay this prize.
                const float clockwise = MyHelpers::normalizeDegree(float(std::atan2(p.x, p.y) * 180 / M_PI));
                EXPECT_EQ(RouletteScene::hitCoin(360 - clockwise, prizes), prize)
                    << "a digit of " << prize / 100 << " lies at " << clockwise << " degrees";
            }
        }
        EXPECT_EQ(digits, int(std::to_string(prize / 100).size())) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(Prizes, RouletteWheelLabels,
                         ::testing::Values(std::vector<int>{100, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000,
                                                            150000},
                                           std::vector<int>{1000000, 2000000, 300000, 400000, 500000, 600000, 700000,
                                                            800000, 900000, 1000000, 99999900}));

}  // namespace
