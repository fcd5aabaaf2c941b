// GameUser: the player account. One process-wide object holding the chip balance (in cents, with
// its integrity tag in the store), the rank and what it unlocks, the values the server's app
// parameters set, and the state of every exchange with the game server.
//
// Built on first use from the store; nothing is written on destruction. Frame thread only; every
// callback runs synchronously inside the call unless the operation says otherwise.
#pragma once

#include "util/StoreKeys.h"

#include <picojson.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Json;
class Node;
class Scene;
}  // namespace engine

class GameUser {
public:
    // Largest balance (cents); any excess is dropped.
    static constexpr int64_t MAX_COIN = 9999999999999999LL;
    // What the developer entry of the play screen's menu sets the balance to.
    static constexpr int64_t RESET_COIN = 10000;

    using BoolCallback = std::function<void(bool ok)>;
    using JackpotCallback = std::function<void(bool ok, int value)>;

    // The record of the server's own-items slot (no item data is exchanged).
    struct GameItem {
        int values[4] = {0, 0, 0, 0};
    };

    // The shared pot of one jackpot table; created with zero values on first use.
    struct PJackpotItem {
        double lastFetch = 0;  // local clock seconds of the last value received
        float pending = 0;     // contributions not yet uploaded (cents)
        int64_t value = 0;     // the pot value last received (cents)
        bool uploading = false;
        bool fetching = false;
    };

    // A return reminder: hours after leaving the game, and its texts.
    struct NotificationItem {
        float hour = 0;
        std::string ja;
        std::string en;
    };

    // A downloadable background and how it is anchored.
    struct DownloadBackgroundItem {
        // The "trim" value that anchors a background at its bottom-left corner.
        static constexpr const char* BOTTOM_LEFT = "bottom_left";
        int unlock = 0;
        std::string url;
        bool bottomLeft = true;
    };

    // A campaign the app parameters announce.
    struct Campaign {
        bool campaign = false;  // running
        std::string campaignKey;
        std::string topLogo;  // picture names
        std::string topBg;
        std::string topBtnCp;
        bool downloaded = false;  // its pictures are on disk
    };

    // A coin-shop product: the store's id, and the chip and price texts the store fills in.
    class MyPayProduct {
    public:
        MyPayProduct() = default;
        explicit MyPayProduct(const std::string& productId) : productId(productId) {}
        virtual ~MyPayProduct() = default;
        // Stored form: the Base64 of the three texts, each followed by ",".
        std::string toString() const;
        // Reads the stored form; anything but exactly three pieces leaves all three texts empty.
        static MyPayProduct fromString(const std::string& text);
        std::string productId;
        std::string coinText;
        std::string priceText;
    };

    // Server date ("YYYY-MM-DD") and time ("hh:mm:ss") of the last server answer; empty before.
    static std::string sToday;
    static std::string sTime;
    // Local clock seconds of the last restore check (cloud backup).
    static double sPrevRestoreCheckSec;
    // The store key of the server date on which the daily bonus was last offered.
    static constexpr const char* DAILY_BONUS_KEY = StoreKeys::DAILY_PRESENT_DAY;

    // The account, built from the store on first use.
    static GameUser* getInstance();
    // Destroys the account and builds a new one from the store (after a restore).
    static void restart();

    virtual ~GameUser();

    // ---- balance ----------------------------------------------------------------------------
    // Changes the balance by delta cents. A change that would make a non-negative balance
    // negative is refused: done(false), nothing changes. Otherwise the balance moves (capped at
    // MAX_COIN), a bet (negative delta) counts toward the rank, the balance is stored with its
    // tag, and done(true). done may be empty; it is called once, before addCoin returns.
    void addCoin(BoolCallback done, int64_t delta);
    // Sets the balance to RESET_COIN and stores it with its tag.
    void resetCoin();
    int64_t getCoin() const { return _coin; }
    // The integrity tag of the current balance.
    std::string createCoinMD5() const;
    // The tag of any balance (salt from the settings).
    static std::string createCoinMD5(int64_t coin);

