// GameUser: the app parameters — the server's one document that tunes the economy. Each section
// is copied into the account and into the store as it arrives, so the game plays on with the last
// document received when the server cannot be reached.
#include "account/GameUser.h"

#include "account/Presenter.h"
#include "platform/AdService.h"
#include "platform/ContentsManager.h"
#include "platform/MyOSService.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

MyUserDefault* store() { return MyUserDefault::getInstance(); }

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Case is ignored, so "ON" and "Yes" count. Any other text is off, including the empty string that
// callers pass when the member is absent, and so is a word with spaces around it.
bool isOnWord(const std::string& text) {
    const std::string word = lowered(text);
    return word == "on" || word == "1" || word == "yes" || word == "true";
}

// atoi's reading of a text, but saturating at the int range instead of being undefined beyond it.
int textToInt(const std::string& text) {
    // Text without leading digits reads as 0 and "12abc" as 12. strtoll itself stops at the 64-bit
    // limits, so "99999999999" arrives here intact and is then cut to 2147483647.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

// The ints of an array member (a number or a decimal text each); empty when absent.
std::vector<int> intList(const engine::Json* array) {
    std::vector<int> values;
    if (!array) return values;
    // Unreadable text becomes 0 instead of being skipped, so the positions stay aligned with the
    // document: ["3", 5, "x"] gives 3, 5, 0.
    for (const engine::Json& element : *array) {
        values.push_back(element.isString() ? textToInt(element.asString()) : element.asInt());
    }
    return values;
}

// (first, second) of an array of objects.
std::vector<std::pair<int, int>> pairList(const engine::Json* array, const char* first, const char* second) {
    std::vector<std::pair<int, int>> values;
    if (!array) return values;
    // An entry that lacks a member still yields a pair, with 0 in the missing place.
    for (const engine::Json& element : *array) {
        values.emplace_back(MyHelpers::Json_getInt(&element, first, 0), MyHelpers::Json_getInt(&element, second, 0));
    }
    return values;
}

// The fixed picture of the update prompt.
constexpr const char* UPDATE_IMAGE = "img_update";
constexpr const char* UPDATE_IMAGE_SHEET = "img_update.plist";
// Where a message's picture is saved (writable directory).
constexpr const char* MESSAGE_IMAGE_FILE = "messageImage.png";
// Entries the roulette needs, and the prize that pads a shorter list.
constexpr size_t ROULETTE_PRIZES = 11;
constexpr int ROULETTE_PAD_PRIZE = 1000;

}  // namespace

// ================================ the document =====================================================

void GameUser::loadAppParams(BoolCallback done) {
    const Form form = {{"appli_id", Constant::WAPI::APPLI_ID.str()},
                       {"access_key", Constant::WAPI::ACCESS_KEY.str()},
                       {"user_id", _userId}};
    postTree(Constant::WAPI::WAPI_LOAD_APP_PARAMS, form, [done](int status, engine::Json* tree) {
        // A 200 answer without a parsed tree fails as well. Nothing has been touched at this
        // point, so the values from the last document stay in force.
        if (status != 200 || !tree) {
            if (done) done(false);
            return;
        }
        GameUser::getInstance()->applyAppParams(tree, done);
    });
}

