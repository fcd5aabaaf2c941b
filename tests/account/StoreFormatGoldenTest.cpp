// Golden test of the persistent store: every key of StoreKeys.h by its exact text, type and backup
// membership, and every stored format as the store's file holds it after the real code wrote it
// (the balance and its tag, the user-id and ad tags, 64-bit decimal texts, the saved round, the
// list texts, the records, a restored backup). Players' stored files and cloud backups hold these
// texts: when a case here fails, change the code back, not the literal.
#include "ProtocolServerSupport.h"

#include "support/PlaySceneTestSupport.h"

#include "account/BackupRestore.h"
#include "account/GameOptions.h"
#include "account/Games.h"
#include "platform/ContentsManager.h"
#include "rules/PokerHand.h"
#include "screens/AppliTopScene.h"
#include "screens/MyRecordScene.h"
#include "table/Poker.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/Settings.h"

#include "engine/Clock.h"
#include "engine/RandomHelper.h"
#include "engine/UserDefault.h"

#include <picojson.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One key of the catalogue as it is frozen.
struct GoldenKey {
    const char* text;
    // bool, int, int64 (kept as its decimal text), float, double, string; "platform": mirrored
    // into the platform's own preferences, never kept in this store. Confirmed against the store
    // by every format case below that writes the key.
    const char* type;
    // What a reader takes for an absent key ("" for an empty text); nullptr where the catalogue
    // records none. Confirmed against the catalogue's named defaults where it has one.
    const char* fallback;
    bool backedUp;  // entries under it are members of the cloud backup document
};

// clang-format off
const GoldenKey kGoldenKeys[] = {
    {"userId",                       "string",   "",       true},
    {"digit",                        "string",   "",       true},
    {"Coin",                         "int64",    "-1",     true},
    {"Coin.digit",                   "string",   "",       true},
    {"rank.rank",                    "int",      "0",      true},
    {"rank.coin",                    "int",      "0",      true},
    {"rank.initial",                 "int",      "0",      true},
    {"rank.max",                     "int",      "100",    true},
    {"rank.upBetCoin",               "int",      "0",      true},
    {"rank.up",                      "int",      "0",      true},
    {"rank.shareUp",                 "int",      "0",      true},
    {"rank.recoveryMaxCoinPlus",     "int",      "0",      true},
    {"rank.lockGames",               "string",   "",       true},
    {"rank.unlockGames",             "string",   "",       true},
    {"rank.recoveryMaxCoinPlusList", "string",   "",       true},
    {"shared",                       "bool",     "false",  true},
    {"sharedRankUp",                 "bool",     "false",  true},
    {"rankingRegistSec",             "float",    "0",      true},
    {"rankingMinCoin",               "int",      "0",      true},
    {"rankingUserId",                "platform", nullptr,  true},
    {"rankingAgreement",             "platform", nullptr,  true},
    {"CoinRecoverySec",              "int",      "900",    true},
    {"CoinRecoveryStartTime",        "double",   "0",      true},
    {"recoveryMaxCoin",              "int",      "4000",   false},
    {"recoveryCoin",                 "int",      "25",     false},
    {"recoveryMovieCoin",            "int",      "0",      false},
    {"promptMovieCoin",              "int",      "0",      false},
    {"promptMovieSec",               "float",    "0",      false},
    {"congratsCoin",                 "int",      "0",      false},
    {"congratsCoinCollect",          "int",      "0",      false},
    {"rakuten.getChip",              "int",      "200000", false},
    {"daily.present.day",            "string",   "",       true},
    {"unuseMessage.hour.%d",         "float",    "-1",     false},
    {"unuseMessage.ja.%d",           "string",   "",       false},
    {"unuseMessage.en.%d",           "string",   "",       false},
    {"ad.interstitial",              "float",    "0",      false},
    {"ad.banner",                    "bool",     "true",   false},
    {"ad.digit",                     "string",   "",       false},
    {"jackpot.percentage",           "float",    "0",      true},
    {"jackpot.updateSec",            "float",    "60",     true},
    {"jackpot.uploadMinCoin",        "int",      "0",      true},
    {"jackpot.%d.save",              "float",    "-1",     true},
    {"card.unlock.%d",               "int",      "-1",     false},
    {"cardBack.unlock.%d",           "int",      "-1",     false},
    {"background.unlock.%d",         "int",      "-1",     false},
    {"card.url.%d",                  "string",   "",       false},
    {"cardBack.url.%d",              "string",   "",       false},
    {"background.url.%d",            "string",   "",       false},
    {"background.bottomLeft.%d",     "bool",     "true",   false},
    {"thumbnail.url",                "string",   "",       false},
    {"designThumbnailDate",          "string",   "",       false},
    {"unlockedCardCount",            "int",      "0",      false},
    {"unlockedCardBackCount",        "int",      "0",      false},
    {"unlockedBackgroundCount",      "int",      "0",      false},
    {"downloaded.%s.%d",             "int",      "-1",     false},
    {"campaign.campaign",            "bool",     "false",  false},
    {"campaign.downloaded",          "bool",     "false",  false},
    {"campaign.campaignKey",         "string",   "",       false},
    {"campaign.topLogo",             "string",   "",       false},
    {"campaign.topBg",               "string",   "",       false},
    {"campaign.topBtnCp",            "string",   "",       false},
    {"campaign.back.anc",            "bool",     "true",   false},
    {"roulete.coins",                "string",   "",       false},
    {"pay.p.%d",                     "string",   "",       false},
    {"paySandbox",                   "bool",     "false",  false},
    {"androidCountry",               "string",   "",       false},
    {"message.key.",                 "int",      "0",      false},
    {"message.key.initialMessage",   "int",      "0",      false},
    {"options.soundEnabled",         "bool",     "true",   true},
    {"options.notificationEnabled",  "bool",     "true",   true},
    {"options.ghost",                "bool",     "false",  true},
    {"options.cardNo",               "int",      "1",      true},
    {"options.cardBackNo",           "int",      "0",      true},
    {"options.backgroundNo",         "int",      "0",      true},
    {"options.ranking",              "bool",     "true",   true},
    {"options.advisor",              "bool",     "false",  true},
    {"poker.gameId",                 "int",      "-1",     true},
    {"play.gotCent",                 "int64",    nullptr,  true},
    {"play.betCent",                 "int",      nullptr,  true},
    {"myr.countPlay",                "int64",    nullptr,  true},
    {"myr.totalBet",                 "int64",    nullptr,  true},
    {"myr.totalWon",                 "int64",    nullptr,  true},
    {"myr.biggestWin",               "int64",    nullptr,  true},
    {"myr.best.%d",                  "string",   "",       true},
    {"selectGame",                   "int",      "0",      false},
    {"game.playCount.%d",            "int",      "0",      false},
    {"movie.prevTime",               "double",   "0",      false},
    {"setting.select",               "int",      "0",      false},
    {"play.restored",                "string",   "",       true},
    {"play.NG.restored",             "bool",     "false",  true},
    {"%s.%d",                        "int",      "0",      false},
};
// clang-format on

