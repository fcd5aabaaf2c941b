/*
 * Holds the player's account in one object that is rebuilt from the key-value store: balance,
 * rank, unlocks, campaign and shop products. The balance, the ad policy and the user id are stored
 * with hash tags, and loading compares each tag with a freshly made one. Balance changes go
 * through addCoin, where a bet also feeds the rank; a rank-up then stores its results and
 * announces unlocked games. Code that writes a balance must write its tag too, or the next load
 * takes the balance as 0.
 */
#include "account/GameUser.h"

#include "account/GameOptions.h"
#include "account/Games.h"
#include "account/Presenter.h"
#include "platform/AdService.h"
#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <climits>
#include <cmath>

// These statics live outside the instance, so restart() leaves them as they are. An empty sToday
// means the day is not known yet, and addCoin then starts no recovery.
std::string GameUser::sToday;
std::string GameUser::sTime;
double GameUser::sPrevRestoreCheckSec = 0;
GameUser* GameUser::sInstance = nullptr;

namespace {

MyUserDefault* store() { return MyUserDefault::getInstance(); }

// Values beyond the int range stop at its ends instead of wrapping: 3000000000 becomes 2147483647.
int clampToInt(int64_t value) { return int(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, value))); }

// The localized text with its first "%d" replaced by n. The text comes from a strings file, so it
// is never used as a printf format.
std::string withNumber(const std::string& text, int n) {
    std::string result = text;
    const std::string::size_type at = result.find("%d");
    // A text without "%d" comes back unchanged, so a translation that lacks the number still
    // shows.
    if (at != std::string::npos) result.replace(at, 2, std::to_string(n));
    return result;
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

void tellScreenUnlocked() { Presenter::get().tablesUnlocked(); }

Presenter::Notice notice(const std::string& title, const std::string& message, const std::string& picture,
                         const std::string& icon) {
    Presenter::Notice n;
    n.title = title;
    n.message = message;
    n.picture = picture;
    n.icon = icon;
    return n;
}

// The pieces of a stored product, in order; see MyPayProduct's stored form.
std::vector<std::string> productPieces(const std::string& text) {
    // The stored form ends with a comma, which can leave an empty last piece. Dropping it makes
    // "a,b,c," and "a,b,c" both yield three pieces.
    std::vector<std::string> pieces = MyHelpers::splitString(text, ",");
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    return pieces;
}

}  // namespace

// ================================ lifetime =========================================================

GameUser* GameUser::getInstance() {
    if (!sInstance) {
        // The pointer is set before loading because loading can start requests whose callbacks
        // call getInstance(). If one answered at once, a pointer still null would start a second
        // load.
        sInstance = new GameUser();
        sInstance->loadFromStore();
    }
    return sInstance;
}

// Pointers to the old object are dead after this call. The callbacks in this file therefore fetch
// the instance when they run and do not capture this.
void GameUser::restart() {
    delete sInstance;
    sInstance = nullptr;
    getInstance();
}

GameUser::GameUser() = default;

GameUser::~GameUser() = default;