// Takes over the sections first and only then decides what the player sees: the initial message on
// the first document, later the update prompt, a message or nothing. The numbers are in place
// before any popup opens. The null checks differ: loadCoinValues and loadJackpotValues read their
// section unchecked, so the callers here test it, while the other load methods return on null
// themselves.
void GameUser::applyAppParams(const engine::Json* document, BoolCallback done) {
    // The server's answers carry its clock; a document without it leaves the clock alone.
    if (document->has("date")) updateServerTime(document, "", "");

    const engine::Json* coin = document->get("coin");
    // 5000 stands in for a missing "initialCoin" only when the coin section exists. Without the
    // section the grant is 0, and a player at -1 ends up with a balance of 0.
    const int64_t firstGrant = coin ? MyHelpers::Json_getInt(coin, "initialCoin", 5000) : 0;
    if (coin) loadCoinValues(coin);
    if (const engine::Json* jackpot = document->get("progressiveJackpot")) loadJackpotValues(jackpot);
    loadRank(document->get("rank"));
    loadDownloads(document->get("download"));
    loadAd(document->get("ad"));
    loadNotification(document->get("notification"));
    loadCampaign(document->get("campaign"));
    loadRoulette(document->get("roulette"));
    loadRakuten(document->get("rakuten"));
    loadPayProduct(document->get("pay"));

    // The first grant: a player without a balance gets exactly firstGrant (addCoin starts from -1).
    auto grant = [firstGrant, done] {
        // The account is looked up when the lambda runs, because loadMessage may call it long
        // after this method has returned.
        GameUser* user = GameUser::getInstance();
        // A balance of 0 is a real balance. Only a negative one means that nothing has been
        // granted yet.
        if (user->_coin >= 0) {
            if (done) done(true);
            return;
        }
        // This compares the balance from before the grant, since addCoin has not run yet.
        if (user->_coin < user->getEffectiveRecoveryMaxCoin()) user->startCoinRecovery();
        // The extra 1 cancels the starting -1: with the default, -1 + 5001 = 5000.
        user->addCoin(
            [done](bool ok) {
                if (done) done(ok);
            },
            firstGrant + 1);
    };

    // The first document applied with this store always ends in this branch, so "version" and
    // "message" are looked at only from the second one on. The flag is written before the message
    // is shown, so an interrupted first message does not come back.
    if (store()->getIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 0) == 0) {
        store()->setIntegerForKey(StoreKeys::MESSAGE_KEY_INITIAL_MESSAGE, 1);
        if (const engine::Json* initial = document->get("initialMessage")) {
            // The grant waits until loadMessage reports back and ignores its result, so a player
            // who declines the popup still gets the coins.
            loadMessage(initial, {}, [grant](bool) { grant(); });
        } else {
            grant();
        }
        return;
    }
    const engine::Json* version = document->get("version");
    if (version && checkVersionAndMessage(version, {})) return;  // the prompt keeps the player
    if (const engine::Json* message = document->get("message")) {
        loadMessage(message, {}, done);
    } else {
        // For a player who already has a balance this only calls done(true).
        grant();
    }
}

// Two kinds of fallback are mixed here. The three recovery values return to fixed defaults (60,
// 4000, 100) when their member is missing, while the others keep what the account already holds.
// After that all ten are written to the store, whether they changed or not.
void GameUser::loadCoinValues(const engine::Json* coin) {
    _coinRecoverySec = MyHelpers::Json_getInt(coin, "recoverySec", 60);
    _recoveryMaxCoin = MyHelpers::Json_getInt(coin, "recoveryMaxCoin", 4000);
    _recoveryCoin = MyHelpers::Json_getInt(coin, "recoveryCoin", 100);
    _rankingMinCoin = MyHelpers::Json_getInt(coin, "rankingMinCoin", _rankingMinCoin);
    // Read as whole seconds, unlike promptMovieSec, which keeps its fraction.
    _rankingRegistSec = float(MyHelpers::Json_getInt(coin, "rankingRegistSec", int(_rankingRegistSec)));
    _recoveryMovieCoin = MyHelpers::Json_getInt(coin, "recoveryMovieCoin", _recoveryMovieCoin);
    _promptMovieCoin = MyHelpers::Json_getInt(coin, "promptMovieCoin", _promptMovieCoin);
    _promptMovieSec = float(MyHelpers::Json_getDouble(coin, "promptMovieSec", _promptMovieSec));
    _congratsCoin = MyHelpers::Json_getInt(coin, "congratsCoin", _congratsCoin);
    _congratsCoinCollect = MyHelpers::Json_getInt(coin, "congratsCoinCollect", _congratsCoinCollect);

    MyUserDefault* ud = store();
    ud->setIntegerForKey(StoreKeys::COIN_RECOVERY_SEC, _coinRecoverySec);
    ud->setIntegerForKey(StoreKeys::RECOVERY_MAX_COIN, _recoveryMaxCoin);
    ud->setIntegerForKey(StoreKeys::RECOVERY_COIN, _recoveryCoin);
    ud->setIntegerForKey(StoreKeys::RANKING_MIN_COIN, _rankingMinCoin);
    ud->setFloatForKey(StoreKeys::RANKING_REGIST_SEC, _rankingRegistSec);
    ud->setIntegerForKey(StoreKeys::RECOVERY_MOVIE_COIN, _recoveryMovieCoin);
    ud->setIntegerForKey(StoreKeys::PROMPT_MOVIE_COIN, _promptMovieCoin);
    ud->setFloatForKey(StoreKeys::PROMPT_MOVIE_SEC, _promptMovieSec);
    ud->setIntegerForKey(StoreKeys::CONGRATS_COIN, _congratsCoin);
    ud->setIntegerForKey(StoreKeys::CONGRATS_COIN_COLLECT, _congratsCoinCollect);
}