    // The video-ad reward: adds it, refreshes the balance on screen and shows the chip popup.
    void addCoinForMovie();

    // Called after changes that happen away from the lobby's and play screen's own flows.
    void setCoinDisplayCallback(std::function<void()> callback) { _coinDisplayCallback = std::move(callback); }
    void updateCoinDisplay();

    // ---- rank -------------------------------------------------------------------------------
    // Counts a bet (cents) toward the rank. Below the maximum rank the bet adds to the progress;
    // once the progress reaches a step, the rank rises by (progress / step) steps but only one
    // step's worth leaves the progress, so a larger surplus raises the rank again on the next bet.
    // Without a step size (no app parameters yet) nothing rises.
    void applyRank(int64_t bet);
    // Finishes a rank change from oldRank: stores, announces on node (null: only tells the
    // screen), unlocks tables.
    void afterRankUp(int oldRank, engine::Node* node);
    // The one-time rank bonus for sharing the game, announced on node 0.3 s later.
    void rankUpAfterShare(engine::Node* node);
    // Whether table gameId is locked at rank (-1: the current rank).
    bool isLockedGame(int gameId, int rank = -1) const;
    // Grants the downloadable designs whose unlock rank equals rank, announced on node.
    void unlockCheck(engine::Node* node, int rank);

    int getRank() const { return _rank; }
    int getRankCoin() const { return _rankCoin; }
    int getMaxRank() const { return _maxRank; }
    int getInitialRank() const { return _initialRank; }
    int getUpBetCoin() const { return _upBetCoin; }
    int getRankUp() const { return _rankUp; }
    int getShareUp() const { return _shareUp; }
    int getRecoveryMaxCoinPlus() const { return _recoveryMaxCoinPlus; }
    const std::vector<int>& getLockGames() const { return _lockGames; }
    const std::vector<std::pair<int, int>>& getUnlockGames() const { return _unlockGames; }
    const std::vector<std::pair<int, int>>& getRecoveryMaxCoinPlusList() const { return _recoveryMaxCoinPlusList; }
    int getUnlockedCardCount() const { return _unlockedCardCount; }
    int getUnlockedCardBackCount() const { return _unlockedCardBackCount; }
    int getUnlockedBackgroundCount() const { return _unlockedBackgroundCount; }

    // ---- server clock, coin recovery, daily bonus, notifications ---------------------------
    // Takes the server's date and time: from answer's "date" and "time" members when answer is
    // given (a missing member gives ""), else from date and time when date is not empty. In every
    // case the clock reference becomes the local clock now.
    void updateServerTime(const engine::Json* answer, const std::string& date, const std::string& time);
    // Asks the server for its time (data slot "2"): done(true) for "ret" 0 (after a recovery
    // check) or 2, done(false) for anything else. Nothing is sent, and done never called,
    // without a user id.
    void updateServerTime(BoolCallback done);

    int getRecoveryMaxCoin() const { return _recoveryMaxCoin; }
    // Recovery ceiling plus the rank's ceiling bonus.
    int64_t getEffectiveRecoveryMaxCoin() const { return int64_t(_recoveryMaxCoin) + _recoveryMaxCoinPlus; }
    int getRecoveryCoin() const { return _recoveryCoin; }
    int getCoinRecoverySec() const { return _coinRecoverySec; }
    int getCoinRecoveryStartTime() const { return _coinRecoveryStartTime; }
    // Starts a recovery period at the last server time (without the local advance), resets the
    // clock reference and stores the start.
    void startCoinRecovery();
    // Current server time in whole seconds: the last server time, advanced by the local clock
    // only while the app has stayed in the foreground since that answer; otherwise it stands
    // still until the next server answer.
    int getNow() const;
    // Seconds until the next recovery step; 0 at or above the effective ceiling.
    int getRecoveryCoinSec() const;
    // Credits the recovery steps that are due, up to the effective ceiling. A recovery interval
    // or step of 0 or less (a broken parameter document) means nothing is ever due.
    void checkCoinRecovery();
    // The application entry stamps the local clock of each launch and return to the foreground.
    void setAppActiveTime(double localSeconds) { _appActiveTime = localSeconds; }
    double getAppActiveTime() const { return _appActiveTime; }
    // Reschedules the full-chips notification (id 1), after cancelling ids 1 to 10.
    void scheduleCoinNotification();
    // Schedules the return reminders (ids from 1), after cancelling ids 1 to 10.
    void scheduleUnuseNotification();