// Expects a newly built object: the lists are appended to without being cleared, so a second call
// would double them. Where a read passes the field itself as default, a missing key keeps the
// field's initial value. The step order matters, since the tag checks use values read before them.
void GameUser::loadFromStore() {
    MyUserDefault* ud = store();
    // 1. the user id
    loadUserId();

    // 2. balance, recovery and the clock reference
    _coin = ud->getLongLongForKey(StoreKeys::COIN, StoreKeys::COIN_DEFAULT);
    _recoveryMaxCoin = ud->getIntegerForKey(StoreKeys::RECOVERY_MAX_COIN, _recoveryMaxCoin);
    _recoveryCoin = ud->getIntegerForKey(StoreKeys::RECOVERY_COIN, _recoveryCoin);
    _coinRecoverySec = ud->getIntegerForKey(StoreKeys::COIN_RECOVERY_SEC, _coinRecoverySec);
    const double start = ud->getDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, _coinRecoveryStartTime);
    // Converting a double outside the 64-bit range is undefined, so the value is limited to 9e18
    // either way before the cast and then narrowed to int. Infinity and NaN become 0.
    _coinRecoveryStartTime = std::isfinite(start) ? clampToInt(int64_t(std::max(-9e18, std::min(9e18, start)))) : 0;
    _clockReference = MyHelpers::getCurrentTime();

    // 3. designs, ads, ranking, rewards, jackpot settings
    _designThumbnailDate = ud->getStringForKey(StoreKeys::DESIGN_THUMBNAIL_DATE, _designThumbnailDate);
    _unlockedCardCount = ud->getIntegerForKey(StoreKeys::UNLOCKED_CARD_COUNT, _unlockedCardCount);
    _unlockedCardBackCount = ud->getIntegerForKey(StoreKeys::UNLOCKED_CARD_BACK_COUNT, _unlockedCardBackCount);
    _unlockedBackgroundCount = ud->getIntegerForKey(StoreKeys::UNLOCKED_BACKGROUND_COUNT, _unlockedBackgroundCount);
    _thumbnailUrl = ud->getStringForKey(StoreKeys::THUMBNAIL_URL, _thumbnailUrl);
    _adInterstitial = ud->getFloatForKey(StoreKeys::AD_INTERSTITIAL, _adInterstitial);
    _adBanner = ud->getBoolForKey(StoreKeys::AD_BANNER, StoreKeys::AD_BANNER_DEFAULT);
    _rankingRegistSec = ud->getFloatForKey(StoreKeys::RANKING_REGIST_SEC, _rankingRegistSec);
    _rankingMinCoin = ud->getIntegerForKey(StoreKeys::RANKING_MIN_COIN, _rankingMinCoin);
    _recoveryMovieCoin = ud->getIntegerForKey(StoreKeys::RECOVERY_MOVIE_COIN, _recoveryMovieCoin);
    _promptMovieCoin = ud->getIntegerForKey(StoreKeys::PROMPT_MOVIE_COIN, _promptMovieCoin);
    _promptMovieSec = ud->getFloatForKey(StoreKeys::PROMPT_MOVIE_SEC, _promptMovieSec);
    _congratsCoin = ud->getIntegerForKey(StoreKeys::CONGRATS_COIN, _congratsCoin);
    _congratsCoinCollect = ud->getIntegerForKey(StoreKeys::CONGRATS_COIN_COLLECT, _congratsCoinCollect);
    _jackpotPercentage = ud->getFloatForKey(StoreKeys::JACKPOT_PERCENTAGE, _jackpotPercentage);
    _jackpotUpdateSec = ud->getFloatForKey(StoreKeys::JACKPOT_UPDATE_SEC, StoreKeys::JACKPOT_UPDATE_SEC_DEFAULT);
    _jackpotUploadMinCoin = ud->getIntegerForKey(StoreKeys::JACKPOT_UPLOAD_MIN_COIN, _jackpotUploadMinCoin);

    // 4. contributions not yet uploaded
    for (int gameId : Games::getGames()) {
        const float pending = ud->getFloatForKey(StoreKeys::JACKPOT_SAVE(gameId), StoreKeys::JACKPOT_SAVE_DEFAULT);
        // Only games with something pending get an entry; zero, negative and NaN amounts add none.
        if (pending > 0) _jackpots[gameId].pending = pending;
    }

    // 5. an ad policy whose tag does not match falls back to the default policy
    if (ud->getStringForKey(StoreKeys::AD_DIGIT) != createAdMD5()) {
        _adInterstitial = 0;
        _adBanner = true;
        _lastDailyCheck = 0;
        ud->setStringForKey(StoreKeys::DAILY_PRESENT_DAY, "");
    }

    // 6. a balance whose tag does not match is taken as 0 (the store keeps its text until the
    // next write)
    if (_coin >= 0 && ud->getStringForKey(StoreKeys::COIN_DIGIT) != createCoinMD5()) _coin = 0;
    // The cap comes after the tag check because the tag belongs to the number as stored. Capping
    // first would make a larger stored balance fail its tag and drop to 0.
    if (_coin > MAX_COIN) _coin = MAX_COIN;

    // 7.
    AdService::setBannerAdUse(_adBanner);

    // 8. design lists and reminders
    for (int n = 0;; ++n) {
        const int unlock = ud->getIntegerForKey(StoreKeys::CARD_UNLOCK(n), StoreKeys::DESIGN_UNLOCK_DEFAULT);
        if (unlock < 0) break;
        _downloadCards.emplace_back(unlock, ud->getStringForKey(StoreKeys::CARD_URL(n)));
    }
    for (int n = 0;; ++n) {
        const int unlock = ud->getIntegerForKey(StoreKeys::CARD_BACK_UNLOCK(n), StoreKeys::DESIGN_UNLOCK_DEFAULT);
        if (unlock < 0) break;
        _downloadCardBacks.emplace_back(unlock, ud->getStringForKey(StoreKeys::CARD_BACK_URL(n)));
    }
    for (int n = 0;; ++n) {
        const int unlock = ud->getIntegerForKey(StoreKeys::BACKGROUND_UNLOCK(n), StoreKeys::DESIGN_UNLOCK_DEFAULT);
        if (unlock < 0) break;
        DownloadBackgroundItem item;
        item.unlock = unlock;
        item.url = ud->getStringForKey(StoreKeys::BACKGROUND_URL(n));
        item.bottomLeft =
            ud->getBoolForKey(StoreKeys::BACKGROUND_BOTTOM_LEFT(n), StoreKeys::BACKGROUND_BOTTOM_LEFT_DEFAULT);
        _downloadBackgrounds.push_back(item);
    }
    for (int n = 0;; ++n) {
        const float hour = ud->getFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(n), StoreKeys::UNUSE_MESSAGE_HOUR_DEFAULT);
        // Written as a negation so that NaN ends the list as well as a negative hour.
        if (!(hour >= 0)) break;
        NotificationItem item;
        item.hour = hour;
        item.ja = ud->getStringForKey(StoreKeys::UNUSE_MESSAGE_JA(n));
        item.en = ud->getStringForKey(StoreKeys::UNUSE_MESSAGE_EN(n));
        _notifications.push_back(item);
    }

    // 9. rank
    _maxRank = ud->getIntegerForKey(StoreKeys::RANK_MAX, _maxRank);
    _rank = std::min(ud->getIntegerForKey(StoreKeys::RANK_RANK, _rank), _maxRank);
    _rankCoin = ud->getIntegerForKey(StoreKeys::RANK_COIN, _rankCoin);
    _initialRank = ud->getIntegerForKey(StoreKeys::RANK_INITIAL, _initialRank);
    _upBetCoin = ud->getIntegerForKey(StoreKeys::RANK_UP_BET_COIN, _upBetCoin);
    _rankUp = ud->getIntegerForKey(StoreKeys::RANK_UP, _rankUp);
    _recoveryMaxCoinPlus = ud->getIntegerForKey(StoreKeys::RANK_RECOVERY_MAX_COIN_PLUS, _recoveryMaxCoinPlus);
    _lockGames = MyHelpers::string2vectorInt(ud->getStringForKey(StoreKeys::RANK_LOCK_GAMES));
    _unlockGames = MyHelpers::string2vectorIntInt(ud->getStringForKey(StoreKeys::RANK_UNLOCK_GAMES));
    _recoveryMaxCoinPlusList =
        MyHelpers::string2vectorIntInt(ud->getStringForKey(StoreKeys::RANK_RECOVERY_MAX_COIN_PLUS_LIST));
    _shareUp = ud->getIntegerForKey(StoreKeys::RANK_SHARE_UP, _shareUp);

    // 10. campaign, roulette, reward programme, coin shop
    _campaign.campaign = ud->getBoolForKey(StoreKeys::CAMPAIGN_CAMPAIGN, _campaign.campaign);
    _campaign.downloaded = ud->getBoolForKey(StoreKeys::CAMPAIGN_DOWNLOADED, _campaign.downloaded);
    _campaign.campaignKey = ud->getStringForKey(StoreKeys::CAMPAIGN_KEY, _campaign.campaignKey);
    _campaign.topLogo = ud->getStringForKey(StoreKeys::CAMPAIGN_TOP_LOGO, _campaign.topLogo);
    _campaign.topBg = ud->getStringForKey(StoreKeys::CAMPAIGN_TOP_BG, _campaign.topBg);
    _campaign.topBtnCp = ud->getStringForKey(StoreKeys::CAMPAIGN_TOP_BTN_CP, _campaign.topBtnCp);
    _rouletteCoins = MyHelpers::string2vectorInt(ud->getStringForKey(StoreKeys::ROULETTE_COINS));
    _rakutenGetChip = ud->getIntegerForKey(StoreKeys::RAKUTEN_GET_CHIP, _rakutenGetChip);
    // Products count from 1, and the list ends at an empty text, which saveProductList writes
    // behind the last product. An entry that cannot be read ends it too.
    for (int n = 1;; ++n) {
        const std::string text = ud->getStringForKey(StoreKeys::PAY_PRODUCT(n));
        if (text.empty()) break;
        MyPayProduct product = MyPayProduct::fromString(text);
        if (product.productId.empty()) break;
        _payProducts.push_back(product);
    }
    MyOSService::sandbox = ud->getBoolForKey(StoreKeys::PAY_SANDBOX, MyOSService::sandbox);
    _androidCountry = ud->getStringForKey(StoreKeys::ANDROID_COUNTRY, _androidCountry);
    if (!_payProducts.empty()) {
        std::vector<std::string> ids;
        for (const MyPayProduct& product : _payProducts) ids.push_back(product.productId);
        MyOSService::getPayProductList(ids, [](bool ok, const std::string&) {
            // The list is written back only when the platform answered successfully; a failure
            // leaves the stored products alone.
            if (ok) GameUser::getInstance()->saveProductList();
        });
    }

    // 11.
    MyOSService::cancelAllLocalNotification(1, 10);

    // 12. a running campaign with a picture missing is downloaded again
    if (_campaign.campaign) {
        const auto downloads = createCampaignDownloadList(_campaign);
        // One unusable picture is enough to fetch the whole list again. A campaign that names no
        // pictures has an empty list and so counts as complete.
        const bool missing = std::any_of(downloads.begin(), downloads.end(), [](const auto& download) {
            return !MyHelpers::isValidTextureImageFile(download.second);
        });
        if (missing) {
            // Cleared before the copy is made, so the pending campaign also starts as not
            // downloaded.
            _campaign.downloaded = false;
            _pendingCampaign = _campaign;
            _campaignDownloads = downloads;
            campaignNextDownload();
        }
    }
}