// Missing members become 0 here instead of keeping the old value. A percentage of 0 makes bets add
// nothing to the pot, an updateSec of 0 ends the freshness period at once, and an uploadMinCoin of
// 0 lets a batch go as soon as it holds one whole unit.
void GameUser::loadJackpotValues(const engine::Json* jackpot) {
    _jackpotPercentage = float(MyHelpers::Json_getDouble(jackpot, "percentage", 0));
    _jackpotUpdateSec = float(MyHelpers::Json_getDouble(jackpot, "updateSec", 0));
    _jackpotUploadMinCoin = MyHelpers::Json_getInt(jackpot, "uploadMinCoin", 0);
    store()->setFloatForKey(StoreKeys::JACKPOT_PERCENTAGE, _jackpotPercentage);
    store()->setFloatForKey(StoreKeys::JACKPOT_UPDATE_SEC, _jackpotUpdateSec);
    store()->setIntegerForKey(StoreKeys::JACKPOT_UPLOAD_MIN_COIN, _jackpotUploadMinCoin);
}

// ================================ sections =========================================================

void GameUser::loadRank(const engine::Json* section) {
    if (!section) return;
    // The plain numbers fall back to 0 when missing, but the three lists below are replaced only
    // when their member is present. An empty array therefore clears a list, while leaving it out
    // keeps the old one.
    _initialRank = MyHelpers::Json_getInt(section, "initial", 0);
    _maxRank = MyHelpers::Json_getInt(section, "max", 0);
    _upBetCoin = MyHelpers::Json_getInt(section, "upBetCoin", 0);
    _rankUp = MyHelpers::Json_getInt(section, "up", 0);
    _shareUp = MyHelpers::Json_getInt(section, "shareUp", 0);
    if (const engine::Json* lock = section->get("lockGame")) _lockGames = intList(lock);
    if (const engine::Json* unlock = section->get("unlockGame")) _unlockGames = pairList(unlock, "rank", "game");
    if (const engine::Json* plus = section->get("recoveryMaxCoinPlus")) {
        _recoveryMaxCoinPlusList = pairList(plus, "rank", "addMaxCoin");
    }
    // Rank 0 means that no rank has been given yet. Any other rank is left alone, so a changed
    // "initial" does not move players who already have one.
    if (_rank == 0) _rank = _initialRank;

    MyUserDefault* ud = store();
    ud->setIntegerForKey(StoreKeys::RANK_RANK, _rank);
    ud->setIntegerForKey(StoreKeys::RANK_INITIAL, _initialRank);
    ud->setIntegerForKey(StoreKeys::RANK_MAX, _maxRank);
    ud->setIntegerForKey(StoreKeys::RANK_UP_BET_COIN, _upBetCoin);
    ud->setIntegerForKey(StoreKeys::RANK_UP, _rankUp);
    ud->setIntegerForKey(StoreKeys::RANK_SHARE_UP, _shareUp);
    // Each list is stored as one text under one key, so a shorter list replaces a longer one
    // completely and needs no end marker.
    ud->setStringForKey(StoreKeys::RANK_LOCK_GAMES, MyHelpers::vectorInt2string(_lockGames));
    ud->setStringForKey(StoreKeys::RANK_UNLOCK_GAMES, MyHelpers::vectorIntInt2string(_unlockGames));
    ud->setStringForKey(StoreKeys::RANK_RECOVERY_MAX_COIN_PLUS_LIST,
                        MyHelpers::vectorIntInt2string(_recoveryMaxCoinPlusList));
}