    // The daily check: with a user id, at most every four hours (local clock), fetches the own
    // items and the app parameters and offers the daily bonus roulette once per server date.
    // refresh also asks for the server time first (return to the foreground).
    void tryDailyPresentItem(engine::Node* node, bool refresh);
    // Ends every daily check that offers no bonus: the first call in the process starts the
    // reward programme.
    void tryDailyPresentItemAfter();
    // Whether the reward programme has been started in this process.
    bool isRakutenStarted() const { return _rakutenStarted; }
    // The roulette closing starts the reward programme itself.
    void setRakutenStarted() { _rakutenStarted = true; }
    double getLastDailyCheck() const { return _lastDailyCheck; }
    // Foreground hook: forgets the last restore check; a parked restore check is answered false
    // 10 s later.
    void applicationWillEnterForeground();
    // The callback a restore check parks while it waits for the platform (cloud backup).
    void setPendingRestoreCheck(BoolCallback callback) { _pendingRestoreCheck = std::move(callback); }
    bool hasPendingRestoreCheck() const { return bool(_pendingRestoreCheck); }

    // ---- server protocol: user, balance, server time ---------------------------------------
    // Every request is a form POST to the game server's origin + path, answered as JSON. The
    // requests that need a user id do nothing, and never answer, while there is none.
    using CoinCallback = std::function<void(bool ok, int64_t coin)>;
    using OwnItemsCallback = std::function<void(bool ok, const std::map<int, GameItem>& items)>;

    const std::string& getUserId() const { return _userId; }
    // Reads the stored user id and checks its tag; a mismatch leaves it empty (unregistered).
    void loadUserId();
    // The tag of a user id (salt from the settings).
    static std::string createUserIdMD5(const std::string& userId);
    // Registers the player (country only sent when not empty). On success the new id is stored
    // with its tag, mirrored to the platform, the own items fetched, done(true) called, and then
    // the app parameters loaded: the lobby on success, the error popup on failure.
    void regUser(const std::string& nickname, const std::string& contry, BoolCallback done);
    // Mirrors the registration into the platform's preferences.
    void afterRegUser();
    // The server-time request under its other name (the same request and answer).
    void updateCoin(BoolCallback done);
    // Stores the balance at the server (data slot "3").
    void uploadCoin(BoolCallback done);
    // The balance stored at the server for userId: (true, balance) or (false, 0).
    void downloadCoin(const std::string& userId, CoinCallback done);
    // Collects a chip gift waiting at the server (data slot "5"), with alerts only.
    void addCoinFromServer();
    // Registered: asks the server time, then done(true, {}) whatever it answered. Not
    // registered: done(false, {}) at once.
    void getOwnItems(OwnItemsCallback done);