void GameUser::loadUserId() {
    MyUserDefault* ud = store();
    const std::string stored = ud->getStringForKey(StoreKeys::USER_ID);
    const std::string digit = ud->getStringForKey(StoreKeys::USER_ID_DIGIT);
    // An empty id needs no tag. An id whose tag is absent or different is not taken over, and
    // _userId keeps the value it had.
    if (stored.empty() || (!digit.empty() && digit == createUserIdMD5(stored))) _userId = stored;
}

std::string GameUser::createUserIdMD5(const std::string& userId) {
    // loadUserId compares stored tags with this exact form, so changing it would make ids saved
    // earlier fail to load.
    return MyHelpers::createMD5(userId + Settings::get().userIdSalt());
}

// ================================ balance ==========================================================

std::string GameUser::createCoinMD5(int64_t coin) {
    // Saved tags depend on this exact text; for a balance of 250 the hashed part is "250_". With
    // another form, loadFromStore would take balances saved before as 0.
    return MyHelpers::createMD5(std::to_string(coin) + "_") + Settings::get().coinSalt();
}

std::string GameUser::createCoinMD5() const { return createCoinMD5(_coin); }

// Balance and tag are written as a pair. Nothing is flushed here, so a caller that needs the
// values on disk must synchronise the store itself.
void GameUser::storeCoin() {
    store()->setLongLongForKey(StoreKeys::COIN, _coin);
    store()->setStringForKey(StoreKeys::COIN_DIGIT, createCoinMD5());
}

