// GameHelpers: the player's place read from ranking registration answers (the server's own shape and
// answers missing members), the achievement reports with their percentages, and the score text a
// registration sends.
#include "account/GameHelpers.h"
#include "account/GameUser.h"
#include "util/Settings.h"

#include "engine/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using Reports = std::vector<std::pair<std::string, double>>;

// The achievement tables of a build, replaced for the test and put back after it.
class GameHelpersAchievements : public ::testing::Test {
protected:
    // The current settings are copied before they are replaced; the other way round TearDown would
    // put the test tables back and leave them to the tests that follow.
    void SetUp() override {
        saved = Settings::get();
        Settings settings;
        // Hands are keyed by their number written as text ("3" leads to FOUR), while the winnings
        // table is a list whose order is the order of the reports.
        ASSERT_TRUE(settings.parse(R"({"googlePlay": {
            "pokerHandAchievements": {"1": "ROYAL", "3": "FOUR", "9": "THREE"},
            "maxWinningsAchievements": [{"chips": 200, "id": "W200"}, {"chips": 500, "id": "W500"},
                                        {"chips": 1000, "id": "W1000"}]}})"));
        Settings::set(settings);
    }
    void TearDown() override { Settings::set(saved); }

    // Each call makes a new callable, but they all append to the same list, so reports of several
    // calls build up in call order. The callable holds a pointer to the fixture and must not
    // outlive the test.
    GameHelpers::AchievementReport recorder() {
        return [this](const std::string& id, double percent) { reports.emplace_back(id, percent); };
    }

    // Held by value, so replacing the global settings during the test leaves this copy alone.
    Settings saved;
    Reports reports;
};

// The count has two fall-backs. If ranks is an object but no count can be read, the count takes
// the place: place 4 with an empty count object gives 4. If ranks is missing or is not an object,
// the count is 0 even when the answer carries one.
TEST(GameHelpersMyRank, PlaceScoreAndCountAreReadFromTheAnswerAndMissingMembersFallBack) {
    struct Case {
        const char* answer;
        int place;
        double score;
        int count;
    };
    // Numbers sent as text are read like plain numbers, so "7", "12.5" and "90" become 7, 12.5 and
    // 90. With an empty ranks object the place is -1, and the count then takes over that -1.
    const Case cases[] = {
        // The server's answer.
        {R"({"ret":0,"myBest":{"ranks":{"ranking":2,"score":3400}},"count":{"count":57}})", 2, 3400, 57},
        {R"({"myBest":{"ranks":{"ranking":12,"score":3400}}})", 12, 3400, 12},
        {R"({"myBest":{"ranks":{"ranking":"7","score":"12.5"}},"count":{"count":"90"}})", 7, 12.5, 90},
        {R"({"myBest":{"ranks":{"score":1234.25}},"count":{"count":3}})", -1, 1234.25, 3},
        {R"({"myBest":{"ranks":{"ranking":4}},"count":{}})", 4, 0, 4},
        {R"({"myBest":{"ranks":{"ranking":4}},"count":9})", 4, 0, 4},
        {R"({"myBest":{"ranks":{}}})", -1, 0, -1},
        {R"({"myBest":{"ranks":[1,2]},"count":{"count":3}})", -1, 0, 0},
        {R"({"myBest":{},"count":{"count":3}})", -1, 0, 0},
        {R"({"myBest":5})", -1, 0, 0},
        {R"({"ret":10})", -1, 0, 0},
        {"[1,2,3]", -1, 0, 0},
    };
    for (const Case& c : cases) {
        // The tree is owned here and merely lent to the parser. The assertion separates broken
        // test JSON from a wrong reading of valid JSON.
        const auto tree = engine::Json::parseUnique(c.answer);
        ASSERT_TRUE(tree) << c.answer;
        const GameHelpers::MyRank rank = GameHelpers::parseRegistRankingMyRank(tree.get());
        EXPECT_EQ(rank.place, c.place) << c.answer;
        EXPECT_DOUBLE_EQ(rank.score, c.score) << c.answer;
        EXPECT_EQ(rank.count, c.count) << c.answer;
    }
    // A null tree, as left by an answer that is not JSON, is accepted and reads as no place and a
    // count of 0.
    const GameHelpers::MyRank none = GameHelpers::parseRegistRankingMyRank(nullptr);
    EXPECT_EQ(none.place, -1);
    EXPECT_EQ(none.count, 0);
}

