// Constant: the fixed names and numbers of the game — server paths, data slots, sound names,
// fonts, the coin-shop prefix — and the deployment settings (server origins, application number,
// access keys, Basic credentials, board, leaderboard, achievement and ad identifiers) under the
// names the game uses for them. Settings are read from the settings file (util/Settings.h)
// each time they are used; none is built into the code.
#pragma once

#include "util/StoreKeys.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Constant {

// A deployment setting under a constant's name: reads as the text currently in force.
struct SettingText {
    const std::string& (*read)();

    operator const std::string&() const { return read(); }
    const std::string& str() const { return read(); }
    const char* c_str() const { return read().c_str(); }
    bool empty() const { return read().empty(); }

    friend std::string operator+(const SettingText& a, const std::string& b) { return a.read() + b; }
    friend std::string operator+(const SettingText& a, const char* b) { return a.read() + b; }
    friend std::string operator+(const std::string& a, const SettingText& b) { return a + b.read(); }
    friend std::string operator+(const char* a, const SettingText& b) { return a + b.read(); }
    friend bool operator==(const SettingText& a, const std::string& b) { return a.read() == b; }
};

namespace detail {
const std::string& wapiBaseUrl();
const std::string& rankingBaseUrl();
const std::string& appliId();
const std::string& accessKey();
const std::string& rankingAccessKey();
const std::string& campaignBaseUrl();
const std::string& campaignDownloadUrl();
const std::string& campaignUser();
const std::string& campaignPassword();
const std::string& campaignTop();
const std::string& adTopJa();
const std::string& adTopWw();
const std::string& adPlayJa();
const std::string& adPlayWw();
const std::string& adPauseJa();
const std::string& adPauseWw();
const std::string& adResultJa();
const std::string& adResultWw();
}  // namespace detail

// ---- game server: data requests ---------------------------------------------------------------
namespace WAPI {
inline constexpr SettingText BASE_URL{detail::wapiBaseUrl};  // HTTPS origin, no path
inline constexpr SettingText APPLI_ID{detail::appliId};      // the application's number
inline constexpr SettingText ACCESS_KEY{detail::accessKey};  // secret

inline constexpr const char* WAPI_REG_USER = "/rest/wapi/ranking/@regist_user/";
inline constexpr const char* WAPI_STORE_USER = "/wapi_gamedata/storeGameUserData/";
inline constexpr const char* WAPI_LOAD_USER = "/wapi_gamedata/getGameUserData/";
inline constexpr const char* WAPI_GET_TIME = "/wapi_gamedata/getServerTime/";
// No request uses these three.
inline constexpr const char* WAPI_STORE_GAME_DATA = "/wapi_gamedata/addGameDataUser/";
inline constexpr const char* WAPI_GET_GAME_DATA = "/wapi_gamedata/getGameData2/";
inline constexpr const char* WAPI_GET_DEAL_DATA = "/wapi_gamedata/getGameData/";
inline constexpr const char* WAPI_GET_P_JACKPOT = "/wapi_gamedata/getPJackpot/";
inline constexpr const char* WAPI_UPDATE_P_JACKPOT = "/wapi_gamedata/updatePJackpot/";
inline constexpr const char* WAPI_CHECK_RECEIPT = "/wapi_pay/payCallback/";
inline constexpr const char* WAPI_LOAD_APP_PARAMS = "/common_contents/videopoker/app_data/videopoker.json";

// "game_key" values: the data slots at the server.
inline constexpr const char* GAME_OWN_ITEMS_KEY = "1";
inline constexpr const char* GAME_LIFE_KEY = "2";  // the server clock
inline constexpr const char* GAME_COIN_KEY = "3";
inline constexpr const char* GAME_RESTORED_KEY = "4";
inline constexpr const char* GAME_ADD_COIN_KEY = "5";
}  // namespace WAPI

// ---- game server: ranking pages, boards -------------------------------------------------------
namespace RANKING {
inline constexpr SettingText BASE_URL{detail::rankingBaseUrl};      // plain-HTTP origin
inline constexpr SettingText ACCESS_KEY{detail::rankingAccessKey};  // secret

// Keys of the platform's own preference store.
inline constexpr const char* USER_ID_KEY = "rankingUserId";
inline constexpr const char* AGREE_KEY = "rankingAgreement";

// The one world-ranking board, whatever the arguments.
int getLeaderBoardId(int gameId, int kind, int extra);
// No board key: -1.
int getLeaderBoardKey(int gameId, int kind, int extra);
}  // namespace RANKING

// ---- campaign ---------------------------------------------------------------------------------
namespace CAMPAIGN {
inline constexpr SettingText DOWNLOAD_URL{detail::campaignDownloadUrl};      // picture server, ends with "/"
inline constexpr SettingText BASIC_AUTH_USER{detail::campaignUser};          // secret
inline constexpr SettingText BASIC_AUTH_PASSWORD{detail::campaignPassword};  // secret
// The campaign page: the campaign base address + "/html_%s/index_android.html" ("%s": language).
inline constexpr SettingText TOP{detail::campaignTop};
}  // namespace CAMPAIGN

