// The shared random engine: reseeding fixes the sequence for everyone who draws from it.
#include <gtest/gtest.h>

#include "engine/RandomHelper.h"

using engine::RandomHelper;

// Seeds the shared random engine and checks both what it then yields and how the range helpers
// treat their ends. Both tests seed before drawing, because the engine is shared state and earlier
// draws would shift the sequence.
TEST(PlatformRandomHelper, SeedFixesTheSharedSequence) {
    RandomHelper::seed(5489u);  // std::mt19937's default seed: its 10000th draw is a published value
    std::mt19937& engine = RandomHelper::getEngine();
    EXPECT_EQ(&engine, &RandomHelper::getEngine());
    // The reference advances the shared engine itself, so after these 9999 draws the next call is
    // draw 10000.
    for (int i = 0; i < 9999; ++i) engine();
    EXPECT_EQ(4123659995u, engine());

    RandomHelper::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomHelper::random_int(0, 51));
    RandomHelper::seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(first[i], RandomHelper::random_int(0, 51));
}

TEST(PlatformRandomHelper, RangesIncludeBothEndsAndDegenerateRangesAnswerMin) {
    RandomHelper::seed(1);
    bool sawMin = false, sawMax = false;
    // Only five values are possible, so 2000 draws make missing either end practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = RandomHelper::random_int(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawMin |= v == -2;
        sawMax |= v == 2;
        double r = RandomHelper::random_real(0.5, 1.5);
        ASSERT_GE(r, 0.5);
        ASSERT_LT(r, 1.5);
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(7, RandomHelper::random_int(7, 7));
    // Here max lies below min, which a standard integer distribution does not accept; the helper
    // must answer min.
    EXPECT_EQ(7, RandomHelper::random_int(7, 3));
    EXPECT_DOUBLE_EQ(2.0, RandomHelper::random_real(2.0, 2.0));
}