TEST_F(GameHelpersAchievements, AHandWithAnAchievementReportsItCompleteAndOtherHandsReportNothing) {
    GameHelpers::reportAchivementItemPokerHand(3, recorder());
    GameHelpers::reportAchivementItemPokerHand(1, recorder());
    // None of these numbers has an entry in the table, so they must pass silently, including the
    // negative one and the one far above the rest.
    for (int hand : {-1, 2, 4, 15, 99}) GameHelpers::reportAchivementItemPokerHand(hand, recorder());
    EXPECT_EQ(reports, (Reports{{"FOUR", 100}, {"ROYAL", 100}}));
}

// The threshold itself counts as reached: 199 reports W200 at 0 percent and 200 reports it at 100.
// There is no partial progress, so 600 chips report W1000 at 0 and not at 60.
TEST_F(GameHelpersAchievements, EveryWinningAchievementIsReportedInOrderCompleteFromItsThreshold) {
    struct Case {
        // 64 bits wide because the last case, 2 to the power 40 (1099511627776), would not fit in
        // 32 bits.
        int64_t chips;
        Reports expected;
    };
    const Case cases[] = {
        {0, {{"W200", 0}, {"W500", 0}, {"W1000", 0}}},
        {199, {{"W200", 0}, {"W500", 0}, {"W1000", 0}}},
        {200, {{"W200", 100}, {"W500", 0}, {"W1000", 0}}},
        {600, {{"W200", 100}, {"W500", 100}, {"W1000", 0}}},
        {999, {{"W200", 100}, {"W500", 100}, {"W1000", 0}}},
        {1000, {{"W200", 100}, {"W500", 100}, {"W1000", 100}}},
        {int64_t(1) << 40, {{"W200", 100}, {"W500", 100}, {"W1000", 100}}},
    };
    for (const Case& c : cases) {
        // The recorder appends, so without this the reports of the previous case would still be in
        // the list.
        reports.clear();
        GameHelpers::reportAchivementItemMaxWinning(c.chips, recorder());
        EXPECT_EQ(reports, c.expected) << c.chips;
    }
}

TEST_F(GameHelpersAchievements, WithoutTablesNothingIsReported) {
    // Default settings carry no achievement tables. The hand and the amount used below would both
    // report something with the fixture's tables, so an empty list shows that the tables decide.
    Settings::set(Settings());
    GameHelpers::reportAchivementItemPokerHand(1, recorder());
    GameHelpers::reportAchivementItemMaxWinning(5000, recorder());
    EXPECT_TRUE(reports.empty());
}

TEST(GameHelpersScore, AWholeScoreIsSentWithoutDecimalsAndAFractionWithSix) {
    // 9223372036854775808 is 2 to the power 63, one more than a signed 64-bit integer holds, so it
    // cannot take the whole-number path through such an integer. Its negative does fit. Infinity
    // has no digits at all and must still give a text.
    const std::pair<double, const char*> cases[] = {
        {1234.0, "1234"},
        {1234.5, "1234.500000"},
        {0.0, "0"},
        {-3.0, "-3"},
        {0.25, "0.250000"},
        // Balances beyond 32 bits keep every digit.
        {12345678901234.0, "12345678901234"},
        // Beyond 64 bits the digits of the double itself.
        {9223372036854775808.0, "9223372036854775808"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [score, text] : cases) EXPECT_EQ(GameUser::rankingScoreText(score), text) << score;
}

}  // namespace
