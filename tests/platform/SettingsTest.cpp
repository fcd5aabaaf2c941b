// The deployment settings: the development file, the environment override, values of the wrong
// kind, and the component's settings handed on as Java properties.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "util/Settings.h"

namespace {

std::string devFile() { return std::string(VP_CONFIG_DIR) + "/settings.json"; }

TEST(Settings, DevelopmentFileFillsEverySettingAndPointsAtThisMachine) {
    Settings s;
    ASSERT_TRUE(s.loadFile(devFile()));
    for (const std::string* origin :
         {&s.wapiBaseUrl(), &s.rankingBaseUrl(), &s.campaignBaseUrl(), &s.campaignDownloadUrl(), &s.shareUrl()}) {
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(origin->rfind("http://127.0.0.1", 0), 0u) << *origin;
    }
    // The forms the game and the reference server agree on.
    EXPECT_TRUE(std::regex_match(s.appliId(), std::regex("[0-9]{1,8}"))) << s.appliId();
    EXPECT_TRUE(std::regex_match(s.accessKey(), std::regex("[A-Za-z0-9]{16}")));
    EXPECT_TRUE(std::regex_match(s.rankingAccessKey(), std::regex("[0-9a-f]{16}")));
    EXPECT_TRUE(std::regex_match(s.campaignBasicAuthUser(), std::regex("[A-Za-z0-9]{8}")));
    EXPECT_TRUE(std::regex_match(s.campaignBasicAuthPassword(), std::regex("[A-Za-z0-9]{8}")));
    for (const std::string* salt : {&s.coinSalt(), &s.userIdSalt(), &s.adSalt()}) EXPECT_FALSE(salt->empty());
    EXPECT_GT(s.leaderBoardId(), 0);

    std::regex playId("[A-Za-z0-9]{18}");
    for (const std::string* board :
         {&s.totalBetLeaderboardId(), &s.totalWinningsLeaderboardId(), &s.maxWinningsLeaderboardId()}) {
        EXPECT_TRUE(std::regex_match(*board, playId)) << *board;
    }
    std::vector<int> hands;
    for (const auto& [hand, id] : s.pokerHandAchievements()) {
        hands.push_back(hand);
        EXPECT_TRUE(std::regex_match(id, playId)) << id;
    }
    // The map is walked in ascending key order, so the list can be compared directly; hands 4 and
    // 5 have no entry.
    EXPECT_EQ(hands, (std::vector<int>{1, 2, 3, 6, 7, 8, 9}));
    ASSERT_EQ(s.maxWinningsAchievements().size(), 3u);
    EXPECT_EQ(s.maxWinningsAchievements()[0].first, 200);
    EXPECT_EQ(s.maxWinningsAchievements()[1].first, 500);
    EXPECT_EQ(s.maxWinningsAchievements()[2].first, 1000);

    std::regex spot("[A-Za-z0-9]{20}");
    std::set<std::string> spots;
    for (auto screen :
         {Settings::AdScreen::Top, Settings::AdScreen::Play, Settings::AdScreen::Pause, Settings::AdScreen::Result}) {
        for (bool japanese : {true, false}) {
            EXPECT_TRUE(std::regex_match(s.adSpotId(screen, japanese), spot)) << s.adSpotId(screen, japanese);
            spots.insert(s.adSpotId(screen, japanese));
        }
    }
    // Four screens with two languages each give eight ids. The set drops repeats, so a size of 8
    // also proves that no two spots share an id.
    EXPECT_EQ(spots.size(), 8u);
    EXPECT_EQ(s.desktopProperties().count("google.account"), 1u);
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(VP_TEST_WORK_DIR);
        // The file carries the name of its test, so tests running at the same time do not
        // overwrite each other's settings.
        path = std::string(VP_TEST_WORK_DIR) + "/" + test->name() + ".settings.json";
    }
    // The variable has to go before the reload, so that the shared settings come from the
    // development file again for the tests that follow. Removing a file that was never written is
    // no error, which suits the tests that write none.
    void TearDown() override {
        unsetenv("VP_SETTINGS_FILE");
        Settings::reload();
        std::filesystem::remove(path);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    void write(const std::string& text) { std::ofstream(path) << text; }
    std::string path;
};

TEST_F(SettingsFile, EnvironmentNamesTheFileInForce) {
    write(
        R"({"server": {"wapiBaseUrl": "https://game.example.test", "appliId": "77"}, "ranking": {"leaderBoardId": 3}})");
    setenv("VP_SETTINGS_FILE", path.c_str(), 1);
    EXPECT_EQ(Settings::locateFile(), path);
    ASSERT_TRUE(Settings::reload());
    EXPECT_EQ(Settings::get().wapiBaseUrl(), "https://game.example.test");
    EXPECT_EQ(Settings::get().appliId(), "77");
    EXPECT_EQ(Settings::get().leaderBoardId(), 3);
    EXPECT_EQ(Settings::get().accessKey(), "") << "absent keys stay empty, not the development value";
}

// A file named in the environment is used even when missing, so a wrong path shows as empty
// settings instead of the development servers quietly taking over.
TEST_F(SettingsFile, MissingNamedFileLeavesEverySettingEmpty) {
    setenv("VP_SETTINGS_FILE", (path + ".missing").c_str(), 1);
    // The reload reports failure and still clears the shared settings; values from an earlier load
    // must not remain in force.
    EXPECT_FALSE(Settings::reload());
    EXPECT_EQ(Settings::get().wapiBaseUrl(), "");
    EXPECT_EQ(Settings::get().leaderBoardId(), 0);
}

TEST_F(SettingsFile, WithoutTheEnvironmentTheDevelopmentFileIsFound) {
    unsetenv("VP_SETTINGS_FILE");
    // Comparing as paths ignores doubled separators, which a plain string comparison would count
    // as a difference.
    EXPECT_EQ(std::filesystem::path(Settings::locateFile()), std::filesystem::path(devFile()));
}

// Each bad value is dropped alone: the number 12 gives no URL, the string "4" leaves the board at
// 0, hand "x" is not a number and hand "2" has no string id, so only hand 3 stays. Of the
// winnings, "200" is a string and falls out, which leaves 500. The "salts" entry is no object, so
// its values stay empty.
TEST(Settings, ValuesOfTheWrongKindCountAsAbsentAndANonObjectIsRefused) {
    Settings s;
    ASSERT_TRUE(s.parse(R"({"server": {"wapiBaseUrl": 12, "appliId": "5"}, "ranking": {"leaderBoardId": "4"},
        "googlePlay": {"pokerHandAchievements": {"x": "A", "2": 7, "3": "ID3"},
                       "maxWinningsAchievements": [{"chips": "200", "id": "A"}, {"chips": 500, "id": "B"}]},
        "salts": "none"})"));
    EXPECT_EQ(s.wapiBaseUrl(), "");
    EXPECT_EQ(s.appliId(), "5");
    EXPECT_EQ(s.leaderBoardId(), 0);
    EXPECT_EQ(s.pokerHandAchievements(), (std::map<int, std::string>{{3, "ID3"}}));
    ASSERT_EQ(s.maxWinningsAchievements().size(), 1u);
    EXPECT_EQ(s.maxWinningsAchievements()[0], std::make_pair(500LL, std::string("B")));
    EXPECT_EQ(s.coinSalt(), "");

    EXPECT_FALSE(s.parse("[1, 2]"));
    EXPECT_FALSE(s.parse("{\"server\": "));
    // 1e999 is too large for a double and spoils the whole document. The valid "6" stands before
    // it, so this also shows that nothing is taken over until everything has been read.
    EXPECT_FALSE(s.parse(R"({"server": {"appliId": "6"}, "ranking": {"leaderBoardId": 1e999}})"));
    EXPECT_EQ(s.appliId(), "5") << "a refused document changes nothing";
}

// The entries come out sorted by key, not in the order written. Spaces are escaped throughout a
// key, but in a value only at the front, where a properties reader would skip them; "a b"
// therefore stays as it is. Line breaks, backslashes and the signs = : # ! are escaped as well.
TEST(Settings, DesktopSettingsBecomePropertiesThatReadBackAsWritten) {
    Settings s;
    ASSERT_TRUE(s.parse(R"({"desktop": {"google.account": "a b@example.test", "os.apiLevel": 16,
        "sns.posted": false, "odd key=": " lead\nline:#!\\"}})"));
    EXPECT_EQ(s.desktopPropertiesText(),
              "google.account=a b@example.test\n"
              "odd\\ key\\==\\ lead\\nline\\:\\#\\!\\\\\n"
              "os.apiLevel=16\n"
              "sns.posted=false\n");
}

}  // namespace