// Adds delta, which is negative for a bet. From a balance of 100, a bet of 150 is refused with
// done(false) and changes nothing, while a bet of 100 leaves 0. A gain beyond MAX_COIN is cut to
// MAX_COIN and still counts as success.
void GameUser::addCoin(BoolCallback done, int64_t delta) {
    int64_t sum = 0;
    // The builtin reports overflow without performing a signed overflow, which would be undefined.
    // An overflowing gain is set to the largest value below and then capped.
    const bool overflow = __builtin_add_overflow(_coin, delta, &sum);
    if (_coin >= 0 && (overflow ? delta < 0 : sum < 0)) {
        if (done) done(false);
        return;
    }
    if (overflow) sum = delta > 0 ? INT64_MAX : INT64_MIN;
    _coin = std::min(sum, MAX_COIN);
    // Only spending counts towards the rank. INT64_MIN has no positive counterpart, so the largest
    // value stands in for it.
    if (delta < 0) applyRank(delta == INT64_MIN ? INT64_MAX : -delta);
    storeCoin();
    if (delta < 0 && !sToday.empty() && _coin == getEffectiveRecoveryMaxCoin() - 1) startCoinRecovery();
    scheduleCoinNotification();
    // The callback runs last, when the new balance is already in the store.
    if (done) done(true);
}

