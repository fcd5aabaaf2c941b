// BackupRestore: sign-in, the backup and restore documents, the takeover and its server marker.
#include "account/BackupRestore.h"

#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "account/Presenter.h"
#include "engine/Json.h"
#include "platform/BridgeHooks.h"
#include "platform/MyHelpersBridge.h"
#include "platform/MyOSService.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// This file's own shorthand for the key-value store; every store read and write here except the
// json2MyUserDefault call goes through it.
MyUserDefault* store() { return MyUserDefault::getInstance(); }

// An empty text is not a number. Signs, spaces and grouping commas are refused too, so "-12" and
// "1,234" give false.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    // The bytes are read as unsigned char because isdigit is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    for (unsigned char c : text) {
        if (!std::isdigit(c)) return false;
    }
    return true;
}

// A key passes when it starts with one of the listed prefixes. A key shorter than a prefix
// compares unequal, so it needs no length check.
bool hasBackupPrefix(const std::string& key) {
    for (const char* prefix : Constant::MY_USER_DEFAULT_KEY_PREFIX_LIST) {
        if (key.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
    }
    return false;
}

}  // namespace

BackupRestore* BackupRestore::getInstance() {
    // The object is created once and not deleted, so callbacks that capture this stay valid
    // however late the platform or the server answers.
    static BackupRestore* instance = new BackupRestore();
    return instance;
}

void BackupRestore::resetState() {
    _signInCallback = nullptr;
    _googleEmail.clear();
    clearRestoreDocument();
    _checksInFlight = 0;
}

// ================================ sign-in ==========================================================

void BackupRestore::signInGoogle(BoolCallback callback) {
    _signInCallback = std::move(callback);
    // The hook has to be in place before the platform call below, since the answer can only come
    // back through it. A callback that was still parked is dropped without an answer.
    BridgeHooks::get().signInGoogle = [](bool ok, const std::string& email) {
        BackupRestore::getInstance()->onSignInGoogle(ok, email);
    };
    MyOSService::signInGoogle();
}

void BackupRestore::onSignInGoogle(bool ok, const std::string& email) {
    if (!email.empty()) _googleEmail = email;
    MyHelpers::log("Google+ email=%s", email.c_str());
    if (!_signInCallback) return;
    // The callback is moved to a local and the field emptied before the call. The callback may
    // therefore start another sign-in, whose own parked callback is not wiped afterwards.
    BoolCallback callback = std::move(_signInCallback);
    _signInCallback = nullptr;
    callback(ok);
}

void BackupRestore::signOutGoogle() { MyOSService::signOutGoogle(); }

// ================================ backup ===========================================================

void BackupRestore::backupGoogleP(const std::string& coverPath, BoolCallback callback) {
    MyOSService::myUserDefault2json([callback, coverPath](bool ok, const std::string& document) {
        // The platform can also report failure through the text "NG", so ok alone is not enough.
        // The callback is called without a test and must not be empty.
        if (!ok || document == "NG") {
            callback(false);
            return;
        }
        MyOSService::backupGoogle(coverPath, document, callback);
    });
}

// ================================ restore ==========================================================

void BackupRestore::restoreGoogleP(BoolCallback callback) {
    MyOSService::restoreGoogle(
        [this, callback](bool ok, const std::string& text) { callback(ok && setRestoreDocument(text)); });
}

bool BackupRestore::setRestoreDocument(const std::string& text) {
    // The old document goes first, so each failing path below leaves nothing kept and
    // hasRestoreDocument() false.
    _document.clear();
    _hasDocument = false;
    picojson::value value;
    const std::string error = MyHelpers::parsePicojson(value, text);
    // An empty error text means the parse succeeded. Valid JSON such as a list or a number is
    // still refused, because the later steps look members up by key.
    if (!error.empty() || !value.is<picojson::object>()) {
        MyHelpers::log("Google+ restore: the document is not a JSON object");
        return false;
    }
    _document = value.get<picojson::object>();
    _hasDocument = true;
    return true;
}

std::string BackupRestore::restoreDocumentUserId() const {
    // A missing id and one stored as a JSON number both give "", which isRestoreIdAccepted then
    // refuses.
    auto member = _document.find(StoreKeys::USER_ID);
    return member != _document.end() && member->second.is<std::string>() ? member->second.get<std::string>() : "";
}

void BackupRestore::clearRestoreDocument() {
    _document.clear();
    _hasDocument = false;
}