    // ---- progressive jackpot ----------------------------------------------------------------
    using JackpotValueCallback = std::function<void(bool ok, int64_t value)>;
    // Adds a deal's contribution (totalBet cents x the jackpot percentage / 100; lines unused) to
    // table gameId's pending amount and answers done(true, the pot value known) at once;
    // done(true, 0) for a table without a jackpot. When pending / 9 reaches the upload threshold
    // and no upload is in flight, the whole cents of pending go to the server; its answer calls
    // done again: (true, the new pot) on success, (true, 0) on failure (pending kept).
    void updateProgressiveJackpot(int gameId, int64_t totalBet, int lines, JackpotCallback done);
    // The pot of gameId: from the cache within the freshness period or while a fetch is in
    // flight, else fetched ((false, cached value) on failure). (true, 0) for a table without a
    // jackpot. A fetch (or a table without a jackpot) also uploads the balance.
    void getProgressiveJackpot(int gameId, JackpotValueCallback done);
    // Claims the pot of gameId: (true, won) or (false, 0); (true, 0) for a table without one.
    void useProgressiveJackpot(int gameId, JackpotValueCallback done);
    // The item of gameId (created on first use).
    PJackpotItem& getJackpotItem(int gameId) { return _jackpots[gameId]; }
    const std::map<int, PJackpotItem>& getJackpots() const { return _jackpots; }
    // Stores every pending contribution (going to the background).
    void saveOnToBackground();
    // Tables 1, 2, 4, 5, 7 and 8 carry a progressive jackpot.
    static bool hasProgressiveJackpot(int gameId);
    float getJackpotPercentage() const { return _jackpotPercentage; }
    float getJackpotUpdateSec() const { return _jackpotUpdateSec; }
    int getJackpotUploadMinCoin() const { return _jackpotUploadMinCoin; }

    // ---- app parameters ---------------------------------------------------------------------
    // Fetches the parameter document and applies every section to the account and the store
    // (the game runs offline on the last document received). done(false) when the fetch fails;
    // otherwise done gets the first grant's result, or a message's; it is not called while the
    // update prompt holds the player. Called at most once.
    void loadAppParams(BoolCallback done);
    // One section each; a null section does nothing.
    void loadRank(const engine::Json* section);
    void loadDownloads(const engine::Json* section);
    void loadAd(const engine::Json* section);
    void loadNotification(const engine::Json* section);
    void loadCampaign(const engine::Json* section);
    void loadRoulette(const engine::Json* section);
    void loadRakuten(const engine::Json* section);
    void loadPayProduct(const engine::Json* section);
    // Shows the update prompt when the running version sorts (as text) before the minimum one;
    // answers whether it did.
    bool checkVersionAndMessage(const engine::Json* version, const std::vector<std::string>& headers);
    // Shows a named server message unless its revision has been shown; done(true) afterwards.
    void loadMessage(const engine::Json* message, const std::vector<std::string>& headers, BoolCallback done);
    // Fetches the design thumbnail sheet; date (when not empty) is recorded on success.
    void downloadThumbnail(const std::string& date);
    // The pending campaign's pictures are all on disk: it becomes the current one.
    void campaignDownloadSuccess();
    // Stores the current campaign.
    void saveCampaign();
    const Campaign& getPendingCampaign() const { return _pendingCampaign; }
    const std::vector<std::pair<std::string, std::string>>& getCampaignDownloads() const { return _campaignDownloads; }

    // ---- coin shop ----------------------------------------------------------------------------
    // Coin products are Constant::PAY_PRODUCT_COIN_PREFIX followed by their number of chips.
    using PaymentCallback = std::function<void(bool ok, bool credited)>;
    // Whether country is not empty and occurs in the shop countries text.
    bool isPaymentCountry(const std::string& country) const;
    // Credits a coin product (chips x 100); any other id, or a count of 0 or less, credits nothing.
    void addPaymentFunction(const std::string& productId);
    // Reports a completed purchase with its receipt; once any answer has arrived the product is
    // credited, done(true, true) called and the balance display refreshed.
    void successPayment(const std::string& productId, const std::string& receipt, PaymentCallback done);
    // Reports a failed purchase; the answer is ignored.
    void failedPayment(const std::string& productId, const std::string& receipt);
    // The shop's test button: does nothing.
    void payTest() {}
    // Cents credited by the last coin purchase (0 before any).
    int64_t getLastPurchaseCoin() const { return _lastPurchaseCoin; }

