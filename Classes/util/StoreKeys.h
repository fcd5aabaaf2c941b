// StoreKeys: every key of the persistent store (MyUserDefault), with its type and the default a
// reader uses when it is absent. Keys are frozen: stored files and cloud backups of players hold
// them, so a key's text never changes (typos included, e.g. "roulete.coins").
//
// Use these names; never spell a key's text anywhere else. Keys with a number in them are
// patterns: call them, e.g. StoreKeys::JACKPOT_SAVE(gameId) gives "jackpot.3.save".
#pragma once

#include <string>

namespace StoreKeys {

// A key pattern with one "%d" (a decimal number: a game id or an index).
struct IndexedKey {
    const char* pattern;
    std::string operator()(int n) const {
        std::string key(pattern);
        const std::string::size_type at = key.find("%d");
        if (at != std::string::npos) key.replace(at, 2, std::to_string(n));
        return key;
    }
};

// A key pattern with one "%s" (a name) followed by one "%d" (a number).
struct NamedIndexedKey {
    const char* pattern;
    std::string operator()(const std::string& name, int n) const {
        std::string key(pattern);
        std::string::size_type at = key.find("%s");
        if (at != std::string::npos) {
            key.replace(at, 2, name);
            at += name.size();
        } else {
            at = 0;
        }
        at = key.find("%d", at);
        if (at != std::string::npos) key.replace(at, 2, std::to_string(n));
        return key;
    }
};

// A key made of a fixed prefix and a name (the rest of the key).
struct PrefixedKey {
    const char* prefix;
    std::string operator()(const std::string& name) const { return std::string(prefix) + name; }
};

// --- Cloud backup membership ------------------------------------------------------------------
// Every key beginning with one of these belongs to the cloud backup document; the order is the
// one the document is built in.
inline constexpr const char* BACKUP_PREFIXES[] = {
    "rank", "ranking", "worldRanking", "jackpot", "Coin", "userId",           "digit",
    "play", "poker.",  "options.",     "shared",  "myr.", "daily.present.day"};
inline constexpr int BACKUP_PREFIX_COUNT = int(sizeof(BACKUP_PREFIXES) / sizeof(BACKUP_PREFIXES[0]));

// --- Player id (server protocol) --------------------------------------------------------------
inline constexpr const char* USER_ID = "userId";       // string, "": the id at the game server
inline constexpr const char* USER_ID_DIGIT = "digit";  // string, "": integrity tag of USER_ID

// --- Balance and rank -------------------------------------------------------------------------
inline constexpr const char* COIN = "Coin";  // 64-bit, cents; COIN_DEFAULT = no balance granted yet
inline constexpr long long COIN_DEFAULT = -1;
inline constexpr const char* COIN_DIGIT = "Coin.digit";      // string, "": integrity tag of COIN
inline constexpr const char* RANK_RANK = "rank.rank";        // int, 0
inline constexpr const char* RANK_COIN = "rank.coin";        // int, 0: bet cents toward the next rank
inline constexpr const char* RANK_INITIAL = "rank.initial";  // int, 0
inline constexpr const char* RANK_MAX = "rank.max";          // int, RANK_MAX_DEFAULT
inline constexpr int RANK_MAX_DEFAULT = 100;
inline constexpr const char* RANK_UP_BET_COIN = "rank.upBetCoin";                       // int, 0
inline constexpr const char* RANK_UP = "rank.up";                                       // int, 0
inline constexpr const char* RANK_SHARE_UP = "rank.shareUp";                            // int, 0
inline constexpr const char* RANK_RECOVERY_MAX_COIN_PLUS = "rank.recoveryMaxCoinPlus";  // int, 0
inline constexpr const char* RANK_LOCK_GAMES = "rank.lockGames";                        // string (int list), ""
inline constexpr const char* RANK_UNLOCK_GAMES = "rank.unlockGames";                    // string (pair list), ""
inline constexpr const char* RANK_RECOVERY_MAX_COIN_PLUS_LIST =
    "rank.recoveryMaxCoinPlusList";                            // string (pair list), ""
inline constexpr const char* SHARED = "shared";                // bool, false: shared the game once
inline constexpr const char* SHARED_RANK_UP = "sharedRankUp";  // bool, false: sharing bonus given

// --- World ranking (app parameters) -----------------------------------------------------------
inline constexpr const char* RANKING_REGIST_SEC = "rankingRegistSec";  // float, 0
inline constexpr const char* RANKING_MIN_COIN = "rankingMinCoin";      // int, 0
// Mirrored into the platform's own preference store (MyOSService), not kept in this store.
inline constexpr const char* RANKING_USER_ID = "rankingUserId";
inline constexpr const char* RANKING_AGREEMENT = "rankingAgreement";

// --- Coin recovery, video rewards, congratulations --------------------------------------------
inline constexpr const char* COIN_RECOVERY_SEC = "CoinRecoverySec";  // int, COIN_RECOVERY_SEC_DEFAULT
inline constexpr int COIN_RECOVERY_SEC_DEFAULT = 900;
inline constexpr const char* COIN_RECOVERY_START_TIME = "CoinRecoveryStartTime";  // double, 0 = none
inline constexpr const char* RECOVERY_MAX_COIN = "recoveryMaxCoin";               // int, RECOVERY_MAX_COIN_DEFAULT
inline constexpr int RECOVERY_MAX_COIN_DEFAULT = 4000;
inline constexpr const char* RECOVERY_COIN = "recoveryCoin";  // int, RECOVERY_COIN_DEFAULT
inline constexpr int RECOVERY_COIN_DEFAULT = 25;
inline constexpr const char* RECOVERY_MOVIE_COIN = "recoveryMovieCoin";      // int, 0
inline constexpr const char* PROMPT_MOVIE_COIN = "promptMovieCoin";          // int, 0
inline constexpr const char* PROMPT_MOVIE_SEC = "promptMovieSec";            // float, 0
inline constexpr const char* CONGRATS_COIN = "congratsCoin";                 // int, 0
inline constexpr const char* CONGRATS_COIN_COLLECT = "congratsCoinCollect";  // int, 0
inline constexpr const char* RAKUTEN_GET_CHIP = "rakuten.getChip";           // int, RAKUTEN_GET_CHIP_DEFAULT
inline constexpr int RAKUTEN_GET_CHIP_DEFAULT = 200000;

// --- Daily bonus and return reminders ---------------------------------------------------------
inline constexpr const char* DAILY_PRESENT_DAY = "daily.present.day";  // string, "": server date
// float, UNUSE_MESSAGE_HOUR_DEFAULT (ends the list): hours after leaving for reminder n (from 0).
inline constexpr IndexedKey UNUSE_MESSAGE_HOUR{"unuseMessage.hour.%d"};
inline constexpr float UNUSE_MESSAGE_HOUR_DEFAULT = -1.0f;
inline constexpr IndexedKey UNUSE_MESSAGE_JA{"unuseMessage.ja.%d"};  // string, ""
inline constexpr IndexedKey UNUSE_MESSAGE_EN{"unuseMessage.en.%d"};  // string, ""

// --- Ad policy --------------------------------------------------------------------------------
inline constexpr const char* AD_INTERSTITIAL = "ad.interstitial";  // float, 0: percent
inline constexpr const char* AD_BANNER = "ad.banner";              // bool, AD_BANNER_DEFAULT
inline constexpr bool AD_BANNER_DEFAULT = true;
inline constexpr const char* AD_DIGIT = "ad.digit";  // string, "": tag of the two ad keys

// --- Progressive jackpot ----------------------------------------------------------------------
inline constexpr const char* JACKPOT_PERCENTAGE = "jackpot.percentage";  // float, 0
inline constexpr const char* JACKPOT_UPDATE_SEC = "jackpot.updateSec";   // float, JACKPOT_UPDATE_SEC_DEFAULT
inline constexpr float JACKPOT_UPDATE_SEC_DEFAULT = 60.0f;
inline constexpr const char* JACKPOT_UPLOAD_MIN_COIN = "jackpot.uploadMinCoin";  // int, 0
// float, JACKPOT_SAVE_DEFAULT: contribution not yet uploaded, per game id.
inline constexpr IndexedKey JACKPOT_SAVE{"jackpot.%d.save"};
inline constexpr float JACKPOT_SAVE_DEFAULT = -1.0f;

// --- Downloadable designs ---------------------------------------------------------------------
// int, DESIGN_UNLOCK_DEFAULT (ends the list): rank at which design n (from 0) unlocks.
inline constexpr IndexedKey CARD_UNLOCK{"card.unlock.%d"};
inline constexpr IndexedKey CARD_BACK_UNLOCK{"cardBack.unlock.%d"};
inline constexpr IndexedKey BACKGROUND_UNLOCK{"background.unlock.%d"};
inline constexpr int DESIGN_UNLOCK_DEFAULT = -1;
inline constexpr IndexedKey CARD_URL{"card.url.%d"};              // string, ""
inline constexpr IndexedKey CARD_BACK_URL{"cardBack.url.%d"};     // string, ""
inline constexpr IndexedKey BACKGROUND_URL{"background.url.%d"};  // string, ""
// bool, BACKGROUND_BOTTOM_LEFT_DEFAULT: background n is anchored at its bottom-left corner.
inline constexpr IndexedKey BACKGROUND_BOTTOM_LEFT{"background.bottomLeft.%d"};
inline constexpr bool BACKGROUND_BOTTOM_LEFT_DEFAULT = true;
inline constexpr const char* THUMBNAIL_URL = "thumbnail.url";                        // string, ""
inline constexpr const char* DESIGN_THUMBNAIL_DATE = "designThumbnailDate";          // string, ""
inline constexpr const char* UNLOCKED_CARD_COUNT = "unlockedCardCount";              // int, 0
inline constexpr const char* UNLOCKED_CARD_BACK_COUNT = "unlockedCardBackCount";     // int, 0
inline constexpr const char* UNLOCKED_BACKGROUND_COUNT = "unlockedBackgroundCount";  // int, 0
// int, DOWNLOADED_DEFAULT (ends the list): file number at position n of a kind's downloads.
inline constexpr NamedIndexedKey DOWNLOADED{"downloaded.%s.%d"};
inline constexpr int DOWNLOADED_DEFAULT = -1;

// --- Campaign ---------------------------------------------------------------------------------
inline constexpr const char* CAMPAIGN_CAMPAIGN = "campaign.campaign";      // bool, false
inline constexpr const char* CAMPAIGN_DOWNLOADED = "campaign.downloaded";  // bool, false
inline constexpr const char* CAMPAIGN_KEY = "campaign.campaignKey";        // string, ""
inline constexpr const char* CAMPAIGN_TOP_LOGO = "campaign.topLogo";       // string, ""
inline constexpr const char* CAMPAIGN_TOP_BG = "campaign.topBg";           // string, ""
inline constexpr const char* CAMPAIGN_TOP_BTN_CP = "campaign.topBtnCp";    // string, ""
inline constexpr const char* CAMPAIGN_BACK_ANC = "campaign.back.anc";      // bool, CAMPAIGN_BACK_ANC_DEFAULT
inline constexpr bool CAMPAIGN_BACK_ANC_DEFAULT = true;

// --- Roulette, shop, server messages ----------------------------------------------------------
inline constexpr const char* ROULETTE_COINS = "roulete.coins";  // string (int list), "": eleven prizes
// string, "" (ends the list): coin-shop product n (from 1).
inline constexpr IndexedKey PAY_PRODUCT{"pay.p.%d"};
inline constexpr const char* PAY_SANDBOX = "paySandbox";          // bool, false
inline constexpr const char* ANDROID_COUNTRY = "androidCountry";  // string, ""
// int, 0: revision of the named server message that has been shown.
inline constexpr PrefixedKey MESSAGE_KEY{"message.key."};
// The initial message's revision; also the first-launch marker of the app parameters.
inline constexpr const char* MESSAGE_KEY_INITIAL_MESSAGE = "message.key.initialMessage";

// --- Options ----------------------------------------------------------------------------------
inline constexpr const char* OPTIONS_SOUND_ENABLED = "options.soundEnabled";                // bool, true
inline constexpr const char* OPTIONS_NOTIFICATION_ENABLED = "options.notificationEnabled";  // bool, true
inline constexpr const char* OPTIONS_GHOST = "options.ghost";                               // bool, false
inline constexpr const char* OPTIONS_CARD_NO = "options.cardNo";  // int, OPTIONS_CARD_NO_DEFAULT
inline constexpr int OPTIONS_CARD_NO_DEFAULT = 1;
inline constexpr const char* OPTIONS_CARD_BACK_NO = "options.cardBackNo";     // int, 0
inline constexpr const char* OPTIONS_BACKGROUND_NO = "options.backgroundNo";  // int, 0
inline constexpr const char* OPTIONS_RANKING = "options.ranking";             // bool, true
inline constexpr const char* OPTIONS_ADVISOR = "options.advisor";             // bool, OPTIONS_ADVISOR_DEFAULT
inline constexpr bool OPTIONS_SOUND_ENABLED_DEFAULT = true;
inline constexpr bool OPTIONS_NOTIFICATION_ENABLED_DEFAULT = true;
inline constexpr bool OPTIONS_RANKING_DEFAULT = true;
inline constexpr bool OPTIONS_ADVISOR_DEFAULT = false;

// --- Lobby, play screen, records --------------------------------------------------------------
inline constexpr const char* POKER_GAME_ID = "poker.gameId";  // int, POKER_GAME_ID_DEFAULT: last table
inline constexpr int POKER_GAME_ID_DEFAULT = -1;
inline constexpr const char* PLAY_GOT_CENT = "play.gotCent";      // 64-bit, cents: pending win
inline constexpr const char* PLAY_BET_CENT = "play.betCent";      // int, cents: bet of an undrawn round
inline constexpr const char* MYR_COUNT_PLAY = "myr.countPlay";    // 64-bit, rounds played
inline constexpr const char* MYR_TOTAL_BET = "myr.totalBet";      // 64-bit, cents
inline constexpr const char* MYR_TOTAL_WON = "myr.totalWon";      // 64-bit, cents
inline constexpr const char* MYR_BIGGEST_WIN = "myr.biggestWin";  // 64-bit, cents
// string, "": "hand id,announcement picture" of the best hand per game id.
inline constexpr IndexedKey MYR_BEST{"myr.best.%d"};
inline constexpr const char* SELECT_GAME = "selectGame";           // int, 0
inline constexpr IndexedKey GAME_PLAY_COUNT{"game.playCount.%d"};  // int, 0, per game id
inline constexpr const char* MOVIE_PREV_TIME = "movie.prevTime";   // double, 0
inline constexpr const char* SETTING_SELECT = "setting.select";    // int, 0: last settings tab

// --- Cloud backup and restore -----------------------------------------------------------------
inline constexpr const char* PLAY_RESTORED = "play.restored";        // string, "": takeover moment
inline constexpr const char* PLAY_NG_RESTORED = "play.NG.restored";  // bool, false: data moved away

// --- High-score lists -------------------------------------------------------------------------
// int, 0: score n (1 to 3) of the list named by a prefix.
inline constexpr NamedIndexedKey HIGH_SCORE{"%s.%d"};

// --- The whole catalogue ----------------------------------------------------------------------
// Every key above, in the order above: patterns by their pattern, the message family by its
// prefix. It exists so that the golden test of the stored formats can see every key; a key added
// above belongs here too.
inline constexpr const char* CATALOGUE[] = {USER_ID,
                                            USER_ID_DIGIT,
                                            COIN,
                                            COIN_DIGIT,
                                            RANK_RANK,
                                            RANK_COIN,
                                            RANK_INITIAL,
                                            RANK_MAX,
                                            RANK_UP_BET_COIN,
                                            RANK_UP,
                                            RANK_SHARE_UP,
                                            RANK_RECOVERY_MAX_COIN_PLUS,
                                            RANK_LOCK_GAMES,
                                            RANK_UNLOCK_GAMES,
                                            RANK_RECOVERY_MAX_COIN_PLUS_LIST,
                                            SHARED,
                                            SHARED_RANK_UP,
                                            RANKING_REGIST_SEC,
                                            RANKING_MIN_COIN,
                                            RANKING_USER_ID,
                                            RANKING_AGREEMENT,
                                            COIN_RECOVERY_SEC,
                                            COIN_RECOVERY_START_TIME,
                                            RECOVERY_MAX_COIN,
                                            RECOVERY_COIN,
                                            RECOVERY_MOVIE_COIN,
                                            PROMPT_MOVIE_COIN,
                                            PROMPT_MOVIE_SEC,
                                            CONGRATS_COIN,
                                            CONGRATS_COIN_COLLECT,
                                            RAKUTEN_GET_CHIP,
                                            DAILY_PRESENT_DAY,
                                            UNUSE_MESSAGE_HOUR.pattern,
                                            UNUSE_MESSAGE_JA.pattern,
                                            UNUSE_MESSAGE_EN.pattern,
                                            AD_INTERSTITIAL,
                                            AD_BANNER,
                                            AD_DIGIT,
                                            JACKPOT_PERCENTAGE,
                                            JACKPOT_UPDATE_SEC,
                                            JACKPOT_UPLOAD_MIN_COIN,
                                            JACKPOT_SAVE.pattern,
                                            CARD_UNLOCK.pattern,
                                            CARD_BACK_UNLOCK.pattern,
                                            BACKGROUND_UNLOCK.pattern,
                                            CARD_URL.pattern,
                                            CARD_BACK_URL.pattern,
                                            BACKGROUND_URL.pattern,
                                            BACKGROUND_BOTTOM_LEFT.pattern,
                                            THUMBNAIL_URL,
                                            DESIGN_THUMBNAIL_DATE,
                                            UNLOCKED_CARD_COUNT,
                                            UNLOCKED_CARD_BACK_COUNT,
                                            UNLOCKED_BACKGROUND_COUNT,
                                            DOWNLOADED.pattern,
                                            CAMPAIGN_CAMPAIGN,
                                            CAMPAIGN_DOWNLOADED,
                                            CAMPAIGN_KEY,
                                            CAMPAIGN_TOP_LOGO,
                                            CAMPAIGN_TOP_BG,
                                            CAMPAIGN_TOP_BTN_CP,
                                            CAMPAIGN_BACK_ANC,
                                            ROULETTE_COINS,
                                            PAY_PRODUCT.pattern,
                                            PAY_SANDBOX,
                                            ANDROID_COUNTRY,
                                            MESSAGE_KEY.prefix,
                                            MESSAGE_KEY_INITIAL_MESSAGE,
                                            OPTIONS_SOUND_ENABLED,
                                            OPTIONS_NOTIFICATION_ENABLED,
                                            OPTIONS_GHOST,
                                            OPTIONS_CARD_NO,
                                            OPTIONS_CARD_BACK_NO,
                                            OPTIONS_BACKGROUND_NO,
                                            OPTIONS_RANKING,
                                            OPTIONS_ADVISOR,
                                            POKER_GAME_ID,
                                            PLAY_GOT_CENT,
                                            PLAY_BET_CENT,
                                            MYR_COUNT_PLAY,
                                            MYR_TOTAL_BET,
                                            MYR_TOTAL_WON,
                                            MYR_BIGGEST_WIN,
                                            MYR_BEST.pattern,
                                            SELECT_GAME,
                                            GAME_PLAY_COUNT.pattern,
                                            MOVIE_PREV_TIME,
                                            SETTING_SELECT,
                                            PLAY_RESTORED,
                                            PLAY_NG_RESTORED,
                                            HIGH_SCORE.pattern};

}  // namespace StoreKeys