void GameUser::loadDownloads(const engine::Json* section) {
    if (!section) return;
    MyUserDefault* ud = store();
    // Each list is stored entry by entry and ended with an unlock rank of -1, so that a shorter
    // list does not grow back to the old length at the next launch.
    if (const engine::Json* list = section->get("background")) {
        // Cleared only when the member is present, so a document without "background" keeps the
        // known list.
        _downloadBackgrounds.clear();
        for (const engine::Json& entry : *list) {
            DownloadBackgroundItem item;
            item.unlock = MyHelpers::Json_getInt(&entry, "unlock", 0);
            item.url = MyHelpers::Json_getString(&entry, "url", "");
            // A missing "trim" counts as bottom left, and any other text turns the flag off.
            item.bottomLeft = MyHelpers::Json_getString(&entry, "trim", DownloadBackgroundItem::BOTTOM_LEFT) ==
                              DownloadBackgroundItem::BOTTOM_LEFT;
            // Taken before the push_back, so the index in the store key equals the index in the
            // vector. With two entries the keys 0 and 1 are filled, and the end marker goes to
            // index 2.
            const int n = int(_downloadBackgrounds.size());
            ud->setIntegerForKey(StoreKeys::BACKGROUND_UNLOCK(n), item.unlock);
            ud->setStringForKey(StoreKeys::BACKGROUND_URL(n), item.url);
            ud->setBoolForKey(StoreKeys::BACKGROUND_BOTTOM_LEFT(n), item.bottomLeft);
            _downloadBackgrounds.push_back(item);
        }
        ud->setIntegerForKey(StoreKeys::BACKGROUND_UNLOCK(int(_downloadBackgrounds.size())),
                             StoreKeys::DESIGN_UNLOCK_DEFAULT);
    }
    // One row for each list that consists of unlock rank and url only. The vector is held by
    // reference, so the loop below fills the account's own list, and the two key members turn an
    // index into a store key. A further list of this shape needs only another row.
    struct PairList {
        const char* member;
        std::vector<std::pair<int, std::string>>& list;
        StoreKeys::IndexedKey unlockKey;
        StoreKeys::IndexedKey urlKey;
    };
    PairList lists[] = {{"card", _downloadCards, StoreKeys::CARD_UNLOCK, StoreKeys::CARD_URL},
                        {"cardBack", _downloadCardBacks, StoreKeys::CARD_BACK_UNLOCK, StoreKeys::CARD_BACK_URL}};
    for (PairList& kind : lists) {
        const engine::Json* list = section->get(kind.member);
        if (!list) continue;
        kind.list.clear();
        for (const engine::Json& entry : *list) {
            const int unlock = MyHelpers::Json_getInt(&entry, "unlock", 0);
            const std::string url = MyHelpers::Json_getString(&entry, "url", "");
            const int n = int(kind.list.size());
            ud->setIntegerForKey(kind.unlockKey(n), unlock);
            ud->setStringForKey(kind.urlKey(n), url);
            kind.list.emplace_back(unlock, url);
        }
        ud->setIntegerForKey(kind.unlockKey(int(kind.list.size())), StoreKeys::DESIGN_UNLOCK_DEFAULT);
    }

    // This has to come after the lists, because downloadThumbnail does nothing while all three of
    // them are empty.
    if (const engine::Json* thumbnail = section->get("thumbnail")) {
        // Set before either call below, since downloadThumbnail takes the address from this field
        // and not from a parameter.
        _thumbnailUrl = MyHelpers::Json_getString(thumbnail, "url", "");
        ud->setStringForKey(StoreKeys::THUMBNAIL_URL, _thumbnailUrl);
        const std::string date = MyHelpers::Json_getString(thumbnail, "date", "");
        // With an unchanged date the sheet is fetched again only if its file has disappeared. An
        // empty date never counts as unchanged, so such a document asks for a download each time.
        if (!_designThumbnailDate.empty() && _designThumbnailDate == date) {
            if (!engine::FileUtils::getInstance()->isFileExist(MyHelpers::getWritablePath() + "thumbnail.plist")) {
                downloadThumbnail(date);
            }
        } else {
            downloadThumbnail(date);
        }
    }
}