// Sets the balance directly and bypasses addCoin, so neither the rank progress nor the coin
// notification is touched.
void GameUser::resetCoin() {
    _coin = RESET_COIN;
    storeCoin();
}

void GameUser::updateCoinDisplay() {
    if (_coinDisplayCallback) _coinDisplayCallback();
}

// ================================ rank =============================================================

void GameUser::applyRank(int64_t bet) {
    if (_rank >= _maxRank) return;
    // Summed in 64 bits because a large bet added to the progress could exceed an int.
    const int64_t progress = int64_t(_rankCoin) + bet;
    _rankCoin = clampToInt(progress);
    // No step size (no app parameters yet): bets count, nothing rises. The progress is stored
    // with every bet, so that it outlives the process (a rank-up stores it too).
    if (_upBetCoin <= 0 || _rankCoin < _upBetCoin) {
        store()->setIntegerForKey(StoreKeys::RANK_COIN, _rankCoin);
        return;
    }
    // With a step size of 100, a stored progress of 90 and a bet of 260, the progress is 350 and
    // steps is 3. The rank rises by three times _rankUp, and 250 remains as progress.
    const int steps = _rankCoin / _upBetCoin;
    // One step's worth only: a larger surplus raises the rank again on the next bet.
    _rankCoin -= _upBetCoin;
    const int oldRank = _rank;
    // The product is formed in 64 bits, and the highest rank limits the result, so large server
    // settings cannot overflow it.
    _rank = clampToInt(std::min<int64_t>(int64_t(_rank) + int64_t(_rankUp) * steps, _maxRank));
    afterRankUp(oldRank, runningScene());
}

// Derives what follows from the new _rank, stores it and then announces it. The caller must
// already have set _rank; oldRank serves only to tell which games have just opened.
void GameUser::afterRankUp(int oldRank, engine::Node* node) {
    _recoveryMaxCoinPlus = 0;
    for (const auto& [rank, bonus] : _recoveryMaxCoinPlusList) {
        // The last entry that matches wins, so the list has to be in ascending rank order. With
        // (5, 100) and (10, 300), rank 7 gives a bonus of 100 and rank 12 gives 300.
        if (rank <= _rank) _recoveryMaxCoinPlus = bonus;
    }
    store()->setIntegerForKey(StoreKeys::RANK_RANK, _rank);
    store()->setIntegerForKey(StoreKeys::RANK_COIN, _rankCoin);
    store()->setIntegerForKey(StoreKeys::RANK_RECOVERY_MAX_COIN_PLUS, _recoveryMaxCoinPlus);

    // Without a node there is nothing to show notices on. The tables are told even if no game
    // opened, since the unlock test below is skipped.
    if (!node) {
        tellScreenUnlocked();
        return;
    }
    Presenter::get().showNotice(node, notice("", withNumber(LocalizedString("ランク%dに上がりました！"), _rank),
                                             "notification_rankup_icon", "nontification_text_rankup"));
    bool unlocked = false;
    for (const auto& [rank, gameId] : _unlockGames) {
        // A game is announced only when this rise crossed its rank. For an unlock rank of 10,
        // going from 9 to 11 announces it and going from 11 to 12 does not.
        if (isLockedGame(gameId, oldRank) && _rank >= rank) {
            Presenter::get().showNotice(
                node, notice("", Games::getGameName(gameId), "notification_unlock_icon", "nontification_text_unlock"));
            unlocked = true;
        }
    }
    if (unlocked) tellScreenUnlocked();
}