    // ---- world ranking and profile ------------------------------------------------------------
    // The tree is released as soon as the callback returns.
    using RankingCallback = std::function<void(bool ok, engine::Json* tree)>;
    using ProfileCallback = std::function<void(bool ok, const std::map<std::string, picojson::value>& user)>;
    // Registers score on board (a whole score is sent without decimals); key, value and value2
    // are sent only when above 0 (key also selects the keyed board page). When the run posts no
    // rankings (Settings::postsRankings()), nothing is sent and done answers false on a later frame.
    void registRanking(int board, double score, RankingCallback done, int key = -1, int value = -1, int value2 = -1);
    // The "score" field of a registration: "%f" with a fraction (or not finite), else the whole
    // number without decimals (1234.0 -> "1234", 1234.5 -> "1234.500000").
    static std::string rankingScoreText(double score);
    // The ranking profile ("user/User") of userId: (true, its members) or (false, {}).
    void getUserProfile(const std::string& userId, ProfileCallback done);

    // ---- values of the app parameters -------------------------------------------------------
    float getRankingRegistSec() const { return _rankingRegistSec; }
    int getRankingMinCoin() const { return _rankingMinCoin; }
    int getRecoveryMovieCoin() const { return _recoveryMovieCoin; }
    int getPromptMovieCoin() const { return _promptMovieCoin; }
    float getPromptMovieSec() const { return _promptMovieSec; }
    int getCongratsCoin() const { return _congratsCoin; }
    int getCongratsCoinCollect() const { return _congratsCoinCollect; }
    float getAdInterstitial() const { return _adInterstitial; }
    bool isAdBanner() const { return _adBanner; }
    // The tag of the ad policy in force (salt from the settings).
    std::string createAdMD5() const;
    const std::string& getDesignThumbnailDate() const { return _designThumbnailDate; }
    const std::string& getThumbnailUrl() const { return _thumbnailUrl; }
    bool isThumbnailDownloading() const { return _thumbnailDownloading; }
    // Design lists: (unlock rank, URL) for card faces and backs.
    const std::vector<std::pair<int, std::string>>& getDownloadCards() const { return _downloadCards; }
    const std::vector<std::pair<int, std::string>>& getDownloadCardBacks() const { return _downloadCardBacks; }
    const std::vector<DownloadBackgroundItem>& getDownloadBackgrounds() const { return _downloadBackgrounds; }
    const std::vector<NotificationItem>& getNotifications() const { return _notifications; }
    const Campaign& getCampaign() const { return _campaign; }
    const std::vector<int>& getRouletteCoins() const { return _rouletteCoins; }
    int getRakutenGetChip() const { return _rakutenGetChip; }
    const std::vector<MyPayProduct>& getPayProducts() const { return _payProducts; }
    const std::string& getAndroidCountry() const { return _androidCountry; }

    // Writable directory + "top_bg.png" (1), "top_logo.png" (2), "top_btn_cp.png" (3); "" else.
    static std::string getTopCampaignFile(int kind);
    // The campaign's picture downloads as (URL, local path), logo, background, button.
    static std::vector<std::pair<std::string, std::string>> createCampaignDownloadList(const Campaign& campaign);
    // Downloads the next queued campaign picture (with the picture server's Basic credentials);
    // the last one done makes the pending campaign current, a failure drops the queue.
    void campaignNextDownload();
    // Stores the product list as "pay.p.1", "pay.p.2", ... and an empty terminator.
    void saveProductList();

    GameUser(const GameUser&) = delete;
    GameUser& operator=(const GameUser&) = delete;

protected:
    GameUser();

private:
    void storeCoin();
    void loadFromStore();
    // A design granted by unlockCheck: a top toast with its thumbnail when the sheet is on disk.
    void announceDesign(engine::Node* node, const std::string& frame, const std::string& message);
    // After a successful video reward: the balance on screen and the chip popup.
    void showMovieReward(int reward);