// ---- sounds (short names: "android/sound/<name>.ogg") -----------------------------------------
namespace BGM {
inline constexpr const char* TOP = "bgm_common";
inline constexpr const char* PLAY_NORMAL = "bgm_02";
inline constexpr const char* PLAY_FEVER = "bgm_03";
inline constexpr const char* PLAY_TARGET = "bgm_play_1";
inline constexpr const char* PLAY_TIMEATTACK = "bgm_play_2";
inline constexpr const char* PLAY_ENDLESS = "bgm_play_3";
}  // namespace BGM

namespace SE {
inline constexpr const char* OK_S = "se_bpop_2";
inline constexpr const char* SE_OK_S = "se_bpop_2";
inline constexpr const char* OK_L = "se_soli_hint";
inline constexpr const char* SE_HINT = "se_soli_hint";
inline constexpr const char* SE_PENDING = "se_soli_hint";
inline constexpr const char* COMMON = "se_common";
inline constexpr const char* PLAY_START = "se_start";
inline constexpr float PLAY_START_SEC = 1.5f;
inline constexpr const char* GAMEOVER = "se_clear";
inline constexpr const char* PLAYR_RESULT = "bgm_04";
inline constexpr const char* RESULT_CLEAR = "se_result_clear";
inline constexpr const char* SE_COIN = "se_coin";
inline constexpr const char* SE_HOLD = "se_hold";
inline constexpr const char* SE_BEEP = "se_beep";
inline constexpr const char* SE_HAND = "se_hand";
inline constexpr const char* SE_LOSE = "se_lose";
inline constexpr const char* SE_LOTTERY = "se_lottery";
inline constexpr const char* SE_CONGRATS = "se_lottery_result";
inline constexpr const char* SE_STOCK_OPEN = "se_soli_stockopen";
inline constexpr const char* SE_CANCEL = "se_soli_cancel";
inline constexpr const char* SE_PUT_L = "se_soli_put_l";
inline constexpr const char* SE_PUT_S = "se_soli_put_s";
inline constexpr const char* SE_MOVE = "se_soli_move";
inline constexpr const char* SE_UNDO = "se_soli_undo";
}  // namespace SE

// ---- fonts ------------------------------------------------------------------------------------
inline constexpr const char* defaultFontName = "HiraKakuProN-W3";
inline constexpr const char* defaultFontNameJa = "HiraKakuProN-W3";
inline constexpr const char* defaultFontNameJaLarge = "HiraKakuProN-W6";
// (font name, factor) of labels whose font draws too high: none.
inline const std::vector<std::pair<std::string, float>> ADJUST_Y_FONTS;

// ---- app and shop -----------------------------------------------------------------------------
// Coin products are this prefix followed by their number of chips.
inline constexpr const char* PAY_PRODUCT_COIN_PREFIX = "velmora.pay.";
inline constexpr const char* APPSTORE_URL = "market://details?id=velmora.videopoker";
inline constexpr const char* WEBVIEW_USER_AGENT = "VelmoraApp/VideoPoker";

// The thirteen key prefixes whose entries make up the cloud backup, in the document's order.
inline constexpr const auto& MY_USER_DEFAULT_KEY_PREFIX_LIST = StoreKeys::BACKUP_PREFIXES;

// ---- platform leaderboards and achievements ---------------------------------------------------
// No table has a board of the platform's own.
bool isEnableOSRanking(int gameId, int kind);
const std::string& getOSTotalBetLeaderboardId();
const std::string& getOSTotalWinningsLeaderboardId();
const std::string& getOSMaxWinningsLeaderboardId();
// The two tables come from the settings; called like the other settings, on use.
// Hand id -> achievement id: royal flush, straight flush, four of a kind, full house, flush,
// straight, three of a kind.
const std::map<int, std::string>& POKERHAND_ACHIVEMENTS();
// (threshold in chips, achievement id), rising: 200, 500, 1000.
const std::vector<std::pair<long long, std::string>>& MAX_WINNINGS_ACHIVEMENTS();

// ---- ad spots (per screen; Japanese and worldwide audiences) ----------------------------------
inline constexpr SettingText AST_ID_TOP_JA{detail::adTopJa};
inline constexpr SettingText AST_ID_TOP_WW{detail::adTopWw};
inline constexpr SettingText AST_ID_PLAY_JA{detail::adPlayJa};
inline constexpr SettingText AST_ID_PLAY_WW{detail::adPlayWw};
inline constexpr SettingText AST_ID_PAUSE_JA{detail::adPauseJa};
inline constexpr SettingText AST_ID_PAUSE_WW{detail::adPauseWw};
inline constexpr SettingText AST_ID_RESULT_JA{detail::adResultJa};
inline constexpr SettingText AST_ID_RESULT_WW{detail::adResultWw};

}  // namespace Constant