void GameUser::downloadThumbnail(const std::string& date) {
    // One download at a time. A request that arrives meanwhile is dropped, not queued; if it
    // carried a newer date, the next document finds the dates different and asks again.
    if (_thumbnailDownloading) return;
    if (_downloadCards.empty() && _downloadCardBacks.empty() && _downloadBackgrounds.empty()) return;
    _thumbnailDownloading = true;
    ContentsManager::getInstance()->downloadSpriteFrame(
        ContentsManager::THUMBNAIL_KEY, 0, _thumbnailUrl, [date](bool ok) {
            GameUser* user = GameUser::getInstance();
            user->_thumbnailDownloading = false;
            // The date is recorded only after a successful download, so a failed one is tried
            // again with the next document. The running flag is cleared before this return, or a
            // failure would block later downloads.
            if (date.empty() || !ok) return;
            user->_designThumbnailDate = date;
            store()->setStringForKey(StoreKeys::DESIGN_THUMBNAIL_DATE, date);
            MyOSService::backupDataChanged();
        });
}

void GameUser::loadAd(const engine::Json* section) {
    if (!section) return;
    if (const engine::Json* interstitial = section->get("interstitial")) {
        _adInterstitial = float(MyHelpers::Json_getDouble(interstitial, "percentage", 0));
        store()->setFloatForKey(StoreKeys::AD_INTERSTITIAL, _adInterstitial);
    }
    if (const engine::Json* banner = section->get("banner")) {
        // A banner section without "use" switches the banner off, while a missing section leaves
        // it as it was.
        _adBanner = isOnWord(MyHelpers::Json_getString(banner, "use", ""));
        store()->setBoolForKey(StoreKeys::AD_BANNER, _adBanner);
        AdService::setBannerAdUse(_adBanner);
    }
    // Renewed with each ad section, after both values above are in place, even when only one of
    // them was sent.
    store()->setStringForKey(StoreKeys::AD_DIGIT, createAdMD5());
}

void GameUser::loadNotification(const engine::Json* section) {
    if (!section) return;
    if (const engine::Json* messages = section->get("unuseMessages")) {
        MyUserDefault* ud = store();
        // The list is replaced as a whole, and only when the document brings one. An empty array
        // leaves no messages, with the end marker at index 0.
        _notifications.clear();
        for (const engine::Json& entry : *messages) {
            NotificationItem item;
            item.hour = float(MyHelpers::Json_getDouble(&entry, "hour", 0));
            item.ja = MyHelpers::Json_getString(&entry, "ja", "");
            item.en = MyHelpers::Json_getString(&entry, "en", "");
            const int n = int(_notifications.size());
            ud->setFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(n), item.hour);
            ud->setStringForKey(StoreKeys::UNUSE_MESSAGE_JA(n), item.ja);
            ud->setStringForKey(StoreKeys::UNUSE_MESSAGE_EN(n), item.en);
            _notifications.push_back(item);
        }
        // Ends the stored list here (a longer old list would come back at the next launch).
        ud->setFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(int(_notifications.size())),
                           StoreKeys::UNUSE_MESSAGE_HOUR_DEFAULT);
    }
    // Runs whenever the section is present, also when it brought no new messages.
    MyOSService::cancelAllLocalNotification(1, 10);
}

