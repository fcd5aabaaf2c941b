// GameUser: numbers the server sends as text read like the other numbers of its answers — beyond
// the int range they saturate rather than wrap.
#include "AccountTestSupport.h"

#include "engine/Json.h"

#include <climits>

namespace {

using account_test::AccountFixture;

class GameUserNumberTextTest : public AccountFixture {};

TEST_F(GameUserNumberTextTest, RoulettePrizesAsTextBeyondTheIntRangeSaturate) {
    GameUser* user = relaunch();
    const auto section = engine::Json::parseUnique(R"({"addCoin": ["99999999999", "-99999999999", "  7x", 12]})");
    ASSERT_TRUE(section);
    user->loadRoulette(section.get());
    const std::vector<int> prizes = user->getRouletteCoins();
    ASSERT_EQ(prizes.size(), 11u);
    EXPECT_EQ(prizes[0], INT_MAX);
    EXPECT_EQ(prizes[1], INT_MIN);
    EXPECT_EQ(prizes[2], 7);
    EXPECT_EQ(prizes[3], 12);
    EXPECT_EQ(prizes[4], 1000) << "a short list is padded";
}

}  // namespace
