// Games (the catalogue and its order), GameOptions (defaults, what is stored, the fall-back of
// unusable downloaded designs) and Constant (fixed values, and settings read from the file).
#include "AccountTestSupport.h"

#include "account/GameOptions.h"
#include "account/Games.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using account_test::AccountFixture;

// ---- Games -------------------------------------------------------------------------------------

TEST(GamesTest, CatalogueOrderIsTheLobbysOrder) {
    // Vector equality compares positions as well as contents, so this pins the order: the ten-line
    // table 8 stands between 6 and 3, and sorting the ids would fail here.
    EXPECT_EQ(Games::getGames(), (std::vector<int>{1, 2, 6, 8, 3, 4, 5, 7, 9}));
    std::vector<int> games = Games::getGames();
    games.clear();  // a fresh list on every call
    EXPECT_EQ(Games::getGames().size(), 9u);
}

// Walks the nine known ids and then 0, 10 and -1, the ids just outside the range and a negative
// one. Those three must answer empty texts rather than fail or borrow a neighbour's name.
TEST(GamesTest, EveryTableHasItsNameAndPictures) {
    struct Row {
        int id;
        const char* name;
        const char* button;
        const char* title;
    };
    const Row rows[] = {
        {1, "JACKS OR BETTER", "top_btn_jacksorbetter", "play_title_text_jacksorbetter"},
        {2, "BONUS POKER", "top_btn_bonuspoker", "play_title_text_bonuspoker"},
        {3, "DOUBLE BONUS", "top_btn_doublebonuspoker", "play_title_text_doublebonuspoker"},
        {4, "DEUCES WILD", "top_btn_deuceswildpoker", "play_title_text_deuceswildpoker"},
        {5, "JOKER WILD", "top_btn_jokerwildpoker", "play_title_text_jokerwildpoker"},
        {6, "4-LINE JACKS OR BETTER", "top_btn_fourlinejacksorbetter", "play_title_text_fourlinejacksorbetter"},
        {7, "4-LINE DEUCES WILD", "top_btn_fourlinedeuceswildpoker", "play_title_text_fourlinedeuceswildpoker"},
        {8, "10-LINE JACKS OR BETTER", "top_btn_tenlinejacksorbetter", "play_title_text_tenlinejacksorbetter"},
        {9, "10-LINE DEUCES WILD", "top_btn_tenlinedeuceswildpoker", "play_title_text_tenlinedeuceswildpoker"},
        {0, "", "", ""},
        {10, "", "", ""},
        {-1, "", "", ""},
    };
    for (const Row& row : rows) {
        // The id streamed after each check names the failing row, since the checks share one loop
        // body.
        EXPECT_EQ(Games::getGameName(row.id), row.name) << row.id;
        EXPECT_EQ(Games::getGameTopButtonFileName(row.id), row.button) << row.id;
        EXPECT_EQ(Games::getTitleFileName(row.id), row.title) << row.id;
        // The name for sharing is expected to be empty for the real tables 1 to 9 too, not just
        // for the ids outside the range.
        EXPECT_EQ(Games::getGameNameForSns(row.id), "") << row.id;
    }
}

TEST(GamesTest, JackpotTables) {
    // The ids are collected while walking the catalogue, so the expected list follows lobby order:
    // 8 comes before 4. Tables 6, 3 and 9 drop out because they have no progressive jackpot.
    std::vector<int> jackpot;
    for (int id : Games::getGames()) {
        if (GameUser::hasProgressiveJackpot(id)) jackpot.push_back(id);
    }
    EXPECT_EQ(jackpot, (std::vector<int>{1, 2, 8, 4, 5, 7}));
}

// ---- GameOptions -------------------------------------------------------------------------------

class GameOptionsTest : public AccountFixture {
protected:
    // Stands in for a new launch: the restart comes first so that the next getInstance builds its
    // values from the store again. Tests take the returned pointer after each reload instead of
    // going on with an earlier one.
    static GameOptions* reload() {
        GameOptions::restart();
        return GameOptions::getInstance();
    }
    // A real picture in the writable directory under `name`.
    void writePicture(const std::string& name) {
        // The bytes come from a picture shipped with the game, copied in binary mode so that
        // nothing is translated on the way. A failed ASSERT here leaves just this helper; the
        // calling test runs on and fails at its own checks.
        std::ifstream in(std::string(VP_PUBLISHED_DIR) + "/resources/card1.png", std::ios::binary);
        ASSERT_TRUE(in) << "baked card1.png missing";
        std::ofstream out(workDir + name, std::ios::binary);
        out << in.rdbuf();
    }
};