// A game is locked only if it is in the lock list and has an unlock rank above the given rank;
// reaching that rank opens it. A listed game without an unlock entry counts as open. Passing -1
// asks about the current rank.
bool GameUser::isLockedGame(int gameId, int rank) const {
    if (std::find(_lockGames.begin(), _lockGames.end(), gameId) == _lockGames.end()) return false;
    if (rank == -1) rank = _rank;
    for (const auto& [unlockRank, game] : _unlockGames) {
        if (game == gameId) return rank < unlockRank;
    }
    return false;
}

void GameUser::rankUpAfterShare(engine::Node* node) {
    MyUserDefault* ud = store();
    // The reward is given once: this flag is set on the first call after a share and makes later
    // calls return here.
    if (ud->getBoolForKey(StoreKeys::SHARED_RANK_UP, false)) return;
    if (!ud->getBoolForKey(StoreKeys::SHARED, false)) return;
    ud->setBoolForKey(StoreKeys::SHARED_RANK_UP, true);
    const int oldRank = _rank;
    _rank = clampToInt(std::min<int64_t>(int64_t(_rank) + _shareUp, _maxRank));
    // Stored at once: the announcement may never run (the screen can leave within the delay).
    ud->setIntegerForKey(StoreKeys::RANK_RANK, _rank);
    // oldRank is captured because _rank already holds the raised value when the delay ends.
    // afterRankUp needs the earlier one to find the games that opened.
    MyHelpers::delay(
        0.3f, [oldRank, node] { GameUser::getInstance()->afterRankUp(oldRank, node); }, node);
}

// Counts and announces the designs whose unlock rank equals rank exactly. A rise over several
// ranks therefore needs one call for each rank, and a repeated call for the same rank would count
// its designs again until the list is used up.
void GameUser::unlockCheck(engine::Node* node, int rank) {
    struct Pass {
        // A reference to the member, so raising it in the loop below changes the account itself.
        int& count;
        int entries;
        std::vector<int> unlocks;
        const char* countKey;
        const char* frameFormat;
        int frameOffset;
        const char* message;
    };
    std::vector<int> cardUnlocks, backUnlocks, backgroundUnlocks;
    for (const auto& entry : _downloadCards) cardUnlocks.push_back(entry.first);
    for (const auto& entry : _downloadCardBacks) backUnlocks.push_back(entry.first);
    for (const auto& entry : _downloadBackgrounds) backgroundUnlocks.push_back(entry.unlock);
    Pass passes[] = {
        {_unlockedCardCount, int(cardUnlocks.size()), cardUnlocks, StoreKeys::UNLOCKED_CARD_COUNT,
         "settings_themes_thumbnail_cardfront_%02d", 3, "新しい「カード図柄」ゲット！"},
        {_unlockedCardBackCount, int(backUnlocks.size()), backUnlocks, StoreKeys::UNLOCKED_CARD_BACK_COUNT,
         "thumbnail_cardback_%02d", 3, "新しい「カード背景」ゲット！"},
        {_unlockedBackgroundCount, int(backgroundUnlocks.size()), backgroundUnlocks,
         StoreKeys::UNLOCKED_BACKGROUND_COUNT, "thumbnail_background_%02d", 0, "新しい「ゲーム背景」ゲット！"},
    };
    for (Pass& pass : passes) {
        for (int unlock : pass.unlocks) {
            if (unlock != rank || pass.count >= pass.entries) continue;
            ++pass.count;
            store()->setIntegerForKey(pass.countKey, pass.count);
            // The picture follows the running count, not the entry's place in the list. The first
            // card unlocked has count 1 and offset 3, which gives
            // "settings_themes_thumbnail_cardfront_04"; the first background gives
            // "thumbnail_background_01".
            announceDesign(node, MyHelpers::formatString(pass.frameFormat, pass.count + pass.frameOffset),
                           pass.message);
        }
    }
}