// A new campaign is not shown at once. It waits in _pendingCampaign while its files are fetched
// one after the other, and campaignDownloadSuccess moves it to _campaign when the last one has
// arrived. Switching a campaign off needs no files and takes effect here directly.
void GameUser::loadCampaign(const engine::Json* section) {
    if (!section) return;
    Campaign pending;
    pending.campaign = isOnWord(MyHelpers::Json_getString(section, "campaign", "no"));
    pending.campaignKey = MyHelpers::Json_getString(section, "campaign_key", "");
    pending.topLogo = MyHelpers::Json_getString(section, "top_logo", "");
    pending.topBg = MyHelpers::Json_getString(section, "top_bg", "");
    pending.topBtnCp = MyHelpers::Json_getString(section, "top_btn_cp", "");
    // On these devices a running campaign is treated as switched off, so the lower branch also
    // ends one that was already saved.
    if (MyHelpers::isUnder4InchDevice()) pending.campaign = false;

    if (pending.campaign) {
        // Campaigns are told apart by their key alone: new picture addresses under an unchanged
        // key are not fetched. A campaign without a key is ignored.
        if (pending.campaignKey == _campaign.campaignKey || pending.campaignKey.empty()) return;
        pending.downloaded = false;
        // The old campaign is switched off and saved before the downloads start, so none is on
        // while they run or after they fail. Its key stays in _campaign, so the new key still
        // differs at the next document and the download is tried again.
        if (_campaign.campaign) {
            _campaign.campaign = false;
            saveCampaign();
        }
        // Must be set before campaignNextDownload, which calls campaignDownloadSuccess straight
        // away when the list is empty.
        _pendingCampaign = pending;
        _campaignDownloads = createCampaignDownloadList(pending);
        campaignNextDownload();
        return;
    }
    // Saves only when something changes: the key differs or a campaign was still on.
    if (pending.campaignKey != _campaign.campaignKey || _campaign.campaign) {
        _campaign = pending;
        saveCampaign();
    }
}

// Takes one file from the front of the list, and the callback of its download calls this method
// again, so the files load strictly in turn. The empty list is the signal that all have succeeded.
void GameUser::campaignNextDownload() {
    if (_campaignDownloads.empty()) {
        campaignDownloadSuccess();
        return;
    }
    // The binding is a copy, not a reference: the next line erases the element, and the url may be
    // rewritten below.
    auto [url, path] = _campaignDownloads.front();
    _campaignDownloads.erase(_campaignDownloads.begin());
    // Old devices fetch smaller pictures: "top.png" becomes "top_small.png". Only the address
    // changes; the local path stays the same, so code that reads the file need not know which size
    // was loaded.
    if (MyOSService::isOldDevice()) {
        std::string::size_type at = url.find(".png");
        if (at != std::string::npos) url.replace(at, 4, "_small.png");
        at = url.find(".jpg");
        if (at != std::string::npos) url.replace(at, 4, "_small.jpg");
    }
    ContentsManager* contents = ContentsManager::getInstance();
    // Set anew for each file, directly before its download starts.
    contents->setNextAuthorizationBasic(Constant::CAMPAIGN::BASIC_AUTH_USER.str(),
                                        Constant::CAMPAIGN::BASIC_AUTH_PASSWORD.str());
    contents->downloadFile(url, path, [](bool ok) {
        GameUser* user = GameUser::getInstance();
        if (!ok) {
            // One failure gives up the whole set. The pending campaign is not taken over, so
            // _campaign stays off.
            user->_campaignDownloads.clear();
            return;
        }
        user->campaignNextDownload();
    });
}