TEST_F(GameOptionsTest, FreshInstallDefaults) {
    GameOptions* options = reload();
    EXPECT_FLOAT_EQ(options->volume, 0.5f);
    EXPECT_TRUE(options->soundEnabled);
    EXPECT_FALSE(options->musicEnabled);
    EXPECT_TRUE(options->notificationEnabled);
    EXPECT_TRUE(options->ranking);
    EXPECT_FALSE(options->ghost);
    // The default card design is 1, while an unusable stored design falls back to 0, so the two
    // outcomes can be told apart.
    EXPECT_EQ(options->cardNo, 1);
    EXPECT_EQ(options->cardBackNo, 0);
    EXPECT_EQ(options->backgroundNo, 0);
}

TEST_F(GameOptionsTest, SaveStoresTheSevenFieldsAndMusicLastsOnlyThisRun) {
    GameOptions* options = reload();
    // The values set here differ from the fresh-install defaults, for example sound goes from on
    // to off and the card from 1 to 2. After the reload a stored field can therefore not pass by
    // merely falling back to its default.
    options->soundEnabled = false;
    options->musicEnabled = true;
    options->notificationEnabled = false;
    options->ranking = false;
    options->ghost = true;
    options->volume = 0.1f;
    options->cardNo = 2;
    options->cardBackNo = 1;
    options->save();
    // The default passed here is true, the opposite of what was saved, so a key that was never
    // written would read true and fail the check.
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::OPTIONS_SOUND_ENABLED, true));
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::OPTIONS_CARD_NO), 2);

    options = reload();
    EXPECT_FALSE(options->soundEnabled);
    EXPECT_FALSE(options->musicEnabled);     // off at every launch
    EXPECT_FLOAT_EQ(options->volume, 0.5f);  // not stored
    EXPECT_FALSE(options->notificationEnabled);
    EXPECT_FALSE(options->ranking);
    EXPECT_TRUE(options->ghost);
    EXPECT_EQ(options->cardNo, 2);
    EXPECT_EQ(options->cardBackNo, 1);
}

TEST_F(GameOptionsTest, UnusableDownloadedDesignsFallBackToZeroWithoutBeingStored) {
    // These numbers lie above the built-in designs, so their files are looked for in the writable
    // directory. Nothing has been written there, and each of the three choices must fall back on
    // its own.
    store()->setIntegerForKey(StoreKeys::OPTIONS_CARD_NO, 4);        // card5.plist: missing
    store()->setIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, 98);  // card_back_99.png: missing
    store()->setIntegerForKey(StoreKeys::OPTIONS_BACKGROUND_NO, 4);  // background5.plist: missing
    GameOptions* options = reload();
    EXPECT_EQ(options->cardNo, 0);
    EXPECT_EQ(options->cardBackNo, 0);
    EXPECT_EQ(options->backgroundNo, 0);
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO), 98);  // until the next save

    // The largest numbers a restored backup can hold name no file either.
    for (const char* key :
         {StoreKeys::OPTIONS_CARD_NO, StoreKeys::OPTIONS_CARD_BACK_NO, StoreKeys::OPTIONS_BACKGROUND_NO})
        store()->setIntegerForKey(key, INT_MAX);
    // For cards and backgrounds the file number is one above the stored number (4 goes with
    // card5.plist). INT_MAX has no int above it, so this reload also covers the edge of that sum.
    options = reload();
    EXPECT_EQ(options->cardNo, 0);
    EXPECT_EQ(options->cardBackNo, 0);
    EXPECT_EQ(options->backgroundNo, 0);
}

// Covers the other side of the fall-back: with a loadable picture in place the stored number
// stands, and once that picture is damaged the same number falls back to 0.
TEST_F(GameOptionsTest, DownloadedCardBackPictureOnDiskIsKept) {
    writePicture("card_back_99.png");
    writePicture("card_back_5.png");
    store()->setIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, 98);  // the campaign design: file 99
    EXPECT_EQ(reload()->cardBackNo, 98);
    // Number 5 goes with card_back_5.png, whereas 98 goes with card_back_99.png. The last step
    // shows the pairing: damaging card_back_5.png is enough to make design 5 fall back.
    store()->setIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, 5);
    EXPECT_EQ(reload()->cardBackNo, 5);

    // A damaged picture is not usable.
    std::ofstream(workDir + "card_back_5.png", std::ios::trunc) << "not a picture";
    // The file still exists under the right name, so this result shows that the check loads the
    // picture and does not stop at finding the file.
    EXPECT_EQ(reload()->cardBackNo, 0);
}