void GameUser::announceDesign(engine::Node* node, const std::string& frame, const std::string& message) {
    std::string image;
    const std::string sheet = MyHelpers::getWritablePath() + "thumbnail.plist";
    // The thumbnail sheet is a file in the writable folder and may be absent or damaged. The
    // notice is then shown without a picture.
    if (MyHelpers::isValidTextureAtlas(sheet)) {
        // The frames are loaded before the notice goes out, because the notice carries only the
        // frame's name.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        image = frame;
    }
    Presenter::get().showNotice(node, notice(LocalizedString("GET!"), LocalizedString(message), image, ""));
    MyOSService::backupDataChanged();
}

// ================================ video reward =====================================================

void GameUser::addCoinForMovie() {
    // The amount is copied once, so the popup shows what was really added even if the setting
    // changes in between. If addCoin refuses, no popup appears.
    const int reward = _recoveryMovieCoin;
    addCoin(
        [reward](bool ok) {
            if (ok) GameUser::getInstance()->showMovieReward(reward);
        },
        reward);
}

void GameUser::showMovieReward(int reward) {
    // The lobby and the play screen keep the coin display callback set while they are shown, so
    // it stands for their own balance refresh.
    updateCoinDisplay();
    Presenter::get().showChipReward(reward);
}

// ================================ app parameters ===================================================

std::string GameUser::createAdMD5() const {
    // The share is rounded by adding 0.5 and truncating, as every stored tag was made.
    const int share = static_cast<int>(std::trunc(_adInterstitial + 0.5f));
    return MyHelpers::createMD5(MyHelpers::formatString("%d_%d_", _adBanner ? 1 : 0, share) + Settings::get().adSalt());
}

// The file names do not depend on the campaign, so a new campaign's pictures take the place of the
// old ones. An unknown kind gives "".
std::string GameUser::getTopCampaignFile(int kind) {
    switch (kind) {
        case 1: return MyHelpers::getWritablePath() + "top_bg.png";
        case 2: return MyHelpers::getWritablePath() + "top_logo.png";
        case 3: return MyHelpers::getWritablePath() + "top_btn_cp.png";
        default: return "";
    }
}

// Pairs each picture's address with its local file. A picture the campaign does not name is left
// out, so loadFromStore does not count it as missing.
std::vector<std::pair<std::string, std::string>> GameUser::createCampaignDownloadList(const Campaign& campaign) {
    const std::string base = Settings::get().campaignDownloadUrl() + "design/";
    std::vector<std::pair<std::string, std::string>> list;
    if (!campaign.topLogo.empty()) list.emplace_back(base + campaign.topLogo, getTopCampaignFile(2));
    if (!campaign.topBg.empty()) list.emplace_back(base + campaign.topBg, getTopCampaignFile(1));
    if (!campaign.topBtnCp.empty()) list.emplace_back(base + campaign.topBtnCp, getTopCampaignFile(3));
    return list;
}

// ================================ coin shop ========================================================

std::string GameUser::MyPayProduct::toString() const {
    // Base64 has no comma in its alphabet, so a text such as "1,000" cannot be mistaken for two
    // pieces when the product is read back.
    return MyHelpers::base64Encode(productId) + "," + MyHelpers::base64Encode(coinText) + "," +
           MyHelpers::base64Encode(priceText) + ",";
}

GameUser::MyPayProduct GameUser::MyPayProduct::fromString(const std::string& text) {
    MyPayProduct product;
    const std::vector<std::string> pieces = productPieces(text);
    // Any other number of pieces leaves the product empty, and loadFromStore ends its list at an
    // empty product id.
    if (pieces.size() == 3) {
        product.productId = MyHelpers::base64Decode(pieces[0]);
        product.coinText = MyHelpers::base64Decode(pieces[1]);
        product.priceText = MyHelpers::base64Decode(pieces[2]);
    }
    return product;
}

void GameUser::saveProductList() {
    int n = 1;
    for (const MyPayProduct& product : _payProducts)
        store()->setStringForKey(StoreKeys::PAY_PRODUCT(n++), product.toString());
    // After the loop n is one past the last product, so three products put the empty text at
    // number 4. It ends the list at the next load, even if entries of a longer, older list still
    // follow.
    store()->setStringForKey(StoreKeys::PAY_PRODUCT(n), "");
}