void GameUser::campaignDownloadSuccess() {
    // Marked before the copy, so that the saved campaign carries the flag. The pending one is then
    // reset to an empty campaign.
    _pendingCampaign.downloaded = true;
    _campaign = _pendingCampaign;
    _pendingCampaign = Campaign();
    saveCampaign();
}

void GameUser::saveCampaign() {
    MyUserDefault* ud = store();
    ud->setBoolForKey(StoreKeys::CAMPAIGN_CAMPAIGN, _campaign.campaign);
    ud->setBoolForKey(StoreKeys::CAMPAIGN_DOWNLOADED, _campaign.downloaded);
    ud->setStringForKey(StoreKeys::CAMPAIGN_KEY, _campaign.campaignKey);
    ud->setStringForKey(StoreKeys::CAMPAIGN_TOP_LOGO, _campaign.topLogo);
    ud->setStringForKey(StoreKeys::CAMPAIGN_TOP_BG, _campaign.topBg);
    ud->setStringForKey(StoreKeys::CAMPAIGN_TOP_BTN_CP, _campaign.topBtnCp);
    ud->synchronize();
}

void GameUser::loadRoulette(const engine::Json* section) {
    if (!section) return;
    // Without "addCoin" the current list is kept. The padding below applies either way: eight
    // prizes get three more of 1000 to make eleven, and a longer list is not cut.
    if (const engine::Json* prizes = section->get("addCoin")) _rouletteCoins = intList(prizes);
    while (_rouletteCoins.size() < ROULETTE_PRIZES) _rouletteCoins.push_back(ROULETTE_PAD_PRIZE);
    // Stored after the padding, so the saved text holds at least eleven prizes too.
    store()->setStringForKey(StoreKeys::ROULETTE_COINS, MyHelpers::vectorInt2string(_rouletteCoins));
}

void GameUser::loadRakuten(const engine::Json* section) {
    if (!section) return;
    _rakutenGetChip = MyHelpers::Json_getInt(section, "get_chip", _rakutenGetChip);
    store()->setIntegerForKey(StoreKeys::RAKUTEN_GET_CHIP, _rakutenGetChip);
}

void GameUser::loadPayProduct(const engine::Json* section) {
    if (!section) return;
    if (const engine::Json* ids = section->get("productId")) {
        // The known products are dropped only when the document brings its own list; an empty
        // array leaves none, and then the platform is not asked.
        _payProducts.clear();
        for (const engine::Json& id : *ids) _payProducts.emplace_back(id.asString());
    }
    // An unknown running version ("" without the platform) is never the sandbox one.
    const std::string sandboxVersion = MyHelpers::Json_getString(section, "iOSSandboxVersion", "");
    MyOSService::sandbox = !sandboxVersion.empty() && MyOSService::getAppVersion() == sandboxVersion;
    store()->setBoolForKey(StoreKeys::PAY_SANDBOX, MyOSService::sandbox);
    // Unlike the product list, a missing country clears the stored one.
    _androidCountry = MyHelpers::Json_getString(section, "androidCountry", "");
    store()->setStringForKey(StoreKeys::ANDROID_COUNTRY, _androidCountry);
    if (!_payProducts.empty()) {
        std::vector<std::string> ids;
        for (const MyPayProduct& product : _payProducts) ids.push_back(product.productId);
        // A successful answer saves the list a second time. The account is fetched inside the
        // callback, as the answer may come after this method has returned.
        MyOSService::getPayProductList(ids, [](bool ok, const std::string&) {
            if (ok) GameUser::getInstance()->saveProductList();
        });
    }
    // Saved without waiting for the platform, so the list is kept even if the answer fails.
    saveProductList();
}

// ================================ update prompt and messages =======================================