    // Server requests. Form fields in their order; the answer as a JSON tree (released when the
    // callback returns) or as a picojson value.
    using Form = std::vector<std::pair<std::string, std::string>>;
    using TreeAnswer = std::function<void(int status, engine::Json* tree)>;
    // The game server's origin + path.
    static std::string wapiUrl(const char* path);
    static void postTree(const char* path, const Form& form, TreeAnswer answer);
    // "appli_id", "game_key", "access_key", "user_id": the form of the data-slot requests.
    Form slotForm(const char* gameKey, const std::string& userId) const;
    // The end of a registration: the parameter load's outcome.
    void afterRegistrationParams(bool ok);
    // The daily check once the parameters have been handled.
    void afterDailyParams(bool ok);
    // The answer of the parameter document (a tree from a 200 answer).
    void applyAppParams(const engine::Json* document, BoolCallback done);
    void loadCoinValues(const engine::Json* coin);
    void loadJackpotValues(const engine::Json* jackpot);

    static GameUser* sInstance;

    // -- user (server protocol)
    std::string _userId;

    // -- balance and rank
    int64_t _coin = -1;
    int _rank = 0;
    int _rankCoin = 0;
    int _initialRank = 0;
    int _maxRank = 100;
    int _upBetCoin = 0;
    int _rankUp = 0;
    int _shareUp = 0;
    int _recoveryMaxCoinPlus = 0;
    std::vector<int> _lockGames;
    std::vector<std::pair<int, int>> _unlockGames;              // (rank, game id)
    std::vector<std::pair<int, int>> _recoveryMaxCoinPlusList;  // (rank, ceiling bonus)
    int _unlockedCardCount = 0;
    int _unlockedCardBackCount = 0;
    int _unlockedBackgroundCount = 0;
    std::function<void()> _coinDisplayCallback;

    // -- server clock and recovery
    double _clockReference = 0;
    double _appActiveTime = 0;
    int _coinRecoverySec = 900;
    int _coinRecoveryStartTime = 0;
    int _recoveryMaxCoin = 4000;
    int _recoveryCoin = 25;
    double _lastDailyCheck = 0;
    std::vector<NotificationItem> _notifications;
    bool _rakutenStarted = false;

    // -- progressive jackpot
    std::map<int, PJackpotItem> _jackpots;
    float _jackpotPercentage = 0;
    float _jackpotUpdateSec = 60;
    int _jackpotUploadMinCoin = 0;

    // -- app parameters
    float _rankingRegistSec = 0;
    int _rankingMinCoin = 0;
    int _recoveryMovieCoin = 0;
    int _promptMovieCoin = 0;
    float _promptMovieSec = 0;
    int _congratsCoin = 0;
    int _congratsCoinCollect = 0;
    float _adInterstitial = 0;
    bool _adBanner = true;
    std::string _designThumbnailDate;
    std::string _thumbnailUrl;
    bool _thumbnailDownloading = false;
    std::vector<std::pair<int, std::string>> _downloadCards;
    std::vector<std::pair<int, std::string>> _downloadCardBacks;
    std::vector<DownloadBackgroundItem> _downloadBackgrounds;
    Campaign _campaign;                                                   // the current one
    Campaign _pendingCampaign;                                            // the one being downloaded
    std::vector<std::pair<std::string, std::string>> _campaignDownloads;  // (URL, local path)
    std::vector<int> _rouletteCoins;
    int _rakutenGetChip = 200000;

    // -- coin shop
    std::vector<MyPayProduct> _payProducts;
    std::string _androidCountry;
    int64_t _lastPurchaseCoin = 0;
    // The purchase report (result "1" or "0").
    void postPayment(const std::string& productId, const std::string& receipt, const char* result,
                     std::function<void()> answered);

    BoolCallback _pendingRestoreCheck;
};