bool BackupRestore::isRestoreIdAccepted(const std::string& entered, const std::string& documentId) {
    // The id goes into the profile page's path: only a plain number may come from the document.
    if (!allDigits(documentId) || entered.empty()) return false;
    // The plain text is compared before any conversion, so an id too long for 64 bits can still be
    // accepted when typed exactly.
    if (entered == documentId) return true;
    // The grouped form is what the backup's completion popup shows: the id read as a 64-bit
    // number (ids outgrow an int).
    errno = 0;
    // For the document id "1234567" the number is 1234567, and the entry "1,234,567" matches its
    // grouped form. strtoll reports overflow only through errno, which is why errno is cleared
    // first.
    const long long id = std::strtoll(documentId.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    return entered == MyHelpers::addNumberComma(MyHelpers::formatString("%lld", id));
}

void BackupRestore::getUserProfile(const std::string& userId, ProfileCallback callback) {
    // userId becomes part of the path unescaped, so callers must pass a plain number, as
    // isRestoreIdAccepted demands of a document's id.
    const std::string url = Constant::RANKING::BASE_URL.str() + "/ranking/en/" + userId + "/profile_edit/";
    MyHelpers::postRequest(url, {}, {{"json", "1"}},
                           std::function<void(int, picojson::value&)>([callback](int status, picojson::value& answer) {
                               if (status != 200 || !answer.is<picojson::object>()) {
                                   callback(false, {});
                                   return;
                               }
                               const picojson::object user = MyHelpers::picojsonGetObject(answer, "user/User");
                               // An answer without a usable "user/User" object counts as a
                               // failure, so a true result comes with a profile that has at least
                               // one member.
                               callback(!user.empty(), user);
                           }));
}

// The document passed in is left unchanged. Skipped members are only logged, so one foreign key
// does not stop a restore.
picojson::object BackupRestore::backupMembersOnly(const picojson::object& document) {
    picojson::object kept;
    for (const auto& [key, value] : document) {
        if (hasBackupPrefix(key))
            kept.emplace(key, value);
        else
            MyHelpers::log("Google+ restore: skipped key %s", key.c_str());
    }
    return kept;
}

void BackupRestore::applyRestoreJson() {
    // A document is outside input: only keys a backup can hold may reach the store.
    MyHelpers::json2MyUserDefault(backupMembersOnly(_document), false);

    MyUserDefault* ud = store();
    // Rank and progress are written from the document itself, with 0 for a missing member. Without
    // this, a document lacking them would leave this device's earlier rank in place.
    ud->setIntegerForKey(StoreKeys::RANK_RANK, MyHelpers::Json_getInt(_document, StoreKeys::RANK_RANK, 0));
    ud->setIntegerForKey(StoreKeys::RANK_COIN, MyHelpers::Json_getInt(_document, StoreKeys::RANK_COIN, 0));

    std::string userId;
    auto member = _document.find(StoreKeys::USER_ID);
    // The id has to be copied out before the document is cleared just below. It stays empty when
    // the member is missing or not a string.
    if (member != _document.end() && member->second.is<std::string>()) userId = member->second.get<std::string>();
    _document.clear();
    _hasDocument = false;

    // The balance is not restored: 0 replaces whatever the document brought. Its tag is written
    // with it because GameUser::loadFromStore compares the two.
    ud->setLongLongForKey(StoreKeys::COIN, 0);
    ud->setStringForKey(StoreKeys::COIN_DIGIT, GameUser::createCoinMD5(0));

    MyOSService::setUserDefaultsString(Constant::RANKING::USER_ID_KEY, userId, false);
    MyOSService::setUserDefaultsBool(Constant::RANKING::AGREE_KEY, true, false);
    MyOSService::backupDataChanged();

    // Both objects read the store only while they are built, so they are rebuilt after the writes
    // above. Restarted earlier, they would hold the old values and could save them back over the
    // restored ones.
    GameUser::restart();
    GameOptions::restart();
    // GameUser::sToday is static and survives the restart, so the day known before the takeover is
    // the one written here.
    ud->setStringForKey(GameUser::DAILY_BONUS_KEY, GameUser::sToday);
    ud->synchronize();
}

void BackupRestore::postRestoreOK() {
    // One time text goes to both the store and the server. markerDiffers compares these two, so
    // this device matches while a device holding another text does not.
    const std::string now = MyHelpers::getCurrentTimeStr();
    store()->setStringForKey(StoreKeys::PLAY_RESTORED, now);
    store()->synchronize();
    const std::vector<std::pair<std::string, std::string>> form = {{"appli_id", Constant::WAPI::APPLI_ID.str()},
                                                                   {"game_key", Constant::WAPI::GAME_RESTORED_KEY},
                                                                   {"access_key", Constant::WAPI::ACCESS_KEY.str()},
                                                                   {"user_id", GameUser::getInstance()->getUserId()},
                                                                   {"game_data", now},
                                                                   {"app_version", MyHelpers::getAppVersion()}};
    MyHelpers::postRequest(Constant::WAPI::BASE_URL.str() + Constant::WAPI::WAPI_STORE_USER, {}, form,
                           std::function<void(int, Json*)>([](int status, Json* tree) {
                               if (status == 200 && tree) GameUser::getInstance()->updateServerTime(tree, "", "");
                           }));
}

// ================================ taken-over check =================================================

bool BackupRestore::markerDiffers(int status, const Json* tree) {
    // A failed request or an answer of an unexpected shape counts as no difference. The lock is
    // permanent, so a lost connection must not set it.
    if (status != 200 || !tree || !tree->isObject() || MyHelpers::Json_getInt(tree, "ret", -1) != 0) return false;
    const Json* list = tree->get("list");
    if (!list || !list->isArray() || list->size() == 0) return false;
    const Json* first = list->at(0);
    const Json* data = first && first->isObject() ? first->get("gameUserDatas") : nullptr;
    if (!data || !data->isObject() || data->size() == 0) return false;
    const std::string marker = MyHelpers::Json_getString(data, "gameData", "");
    // A device that has never restored compares with "". It matches as long as the answer's
    // gameData is missing or empty too.
    return marker != store()->getStringForKey(StoreKeys::PLAY_RESTORED, "");
}

void BackupRestore::checkRestored(bool force, BoolCallback done) {
    auto answer = [](const BoolCallback& callback, bool ok) {
        if (callback) callback(ok);
    };
    const double now = MyHelpers::getCurrentTime();
    // If the previous check was at second 1000, an unforced one at 2799 is answered here, and one
    // at 2800 goes on.
    if (!force && now - GameUser::sPrevRestoreCheckSec < RESTORE_CHECK_INTERVAL_SEC) {
        answer(done, true);
        return;
    }
    // The time is noted before the outcome is known, so a check that fails still starts a new
    // waiting interval.
    GameUser::sPrevRestoreCheckSec = now;
    // Once the lock is stored, the answer is false without asking the server again.
    if (store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false)) {
        answer(done, false);
        Presenter::get().showTakenOver();
        return;
    }
    const std::string userId = GameUser::getInstance()->getUserId();
    if (userId.empty()) {
        // Without an id there is no data anyone could have taken over.
        answer(done, true);
        return;
    }

    // The callback is parked at the account while the server is asked, so that a return to the
    // foreground can answer it; whichever answer comes first is the only one.
    auto answered = std::make_shared<bool>(false);
    // The parked copy and the server's answer share one flag through the shared_ptr, so the second
    // of them to run does nothing.
    auto once = [answered, done](bool ok) {
        if (*answered) return;
        *answered = true;
        if (done) done(ok);
    };
    if (done) GameUser::getInstance()->setPendingRestoreCheck(once);
    ++_checksInFlight;

    const std::vector<std::pair<std::string, std::string>> form = {{"appli_id", Constant::WAPI::APPLI_ID.str()},
                                                                   {"game_key", Constant::WAPI::GAME_RESTORED_KEY},
                                                                   {"user_id", userId},
                                                                   {"access_key", Constant::WAPI::ACCESS_KEY.str()}};
    MyHelpers::postRequest(Constant::WAPI::BASE_URL.str() + Constant::WAPI::WAPI_LOAD_USER, {}, form,
                           std::function<void(int, Json*)>([this, once](int status, Json* tree) {
                               // The parked callback is removed only when the last running check
                               // returns. Otherwise the answer to an earlier check would take away
                               // the callback of a later one.
                               if (--_checksInFlight == 0) GameUser::getInstance()->setPendingRestoreCheck(nullptr);
                               if (!markerDiffers(status, tree)) {
                                   once(true);
                                   return;
                               }
                               // The lock is stored and flushed before anyone is told, so it holds
                               // even if the process ends while the popup is shown.
                               store()->setBoolForKey(StoreKeys::PLAY_NG_RESTORED, true);
                               store()->synchronize();
                               // This does nothing if the parked callback was already answered,
                               // but the popup below still appears.
                               once(false);
                               Presenter::get().showTakenOver();
                           }));
}