const GoldenKey* goldenKey(const std::string& text) {
    for (const GoldenKey& key : kGoldenKeys)
        if (text == key.text) return &key;
    return nullptr;
}

// The type letter the engine's store keeps beside a value of each catalogue type.
std::string storedLetter(const std::string& type) {
    static const std::map<std::string, std::string> letters = {{"bool", "b"},  {"int", "i"},    {"int64", "s"},
                                                               {"float", "f"}, {"double", "d"}, {"string", "s"}};
    auto it = letters.find(type);
    return it == letters.end() ? "?" : it->second;
}

// The entry of `key` as the store's file holds it: "<type letter>:<value as SQLite gives it as
// text>", or "absent". Read with SQLite itself beside the game's own connection: every write is
// committed when its setter returns.
std::string storedEntry(const std::string& key) {
    sqlite3* db = nullptr;
    std::string entry = "unreadable store";
    const char* query = "SELECT type, value FROM entries WHERE key = ?1;";
    if (sqlite3_open_v2(engine::UserDefault::getStorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            entry = "absent";
            if (sqlite3_step(select) == SQLITE_ROW) {
                auto text = [select](int column) {
                    const unsigned char* chars = sqlite3_column_text(select, column);
                    if (!chars) return std::string();
                    const size_t length = size_t(sqlite3_column_bytes(select, column));
                    return std::string(reinterpret_cast<const char*>(chars), length);
                };
                entry = text(0) + ":" + text(1);
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return entry;
}

// A value the real code wrote: under `key` (the row itself when empty) of catalogue row `row`,
// stored as the row's type with this text.
struct Written {
    const char* row;
    std::string key;
    std::string value;
};

void expectWritten(const std::vector<Written>& cases) {
    for (const Written& c : cases) {
        const std::string key = c.key.empty() ? c.row : c.key;
        const GoldenKey* golden = goldenKey(c.row);
        ASSERT_NE(golden, nullptr) << c.row << " is no golden key";
        EXPECT_EQ(storedLetter(golden->type) + ":" + c.value, storedEntry(key)) << key;
    }
}

// Local-time stamps (the recovery start, the restore marker) are made in UTC here, whatever the
// machine's zone.
class UtcZone {
public:
    UtcZone() {
        if (const char* zone = std::getenv("TZ")) _saved = zone;
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    ~UtcZone() {
        if (_saved)
            ::setenv("TZ", _saved->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> _saved;
};

std::string numberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
std::string flagText(bool value) { return value ? "true" : "false"; }

// ---- the catalogue -----------------------------------------------------------------------------

TEST(StoreKeyGoldenTest, CatalogueHoldsExactlyTheGoldenKeys) {
    std::multiset<std::string> catalogue(std::begin(StoreKeys::CATALOGUE), std::end(StoreKeys::CATALOGUE));
    std::set<std::string> golden;
    for (const GoldenKey& key : kGoldenKeys)
        EXPECT_TRUE(golden.insert(key.text).second) << "golden twice: " << key.text;
    for (const std::string& text : catalogue) {
        EXPECT_EQ(1u, catalogue.count(text)) << "catalogued twice: " << text;
        EXPECT_TRUE(golden.count(text)) << "catalogued but not golden (new or renamed): " << text;
    }
    for (const std::string& text : golden) EXPECT_TRUE(catalogue.count(text)) << "golden but not catalogued: " << text;

    // The header declares no key the catalogue's list leaves out.
    std::ifstream in(VP_STORE_KEYS_HEADER);
    std::stringstream header;
    header << in.rdbuf();
    ASSERT_FALSE(header.str().empty()) << VP_STORE_KEYS_HEADER;
    const std::regex declaration(R"(inline constexpr (?:const char\*|IndexedKey|NamedIndexedKey|PrefixedKey) )"
                                 R"(([A-Z0-9_]+)\s*(?:=\s*|\{)\"([^\"]*)\")");
    size_t declared = 0;
    const std::string text = header.str();
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
        ++declared;
        EXPECT_TRUE(catalogue.count((*it)[2].str()))
            << (*it)[1].str() << " (\"" << (*it)[2].str() << "\") is declared but not in StoreKeys::CATALOGUE";
    }
    EXPECT_EQ(catalogue.size(), declared);
}

TEST(StoreKeyGoldenTest, PatternsNamedDefaultsAndKeysSpelledOutsideTheCatalogue) {
    // Each pattern's own key maker, as the keys land in the store.
    const std::pair<std::string, const char*> patterns[] = {
        {StoreKeys::UNUSE_MESSAGE_HOUR(0), "unuseMessage.hour.0"},
        {StoreKeys::UNUSE_MESSAGE_JA(1), "unuseMessage.ja.1"},
        {StoreKeys::UNUSE_MESSAGE_EN(12), "unuseMessage.en.12"},
        {StoreKeys::JACKPOT_SAVE(8), "jackpot.8.save"},
        {StoreKeys::CARD_UNLOCK(0), "card.unlock.0"},
        {StoreKeys::CARD_BACK_UNLOCK(1), "cardBack.unlock.1"},
        {StoreKeys::BACKGROUND_UNLOCK(2), "background.unlock.2"},
        {StoreKeys::CARD_URL(0), "card.url.0"},
        {StoreKeys::CARD_BACK_URL(1), "cardBack.url.1"},
        {StoreKeys::BACKGROUND_URL(2), "background.url.2"},
        {StoreKeys::BACKGROUND_BOTTOM_LEFT(3), "background.bottomLeft.3"},
        {StoreKeys::DOWNLOADED("card_back_", 0), "downloaded.card_back_.0"},
        {StoreKeys::DOWNLOADED("background", 11), "downloaded.background.11"},
        {StoreKeys::PAY_PRODUCT(1), "pay.p.1"},
        {StoreKeys::MESSAGE_KEY("message"), "message.key.message"},
        {StoreKeys::MYR_BEST(9), "myr.best.9"},
        {StoreKeys::GAME_PLAY_COUNT(4), "game.playCount.4"},
        {StoreKeys::HIGH_SCORE("double", 3), "double.3"},
    };
    for (const auto& [made, expected] : patterns) EXPECT_EQ(expected, made);

    // The defaults the catalogue names, against the golden rows.
    const std::pair<const char*, std::string> defaults[] = {
        {"Coin", std::to_string(StoreKeys::COIN_DEFAULT)},
        {"rank.max", std::to_string(StoreKeys::RANK_MAX_DEFAULT)},
        {"CoinRecoverySec", std::to_string(StoreKeys::COIN_RECOVERY_SEC_DEFAULT)},
        {"recoveryMaxCoin", std::to_string(StoreKeys::RECOVERY_MAX_COIN_DEFAULT)},
        {"recoveryCoin", std::to_string(StoreKeys::RECOVERY_COIN_DEFAULT)},
        {"rakuten.getChip", std::to_string(StoreKeys::RAKUTEN_GET_CHIP_DEFAULT)},
        {"unuseMessage.hour.%d", numberText(StoreKeys::UNUSE_MESSAGE_HOUR_DEFAULT)},
        {"ad.banner", flagText(StoreKeys::AD_BANNER_DEFAULT)},
        {"jackpot.updateSec", numberText(StoreKeys::JACKPOT_UPDATE_SEC_DEFAULT)},
        {"jackpot.%d.save", numberText(StoreKeys::JACKPOT_SAVE_DEFAULT)},
        {"card.unlock.%d", std::to_string(StoreKeys::DESIGN_UNLOCK_DEFAULT)},
        {"cardBack.unlock.%d", std::to_string(StoreKeys::DESIGN_UNLOCK_DEFAULT)},
        {"background.unlock.%d", std::to_string(StoreKeys::DESIGN_UNLOCK_DEFAULT)},
        {"background.bottomLeft.%d", flagText(StoreKeys::BACKGROUND_BOTTOM_LEFT_DEFAULT)},
        {"downloaded.%s.%d", std::to_string(StoreKeys::DOWNLOADED_DEFAULT)},
        {"campaign.back.anc", flagText(StoreKeys::CAMPAIGN_BACK_ANC_DEFAULT)},
        {"options.soundEnabled", flagText(StoreKeys::OPTIONS_SOUND_ENABLED_DEFAULT)},
        {"options.notificationEnabled", flagText(StoreKeys::OPTIONS_NOTIFICATION_ENABLED_DEFAULT)},
        {"options.ranking", flagText(StoreKeys::OPTIONS_RANKING_DEFAULT)},
        {"options.advisor", flagText(StoreKeys::OPTIONS_ADVISOR_DEFAULT)},
        {"options.cardNo", std::to_string(StoreKeys::OPTIONS_CARD_NO_DEFAULT)},
        {"poker.gameId", std::to_string(StoreKeys::POKER_GAME_ID_DEFAULT)},
    };
    for (const auto& [row, value] : defaults) {
        const GoldenKey* golden = goldenKey(row);
        ASSERT_NE(golden, nullptr) << row;
        ASSERT_NE(golden->fallback, nullptr) << row;
        EXPECT_EQ(golden->fallback, value) << row;
    }

    // Keys that other code names under constants of its own (all but one spell the text again).
    const std::pair<const char*, const char*> spelled[] = {
        {AppliTopScene::LAST_GAME_KEY, "poker.gameId"},     {MyRecordScene::KEY_COUNT_PLAY, "myr.countPlay"},
        {MyRecordScene::KEY_TOTAL_BET, "myr.totalBet"},     {MyRecordScene::KEY_TOTAL_WON, "myr.totalWon"},
        {MyRecordScene::KEY_BIGGEST_WIN, "myr.biggestWin"}, {MyRecordScene::KEY_BEST_HAND, "myr.best.%d"},
        {GameUser::DAILY_BONUS_KEY, "daily.present.day"},   {Constant::RANKING::USER_ID_KEY, "rankingUserId"},
        {Constant::RANKING::AGREE_KEY, "rankingAgreement"},
    };
    for (const auto& [code, expected] : spelled) EXPECT_STREQ(expected, code);
}

TEST(StoreKeyGoldenTest, BackupDocumentHoldsExactlyTheBackedUpKeys) {
    // The document's members are store keys under the prefixes (their list is pinned in
    // MyUserDefaultTest); the restore keeps exactly those.
    // A pattern stands for its keys (its text begins as they do); the high-score pattern's keys
    // begin with a list's name, and its own text with no prefix.
    picojson::object document;
    for (const GoldenKey& key : kGoldenKeys) document[key.text] = picojson::value(1.0);
    const picojson::object kept = BackupRestore::backupMembersOnly(document);
    for (const GoldenKey& key : kGoldenKeys) EXPECT_EQ(key.backedUp, kept.count(key.text) == 1) << key.text;
}

// ---- formats written by the account ------------------------------------------------------------

// The account against the scripted game server, with the development settings' salts.
class StoreFormatGoldenTest : public protocol_test::ProtocolFixture {
protected:
    void SetUp() override {
        ProtocolFixture::SetUp();
        useDevelopmentSettings();
    }

    // config/settings.json as it ships, with both servers at this test's loopback origin.
    void useDevelopmentSettings() {
        std::ifstream in(VP_CONFIG_DIR "/settings.json");
        std::stringstream text;
        text << in.rdbuf();
        picojson::value document;
        ASSERT_TRUE(picojson::parse(document, text.str()).empty());
        ASSERT_TRUE(document.is<picojson::object>());
        picojson::object& server = document.get<picojson::object>()["server"].get<picojson::object>();
        server["wapiBaseUrl"] = picojson::value(origin());
        server["rankingBaseUrl"] = picojson::value(origin());
        Settings settings;
        ASSERT_TRUE(settings.parse(document.serialize()));
        ASSERT_EQ("dEv0Coin1", settings.coinSalt());
        Settings::set(settings);
    }

    UtcZone utc;
};

TEST_F(StoreFormatGoldenTest, ARegistrationAndTheParameterDocumentStoreEveryValueInItsFormat) {
    GameUser* user = relaunch();  // no balance yet, no ad tag: the day of the daily bonus is cleared
    ContentsManager::getInstance()->checkFileContents();  // the empty store's downloads
    script(protocol_test::REGIST, protocol_test::answer(R"("userId":"12345678")"));
    script(protocol_test::TIME, protocol_test::answer());
    script(protocol_test::THUMBNAIL_PLIST, "<plist/>");
    script(protocol_test::THUMBNAIL_PNG, protocol_test::tinyPng());
    script(protocol_test::PARAMS, protocol_test::answer(R"(
        "coin":{"initialCoin":123456,"recoverySec":600,"recoveryMaxCoin":5000,"recoveryCoin":50,"rankingMinCoin":300,
                "rankingRegistSec":120,"recoveryMovieCoin":2000,"promptMovieCoin":700,"promptMovieSec":30.5,
                "congratsCoin":9000,"congratsCoinCollect":8000},
        "progressiveJackpot":{"percentage":1.5,"updateSec":30,"uploadMinCoin":10},
        "rank":{"initial":2,"max":50,"upBetCoin":1000,"up":1,"shareUp":3,"lockGame":[6,7],
                "unlockGame":[{"rank":3,"game":6},{"rank":5,"game":7}],
                "recoveryMaxCoinPlus":[{"rank":10,"addMaxCoin":1000}]},
        "download":{"card":[{"unlock":2,"url":"c1"}],"cardBack":[{"unlock":4,"url":"b1"}],
                    "background":[{"unlock":1,"url":"g1","trim":"center"}],
                    "thumbnail":{"date":"20261231","url":")" +
                                                        origin() + R"(/design/thumb"}},
        "ad":{"interstitial":{"percentage":40},"banner":{"use":"YES"}},
        "notification":{"unuseMessages":[{"hour":24,"ja":"J1","en":"E1"}]},
        "campaign":{"campaign":"no","campaign_key":"cp7","top_logo":"logo.png","top_bg":"bg.png",
                    "top_btn_cp":"btn.png"},
        "roulette":{"addCoin":[500,600,700]},
        "rakuten":{"get_chip":300000},
        "pay":{"productId":["velmora.pay.500","velmora.pay.1200"],"androidCountry":"JP,US"})"));
    bool registered = false;
    user->regUser("Ann", "", [&](bool ok) { registered = ok; });
    // The registration, the own items, the parameters, the thumbnail sheet and its picture.
    ASSERT_TRUE(deliverAnswers(5));
    ASSERT_TRUE(registered);
    // A deal's contribution to table 1's pot, kept on going to the background.
    user->updateProgressiveJackpot(Games::JACKS_OR_BETTER, 500, 1, nullptr);
    user->saveOnToBackground();

    // The tags: MD5 digests computed apart from the game, with the development salts.
    expectWritten({
        {"userId", "", "12345678"},
        {"digit", "", "785253378ac9ddd8d1313c04a9e0771d"},                // md5("12345678" + user-id salt)
        {"Coin", "", "123456"},                                           // the first grant
        {"Coin.digit", "", "6df112b7e941caffe79bd04f788d05e6dEv0Coin1"},  // md5("123456_") + balance salt
        {"ad.interstitial", "", "40.0"},
        {"ad.banner", "", "1"},
        {"ad.digit", "", "6362895a3d8b24fd358d30a0f4d48318"},  // md5("1_40_" + ad salt)
        {"daily.present.day", "", ""},
        {"CoinRecoveryStartTime", "", "1798711200.0"},  // the server's 2026-12-31 10:00:00 (UTC)
        {"CoinRecoverySec", "", "600"},
        {"recoveryMaxCoin", "", "5000"},
        {"recoveryCoin", "", "50"},
        {"rankingMinCoin", "", "300"},
        {"rankingRegistSec", "", "120.0"},
        {"recoveryMovieCoin", "", "2000"},
        {"promptMovieCoin", "", "700"},
        {"promptMovieSec", "", "30.5"},
        {"congratsCoin", "", "9000"},
        {"congratsCoinCollect", "", "8000"},
        {"jackpot.percentage", "", "1.5"},
        {"jackpot.updateSec", "", "30.0"},
        {"jackpot.uploadMinCoin", "", "10"},
        {"jackpot.%d.save", "jackpot.1.save", "7.5"},
        {"rank.rank", "", "2"},
        {"rank.initial", "", "2"},
        {"rank.max", "", "50"},
        {"rank.upBetCoin", "", "1000"},
        {"rank.up", "", "1"},
        {"rank.shareUp", "", "3"},
        {"rank.lockGames", "", "6,7"},
        {"rank.unlockGames", "", "3_6,5_7"},
        {"rank.recoveryMaxCoinPlusList", "", "10_1000"},
        // Design lists: entry by entry, ended by an unlock rank of -1.
        {"card.unlock.%d", "card.unlock.0", "2"},
        {"card.url.%d", "card.url.0", "c1"},
        {"card.unlock.%d", "card.unlock.1", "-1"},
        {"cardBack.unlock.%d", "cardBack.unlock.0", "4"},
        {"cardBack.url.%d", "cardBack.url.0", "b1"},
        {"cardBack.unlock.%d", "cardBack.unlock.1", "-1"},
        {"background.unlock.%d", "background.unlock.0", "1"},
        {"background.url.%d", "background.url.0", "g1"},
        {"background.bottomLeft.%d", "background.bottomLeft.0", "0"},
        {"background.unlock.%d", "background.unlock.1", "-1"},
        {"thumbnail.url", "", origin() + "/design/thumb"},
        {"designThumbnailDate", "", "20261231"},
        {"downloaded.%s.%d", "downloaded.thumbnail.0", "0"},
        // Reminders: entry by entry, ended by an hour of -1.
        {"unuseMessage.hour.%d", "unuseMessage.hour.0", "24.0"},
        {"unuseMessage.ja.%d", "unuseMessage.ja.0", "J1"},
        {"unuseMessage.en.%d", "unuseMessage.en.0", "E1"},
        {"unuseMessage.hour.%d", "unuseMessage.hour.1", "-1.0"},
        {"campaign.campaign", "", "0"},
        {"campaign.downloaded", "", "0"},
        {"campaign.campaignKey", "", "cp7"},
        {"campaign.topLogo", "", "logo.png"},
        {"campaign.topBg", "", "bg.png"},
        {"campaign.topBtnCp", "", "btn.png"},
        {"roulete.coins", "", "500,600,700,1000,1000,1000,1000,1000,1000,1000,1000"},
        {"rakuten.getChip", "", "300000"},
        // Products: the Base64 of the id, coin text and price text, each followed by ","; an
        // empty entry ends the list.
        {"pay.p.%d", "pay.p.1", "dmVsbW9yYS5wYXkuNTAw,,,"},
        {"pay.p.%d", "pay.p.2", "dmVsbW9yYS5wYXkuMTIwMA==,,,"},
        {"pay.p.%d", "pay.p.3", ""},
        {"paySandbox", "", "0"},
        {"androidCountry", "", "JP,US"},
        {"message.key.initialMessage", "", "1"},
    });
}

TEST_F(StoreFormatGoldenTest, TheBalanceIsItsDecimalTextAndItsTagUpToTheSixteenDigitCap) {
    GameUser* user = relaunch();
    const struct {
        int64_t delta;
        const char* coin;
        const char* tag;  // md5("<balance>_") + the development balance salt
    } cases[] = {
        {1, "0", "b99fbc5cab78bc65714707a0fabc6d26dEv0Coin1"},  // from "no balance yet" (-1)
        {INT64_MAX, "9999999999999999", "9a9f0e15c8bde0f5186ceb5aea18bc64dEv0Coin1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coin);
        user->addCoin(nullptr, c.delta);
        expectWritten({{"Coin", "", c.coin}, {"Coin.digit", "", c.tag}});
    }
}

TEST_F(StoreFormatGoldenTest, OptionsAndHighScoreListsStoreTheirOwnTypes) {
    GameOptions::restart();
    GameOptions* options = GameOptions::getInstance();
    options->soundEnabled = false;
    options->notificationEnabled = true;
    options->ghost = true;
    options->cardNo = 2;
    options->cardBackNo = 1;
    options->backgroundNo = 3;
    options->ranking = false;
    options->advisor = true;
    options->save();
    // A list of three places that ends with a 0 while it is shorter.
    MyHelpers::addHighScore("double", 500);
    MyHelpers::addHighScore("double", 800);
    expectWritten({
        {"options.soundEnabled", "", "0"},
        {"options.notificationEnabled", "", "1"},
        {"options.ghost", "", "1"},
        {"options.cardNo", "", "2"},
        {"options.cardBackNo", "", "1"},
        {"options.backgroundNo", "", "3"},
        {"options.ranking", "", "0"},
        {"options.advisor", "", "1"},
        {"%s.%d", "double.1", "800"},
        {"%s.%d", "double.2", "500"},
        {"%s.%d", "double.3", "0"},
    });
    GameOptions::restart();
}

TEST_F(StoreFormatGoldenTest, ARestoredBackupStoresItsMembersByTheirJsonKindsAndMarksTheTakeover) {
    GameUser::sToday = "2026-12-31";
    GameUser::sTime = "10:00:00";
    relaunch();
    BackupRestore* backup = BackupRestore::getInstance();
    backup->resetState();
    ASSERT_TRUE(backup->setRestoreDocument(R"({"userId":"87654321","digit":"3ebbf1c48f50c74c2f92fa1b01e16020",
        "Coin":"777","Coin.digit":"forged","rank.rank":7,"rank.coin":1234,"rank.unlockGames":"3_6,5_7",
        "options.soundEnabled":false,"options.cardNo":2,"jackpot.1.save":7.5,"CoinRecoveryStartTime":1798711200,
        "myr.totalBet":"5000000000","myr.best.1":"7,effect_text_flush_s","play.gotCent":"0",
        "ad.digit":"forged","recoveryMaxCoin":99999})"));
    backup->applyRestoreJson();
    // Strings stay strings (64-bit values are texts), booleans booleans, and every number
    // becomes a 32-bit int; members under no backup prefix are dropped; the balance restarts at
    // 0 with its tag, and the day of the daily bonus is today.
    const std::pair<const char*, const char*> restored[] = {
        {"userId", "s:87654321"},
        {"digit", "s:3ebbf1c48f50c74c2f92fa1b01e16020"},  // md5("87654321" + user-id salt)
        {"Coin", "s:0"},
        {"Coin.digit", "s:b99fbc5cab78bc65714707a0fabc6d26dEv0Coin1"},
        {"rank.rank", "i:7"},
        {"rank.coin", "i:1234"},
        {"rank.unlockGames", "s:3_6,5_7"},
        {"options.soundEnabled", "b:0"},
        {"options.cardNo", "i:2"},
        {"jackpot.1.save", "i:7"},
        {"CoinRecoveryStartTime", "i:1798711200"},
        {"myr.totalBet", "s:5000000000"},
        {"myr.best.1", "s:7,effect_text_flush_s"},
        {"play.gotCent", "s:0"},
        {"daily.present.day", "s:2026-12-31"},
        {"ad.digit", "absent"},
        {"recoveryMaxCoin", "absent"},
    };
    for (const auto& [key, entry] : restored) EXPECT_EQ(entry, storedEntry(key)) << key;
    EXPECT_EQ("87654321", GameUser::getInstance()->getUserId());

    // The takeover's moment, as this device stamps it and the server keeps it.
    engine::Clock::setNow(1798711205.0);
    script(protocol_test::STORE, protocol_test::answer());
    backup->postRestoreOK();
    ASSERT_TRUE(deliverAnswers(1));
    // Another device took the data over since: this one is locked for good.
    script(protocol_test::LOAD,
           protocol_test::answer(R"("list":[{"gameUserDatas":{"gameData":"2027/01/02 03:04:05"}}])"));
    clearRequests();
    backup->checkRestored(true, nullptr);
    ASSERT_TRUE(deliverAnswers(1));
    expectWritten({{"play.restored", "", "2026/12/31 10:00:05"}, {"play.NG.restored", "", "1"}});
    // The lock popup is queued over the running scene, where no cancel reaches it.
    for (auto& entry : MyHelpers::sPopups) entry.second->release();
    MyHelpers::sPopups.clear();
    backup->resetState();
}

// ---- formats written by a table ----------------------------------------------------------------

class StoreFormatTableGoldenTest : public play_test::PlaySceneFixture {
protected:
    void deal() { press("dealButton", 1.0); }
    void draw() { press("drawButton", 2.0); }
    void holdAll() {
        for (int slot = 0; slot < Poker::kSlots; ++slot)
            if (!logic().getPoker()->isHeld(slot)) logic().changeHold(slot);
        advance(0.4);
    }
    void takeWin() {
        MyHelpers::cancelPopupLayer();
        if (logic().isDoubleOffer()) logic().onDoubleNo(false, -1);
        advance(1.0);
    }
};

TEST_F(StoreFormatTableGoldenTest, ARoundKeepsItsSavedRoundAndItsRecordsAsDecimalText) {
    MyUserDefault* store = MyUserDefault::getInstance();
    engine::RandomHelper::seed(3);
    ASSERT_NE(open(Games::JACKS_OR_BETTER, 1000000), nullptr);
    expectWritten({{"game.playCount.%d", "game.playCount.1", "1"}});

    // Dealt, not drawn: the stake is kept on going to the background, and dropped on return.
    table->updateBet(2, "");
    deal();
    table->applicationDidEnterBackground();
    expectWritten({{"play.betCent", "", "200"}, {"play.gotCent", "", "0"}});
    table->applicationWillEnterForeground();
    expectWritten({{"play.betCent", "", "0"}, {"play.gotCent", "", "0"}});
    draw();
    takeWin();

    // Records beyond the 32-bit range before a flush at two coins (12 coins: 1200 cents).
    store->setLongLongForKey(StoreKeys::MYR_COUNT_PLAY, 4294967296LL);
    store->setLongLongForKey(StoreKeys::MYR_TOTAL_BET, 5000000000LL);
    store->setLongLongForKey(StoreKeys::MYR_TOTAL_WON, 6000000000LL);
    store->setLongLongForKey(StoreKeys::MYR_BIGGEST_WIN, 0);
    store->setStringForKey(StoreKeys::MYR_BEST(Games::JACKS_OR_BETTER), "");
    logic().setDebugHand(HAND_FLUSH);
    deal();
    holdAll();
    draw();
    ASSERT_EQ(1200, logic().getWon());
    // The win waits on the double-up offer: it is kept on going to the background.
    table->applicationDidEnterBackground();
    expectWritten({{"play.gotCent", "", "1200"}, {"play.betCent", "", "0"}});
    table->applicationWillEnterForeground();
    takeWin();
    expectWritten({
        {"myr.countPlay", "", "4294967297"},
        {"myr.totalBet", "", "5000000200"},
        {"myr.totalWon", "", "6000001200"},
        {"myr.biggestWin", "", "1200"},
        {"myr.best.%d", "myr.best.1", "7,effect_text_flush_s"},  // hand id, announcement picture + "_s"
    });
}

}  // namespace