TEST_F(GameOptionsTest, BuiltInDesignsAreNotChecked) {
    // No picture or plist is written in this test, yet 2, 2 and 3 survive the reload. Compare
    // background 4, which falls back without its file: 3 is the last background number kept
    // unchecked here.
    store()->setIntegerForKey(StoreKeys::OPTIONS_CARD_NO, 2);
    store()->setIntegerForKey(StoreKeys::OPTIONS_CARD_BACK_NO, 2);
    store()->setIntegerForKey(StoreKeys::OPTIONS_BACKGROUND_NO, 3);  // the table's own, not a download
    GameOptions* options = reload();
    EXPECT_EQ(options->cardNo, 2);
    EXPECT_EQ(options->cardBackNo, 2);
    EXPECT_EQ(options->backgroundNo, 3);
}

// ---- Constant ----------------------------------------------------------------------------------

TEST_F(AccountFixture, SettingsAreReadUnderTheConstantsNames) {
    // The settings are installed before any constant is read, because the constants look their
    // text up at the moment of use.
    Settings settings;
    ASSERT_TRUE(settings.parse(R"({
        "server": {"wapiBaseUrl": "https://game.test", "rankingBaseUrl": "http://game.test",
                   "appliId": "77", "accessKey": "K1", "rankingAccessKey": "K2"},
        "campaign": {"baseUrl": "http://cp.test/c", "downloadUrl": "http://cp.test/d/",
                     "basicAuthUser": "u", "basicAuthPassword": "p"},
        "ranking": {"leaderBoardId": 4},
        "adSpots": {"playWw": "SPOT-PLAY-WW"}})"));
    Settings::set(settings);

    EXPECT_EQ(Constant::WAPI::BASE_URL + Constant::WAPI::WAPI_GET_TIME,
              "https://game.test/wapi_gamedata/getServerTime/");
    EXPECT_EQ(Constant::RANKING::BASE_URL.str(), "http://game.test");
    EXPECT_EQ(Constant::WAPI::APPLI_ID.str(), "77");
    EXPECT_EQ(Constant::WAPI::ACCESS_KEY.str(), "K1");
    EXPECT_EQ(Constant::RANKING::ACCESS_KEY.str(), "K2");
    EXPECT_EQ(Constant::CAMPAIGN::DOWNLOAD_URL + "design/", "http://cp.test/d/design/");
    EXPECT_EQ(Constant::CAMPAIGN::BASIC_AUTH_USER.str(), "u");
    // The campaign address is given without a closing slash and the constant adds it, while the
    // download address is used exactly as written, slash included. The %s stays in the text for
    // the caller to fill in.
    EXPECT_EQ(Constant::CAMPAIGN::TOP.str(), "http://cp.test/c/html_%s/index_android.html");
    EXPECT_EQ(Constant::AST_ID_PLAY_WW.str(), "SPOT-PLAY-WW");
    EXPECT_EQ(Constant::RANKING::getLeaderBoardId(3, 1, 9), 4);
    EXPECT_EQ(Constant::RANKING::getLeaderBoardKey(3, 1, 9), -1);
    EXPECT_FALSE(Constant::isEnableOSRanking(1, 0));

    // A settings change is seen at the next use.
    ASSERT_TRUE(settings.parse(R"({"campaign": {"baseUrl": "http://other.test"}})"));
    // Nothing about the constant is rebuilt between the two checks; installing the new settings is
    // enough to change the text it yields. A constant that cached its first value would still show
    // the old address.
    Settings::set(settings);
    EXPECT_EQ(Constant::CAMPAIGN::TOP.str(), "http://other.test/html_%s/index_android.html");
}

TEST(ConstantTest, BackupPrefixesAreTheThirteenOfTheStore) {
    const std::vector<std::string> prefixes(std::begin(Constant::MY_USER_DEFAULT_KEY_PREFIX_LIST),
                                            std::end(Constant::MY_USER_DEFAULT_KEY_PREFIX_LIST));
    // Compares order, spelling and case in one go, so adding, dropping, renaming or moving a
    // prefix in the list fails here. "Coin" with its capital is a different prefix from "coin".
    EXPECT_EQ(prefixes,
              (std::vector<std::string>{"rank", "ranking", "worldRanking", "jackpot", "Coin", "userId", "digit", "play",
                                        "poker.", "options.", "shared", "myr.", "daily.present.day"}));
}

}  // namespace