bool GameUser::checkVersionAndMessage(const engine::Json* version, const std::vector<std::string>& /*headers*/) {
    if (!version) return false;
    // Without a minimum there is no prompt, and an equal version passes: with a minimum of "2.1",
    // a running "2.1" goes on and "2.0" is stopped.
    const std::string minimum = MyHelpers::Json_getString(version, "minVersionAndroid", "");
    const std::string running = MyOSService::getAppVersion();
    // An unknown running version (no answer from the platform) is never too old: the prompt
    // cannot be closed, so a wrong one would lock the player out. Versions compare as text,
    // character by character, as the parameter files have always been read.
    if (minimum.empty() || running.empty() || !(minimum > running)) return false;
    const std::string text = MyHelpers::Json_getString(version, "text_" + MyHelpers::getLangJaEn(), "");
    // The prompt's picture is a frame of its own sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(UPDATE_IMAGE_SHEET);
    Presenter::Message prompt;
    prompt.text = text;
    prompt.picture = UPDATE_IMAGE;
    // The popup stays open after its button is used, and the callback opens the app's page
    // whatever the result.
    prompt.keepOpen = true;
    Presenter::get().showMessage(prompt, [](bool) { MyOSService::openURL(Constant::APPSTORE_URL); });
    // Returning true makes applyAppParams stop: no message is loaded, no first grant is made and
    // its done is not called.
    return true;
}

void GameUser::loadMessage(const engine::Json* message, const std::vector<std::string>& /*headers*/,
                           BoolCallback done) {
    if (!message) {
        if (done) done(true);
        return;
    }
    const std::string lang = MyHelpers::getLangJaEn();
    const std::string title = MyHelpers::Json_getString(message, "title_" + lang, "");
    const std::string text = MyHelpers::Json_getString(message, "text_" + lang, "");
    const std::string image = MyHelpers::Json_getString(message, "image", "");
    // The Android link wins; the general "url" is used only when that one is missing or empty.
    // With neither, the popup opens no page.
    std::string link = MyHelpers::Json_getString(message, "urlAndroid", "");
    if (link.empty()) link = MyHelpers::Json_getString(message, "url", "");
    const float scale = float(MyHelpers::Json_getDouble(message, "imageScale", 1.0));
    const int revision = MyHelpers::Json_getInt(message, "revision", 1);
    // The key comes from the section's name, so "message" and "initialMessage" count their
    // revisions separately.
    const std::string key = StoreKeys::MESSAGE_KEY(message->getName());

    // A message is shown once per revision. Nothing stored reads as 0, so the default revision 1
    // is shown; after revision 2 was stored, 2 is skipped and 3 appears. A message without title
    // and text is skipped without being recorded, so the same revision can still appear once it
    // has a text. Skipping reports true, because it is not a failure.
    if (store()->getIntegerForKey(key, 0) >= revision || (title.empty() && text.empty())) {
        if (done) done(true);
        return;
    }
    // done gets true even if the player declines; the answer decides only whether the link is
    // opened.
    auto onResult = [link, done](bool ok) {
        if (ok && !link.empty()) MyOSService::openURL(link);
        if (done) done(true);
    };
    Presenter::Message popup;
    popup.title = title;
    popup.text = text;
    if (image.empty()) {
        store()->setIntegerForKey(key, revision);
        // When showMessage returns false, done is called here so that the caller can go on.
        // Otherwise onResult reports once the popup is answered.
        if (!Presenter::get().showMessage(popup, onResult) && done) done(true);
        return;
    }
    const std::string path = MyHelpers::getWritablePath() + MESSAGE_IMAGE_FILE;
    popup.imageFile = path;
    // Old devices show the picture at half the scale, so 1.0 becomes 0.5.
    popup.imageScale = MyOSService::isOldDevice() ? scale / 2 : scale;
    // The download's result is ignored: a message whose picture failed is still shown. The
    // revision is stored only now, so a message interrupted while loading gets another chance.
    // Everything the callback needs is copied, since this method has returned by then.
    MyHelpers::download(image, {}, {}, path, [popup, revision, key, onResult, done](int, bool) {
        store()->setIntegerForKey(key, revision);
        if (!Presenter::get().showMessage(popup, onResult) && done) done(true);
    });
}
