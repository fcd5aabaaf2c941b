/*
 * Moves the play data between devices through the player's Google account. The backup flow signs
 * in and uploads the store as a JSON document; the restore flow signs in, fetches that document,
 * checks the ID the player types, shows the profile for confirmation, loads the coin and only then
 * writes to the store. A separate check compares a marker on the server with the local one and
 * puts up the lock popup when another device has taken the data over. Each step starts from the
 * callback of the one before, and the flows share the overlay, the document and the waiting
 * callbacks of one object, so they are meant to run one at a time.
 */
#include "platform/BackupRestore.h"

#include "account/Constant.h"
#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "account/MyUserDefault.h"
#include "account/StoreKeys.h"
#include "engine/Director.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/LocalizedString.h"
#include "frame/MyHelpers.h"
#include "frame/PopupMenuCCB.h"
#include "frame/Sound.h"
#include "platform/BridgeHooks.h"
#include "platform/MyOSService.h"
#include "platform/PopupRestoreId.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// The failure and message texts (keys of the strings files).
const char* const kAuthFailed =
    "Googleアカウントの認証に失敗しました。\nログイン情報を確認し、\nはじめからやり直してください。";
// The Japanese text is itself the lookup key, so a change of wording here has to be made in the
// strings files as well.
const char* const kBackupFailed =
    "プレイデータは\n正しくバックアップできませんでした。\n \n通信が不安定な場合は、電波の良い環境で\nもう一度やり直してください。";
const char* const kBackupFailedTitle = "バックアップに失敗しました";
const char* const kRestoreFailed =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\n \n通信が不安定な場合は電波の良い環境で\nもう一度やり直してください。";
const char* const kRestoreFailedShort =
    "プレイデータを正しく引き継ぐことが\nできませんでした。\nもう一度はじめからやり直してください。";
// fillTwo() fills the first "%s" with the ID and the second with the nickname, so a translation
// has to keep them in this order.
const char* const kRestoreConfirm =
    "下記のプレイデータを移行します。\n間違いありませんか？\n \nプレイデータのID\n%s\nあなたのニックネーム\n%s";
const char* const kLocked = "プレイデータが引き継ぎ済みです。\nご利用のデバイスでは利用できません。";

constexpr float kTitleFontSize = 18.0f;

Scene* runningScene() { return Director::getInstance()->getRunningScene(); }

// Where the loading overlay goes: over the running scene's screen, so that it freezes the screen
// but not the popups of the flow (which sit beside the screen and must finish sliding out).
Node* overlayParent() {
    Scene* scene = runningScene();
    MyBaseScene* screen = MyHelpers::sceneToMyBaseScene(scene);
    // Without a screen the overlay goes on the scene itself, which is null when nothing runs.
    return screen ? static_cast<Node*>(screen) : scene;
}
MyUserDefault* store() { return MyUserDefault::getInstance(); }

// Runs action on the next frame (callbacks of the platform and of popups finish first).
void nextFrame(std::function<void()> action) { MyHelpers::delay(0.0f, std::move(action), nullptr); }

// Several nodes of a layout may share a tag and not all need be labels; the cast drops the others.
// With no match the list is empty and setLabelText() changes nothing.
std::vector<Label*> labelsTagged(Node* root, int tag) {
    std::vector<Label*> labels;
    for (Node* node : MyHelpers::findByTagAll(root, tag)) {
        if (auto* label = dynamic_cast<Label*>(node)) labels.push_back(label);
    }
    return labels;
}

void setLabelText(Node* root, int tag, const std::string& text) {
    for (Label* label : labelsTagged(root, tag)) label->setString(text);
}

// format with its first two "%s" filled by a and b; nothing else in it is read as a conversion,
// so a translated text cannot reach past its two values.
std::string fillTwo(const std::string& format, const std::string& a, const std::string& b) {
    // "ID %s, %s, %d" with "7" and "Ann" gives "ID 7, Ann, %d". The inserted values are not
    // scanned again, so a nickname that contains "%s" appears as it is.
    std::string out;
    int filled = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // The length test keeps a "%" at the very end from reading past the text; it is copied
        // like any other character.
        if (filled < 2 && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            out += filled == 0 ? a : b;
            ++filled;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    // The bytes are read as unsigned because std::isdigit is undefined for negative values, which
    // the bytes of a UTF-8 text can give in a plain char.
    for (unsigned char c : text) {
        if (!std::isdigit(c)) return false;
    }
    return true;
}

bool hasBackupPrefix(const std::string& key) {
    for (const char* prefix : Constant::MY_USER_DEFAULT_KEY_PREFIX_LIST) {
        // A key shorter than the prefix is compared with its whole length and so does not match:
        // "ab" fails against "abc".
        if (key.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return true;
    }
    return false;
}

}  // namespace

// The object is never deleted, so the callbacks that capture it stay valid however late a platform
// or server answer comes.
BackupRestore* BackupRestore::getInstance() {
    static BackupRestore* instance = new BackupRestore();
    return instance;
}

// Lets go of the overlay without stopping its animation; stopOverlay() does both.
void BackupRestore::resetState() {
    _signInCallback = nullptr;
    _googleEmail.clear();
    _document.clear();
    _hasDocument = false;
    _startFlowCallback = nullptr;
    _overlay = nullptr;
    _checksInFlight = 0;
}

// ================================ sign-in ==========================================================

void BackupRestore::signInGoogle(BoolCallback callback) {
    // Callback and hook are in place before the platform is asked, so that an immediate answer is
    // not lost. A second sign-in replaces a callback still waiting, which is then not called.
    _signInCallback = std::move(callback);
    BridgeHooks::get().signInGoogle = [](bool ok, const std::string& email) {
        BackupRestore::getInstance()->onSignInGoogle(ok, email);
    };
    MyOSService::signInGoogle();
}

void BackupRestore::onSignInGoogle(bool ok, const std::string& email) {
    // An answer without an address keeps the earlier one, which the backup's completion popup
    // shows.
    if (!email.empty()) _googleEmail = email;
    MyHelpers::log("Google+ email=%s", email.c_str());
    if (!_signInCallback) return;
    // The slot is emptied before the call, because the callback may start another sign-in that
    // fills it again. The explicit null is needed, since a moved-from std::function may hold
    // anything. A second answer then finds no callback and ends above.
    BoolCallback callback = std::move(_signInCallback);
    _signInCallback = nullptr;
    callback(ok);
}

void BackupRestore::signOutGoogle() { MyOSService::signOutGoogle(); }

// ================================ popups and overlay ===============================================

PopupMenuCCB* BackupRestore::createChoicePopup(const std::string& layout, float lineHeightFactor) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer(layout);
    if (!popup) return nullptr;
    // A factor of 0 keeps the line height of the layout, as the backup popup asks for.
    if (lineHeightFactor > 0) MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), lineHeightFactor);
    return popup;
}

void BackupRestore::startOverlay() {
    // An overlay left from an earlier step is used again, so two are not stacked.
    if (!_overlay) _overlay = LoadingScene::createLayer();
    if (_overlay) _overlay->startAnimation(overlayParent());
}

// An overlay still in the scene only has its pause lifted; one that has been taken out is started
// anew. It creates none, so after stopOverlay() it does nothing.
void BackupRestore::resumeOverlay() {
    if (!_overlay) return;
    if (_overlay->getParent()) _overlay->restorePause();
    else _overlay->startAnimation(overlayParent());
}

// Dropping the reference turns later pause, resume and stop calls into no-ops, so the failure
// paths may stop it more than once.
void BackupRestore::stopOverlay() {
    if (_overlay) _overlay->stopAnimation();
    _overlay = nullptr;
}

// ================================ backup ===========================================================

void BackupRestore::startBackupFlow() {
    PopupMenuCCB* popup = createChoicePopup("PopupBackup.ccbi", 0);
    if (!popup) return;
    popup->setCallback([this](int choice) {
        if (choice == 0) {
            Sound::getInstance()->playSE(Constant::SE::OK_L);
        } else if (choice == CHOICE_YES) {
            startOverlay();
            // The overlay is up before the sign-in and stays through the upload;
            // afterBackupSignIn() takes it down on failure, otherwise afterBackup() does. The
            // other choices end the flow without touching the store.
            signInGoogle([this](bool ok) { nextFrame([this, ok] { afterBackupSignIn(ok); }); });
        }
    });
    MyHelpers::addPopupLayer(nullptr, popup);
}

void BackupRestore::afterBackupSignIn(bool ok) {
    if (!ok) {
        stopOverlay();
        backupFailed(LocalizedString(kAuthFailed));
        return;
    }
    backupGoogleP([this](bool done) {
        MyHelpers::log("Google+ onbackup callback %d", done ? 1 : 0);
        nextFrame([this, done] { afterBackup(done); });
    });
}

// Runs as a chain: save the cover picture, turn the store into JSON, upload both. The lambdas copy
// callback, because this method has returned long before the last answer can come.
void BackupRestore::backupGoogleP(BoolCallback callback) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("p01_Common.plist");
    Sprite* cover = MyHelpers::createSprite("info_icon");
    // The cover only decorates the backup: a picture that could not be saved is left out.
    MyHelpers::saveTextureFile(cover, COVER_FILE, [callback](bool, const std::string& path) {
        MyHelpers::log("Google+ backup %s", path.c_str());
        MyOSService::myUserDefault2json([callback, path](bool ok, const std::string& document) {
            // The text "NG" counts as a failure even when ok is true, so it is never uploaded as
            // if it were play data.
            if (!ok || document == "NG") {
                callback(false);
                return;
            }
            // The callback is handed on unchanged, so the answer of the upload is the answer of
            // the whole backup.
            MyOSService::backupGoogle(path, document, callback);
        });
    });
}

void BackupRestore::afterBackup(bool ok) {
    stopOverlay();
    if (!ok) {
        backupFailed(LocalizedString(kBackupFailed));
        return;
    }
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupBackupComplete.ccbi");
    if (!popup) return;
    // Going through a number drops leading zeros and turns an ID without digits into 0: "0042" is
    // shown as 42.
    const long long id = std::atoll(GameUser::getInstance()->getUserId().c_str());
    setLabelText(popup, USER_ID_LABEL_TAG, MyHelpers::addNumberComma(MyHelpers::formatString("%lld", id)));
    setLabelText(popup, EMAIL_LABEL_TAG, _googleEmail);
    MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.5f);
    MyHelpers::addPopupLayer(nullptr, popup);
}

// Leaves the overlay alone, unlike restoreFailed(), so both callers stop it first.
void BackupRestore::backupFailed(const std::string& message) {
    if (PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreFail.ccbi")) {
        setLabelText(popup, MESSAGE_LABEL_TAG, message);
        MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.5f);
        // The layout is shared with the restore failure and keeps its title under
        // USER_ID_LABEL_TAG, so the title is replaced to speak of the backup.
        for (Label* title : labelsTagged(popup, USER_ID_LABEL_TAG)) {
            title->setString(LocalizedString(kBackupFailedTitle));
            title->setSystemFontSize(kTitleFontSize);
        }
        MyHelpers::addPopupLayer(MyHelpers::sceneToMyBaseScene(runningScene()), popup);
    }
    // Runs even when the popup could not be built, so that the next try begins with a new sign-in.
    signOutGoogle();
}

// ================================ restore ==========================================================

void BackupRestore::startRestoreFlow(BoolCallback done) {
    // The callback waits here for the end of the flow: false when the player starts fresh, true
    // once the popup of a failed restore is closed. After a successful restore finishRestore()
    // drops it without a call.
    _startFlowCallback = std::move(done);
    PopupMenuCCB* popup = createChoicePopup("PopupStart.ccbi", 1.5f);
    if (!popup) return;
    popup->setCallback([this](int choice) {
        Sound::getInstance()->playSE(Constant::SE::OK_S);
        if (choice == START_FRESH) {
            BoolCallback done = std::move(_startFlowCallback);
            _startFlowCallback = nullptr;
            if (done) done(false);
        } else if (choice == TAKE_OVER) {
            startOverlay();
            signInGoogle([this](bool ok) { nextFrame([this, ok] { afterRestoreSignIn(ok); }); });
        } else {
            Sound::getInstance()->playSE(Constant::SE::OK_S);
            // Any other choice leaves the screen by popping the scene; the waiting callback is not
            // called.
            Director::getInstance()->popScene();
        }
    });
    MyHelpers::addPopupLayer(nullptr, popup);
}

void BackupRestore::afterRestoreSignIn(bool ok) {
    if (!ok) {
        restoreFailed(LocalizedString(kAuthFailed), _overlay.get());
        return;
    }
    restoreGoogleP([this](bool done) {
        MyHelpers::log("Google+ onrestore callback %d", done ? 1 : 0);
        nextFrame([this, done] { afterRestoreDocument(done); });
    });
}

void BackupRestore::restoreGoogleP(BoolCallback callback) {
    MyOSService::restoreGoogle([this, callback](bool ok, const std::string& text) {
        // The text is parsed only when the download succeeded, and a document that cannot be used
        // turns a successful download into a failed restore.
        callback(ok && setRestoreDocument(text));
    });
}

// The old document goes first, so a text that fails to parse cannot leave an earlier player's data
// behind for the later steps.
bool BackupRestore::setRestoreDocument(const std::string& text) {
    _document.clear();
    _hasDocument = false;
    picojson::value value;
    const std::string error = picojson::parse(value, text);
    // picojson::parse answers an error text, empty on success. A list or a bare number parses well
    // but has no members, so it is refused too.
    if (!error.empty() || !value.is<picojson::object>()) {
        MyHelpers::log("Google+ restore: the document is not a JSON object");
        return false;
    }
    _document = value.get<picojson::object>();
    _hasDocument = true;
    return true;
}

void BackupRestore::afterRestoreDocument(bool ok) {
    if (!ok) {
        restoreFailed(LocalizedString(kRestoreFailed), _overlay.get());
        return;
    }
    PopupRestoreId* popup = PopupRestoreId::createLayer();
    if (!popup) {
        restoreFailedShort();
        return;
    }
    // The overlay stands still while the player types; checkRestoreId() sets it going again.
    if (_overlay) _overlay->pauseAnimation();
    popup->setCallback([this](const std::string& entered) { checkRestoreId(entered); });
    MyHelpers::addPopupLayer(nullptr, popup);
}

// With a document ID of "1234567" both 1234567 and 1,234,567 are accepted. An empty entry is
// refused, and so is a document ID with any character that is not a digit, even if the player
// typed exactly the same.
bool BackupRestore::isRestoreIdAccepted(const std::string& entered, const std::string& documentId) {
    // The id goes into the profile page's path: only a plain number may come from the document.
    if (!allDigits(documentId) || entered.empty()) return false;
    if (entered == documentId) return true;
    return entered == MyHelpers::addNumberComma(MyHelpers::formatString("%d", std::atoi(documentId.c_str())));
}

void BackupRestore::checkRestoreId(const std::string& entered) {
    resumeOverlay();
    auto member = _document.find(StoreKeys::USER_ID);
    // The order of these tests matters: the member must exist and be a string before get() may
    // read it as one. All three failures give the same message.
    if (member == _document.end() || !member->second.is<std::string>() ||
        !isRestoreIdAccepted(entered, member->second.get<std::string>())) {
        restoreFailedShort();
        return;
    }
    // Copied out, because the answer comes later and restoreFailed() may have cleared the document
    // by then.
    const std::string userId = member->second.get<std::string>();
    getUserProfile(userId, [this, entered, userId](bool ok, const std::map<std::string, picojson::value>& profile) {
        if (!ok) {
            restoreFailedShort();
            return;
        }
        confirmRestore(entered, userId, profile);
    });
}

void BackupRestore::getUserProfile(const std::string& userId, ProfileCallback callback) {
    // userId becomes part of the path unescaped, so it must have passed isRestoreIdAccepted()
    // before, which lets only digits through.
    const std::string url = Constant::RANKING::BASE_URL.str() + "/ranking/en/" + userId + "/profile_edit/";
    MyHelpers::postRequest(url, {}, {{"json", "1"}},
                           std::function<void(int, picojson::value&)>([callback](int status, picojson::value& answer) {
                               if (status != 200 || !answer.is<picojson::object>()) {
                                   callback(false, {});
                                   return;
                               }
                               const picojson::object user = MyHelpers::picojsonGetObject(answer, "user/User");
                               // A 200 answer without a user in it is a failure as well, so
                               // confirmRestore() is not reached with an empty profile.
                               callback(!user.empty(), user);
                           }));
}

void BackupRestore::confirmRestore(const std::string& entered, const std::string& userId,
                                   const std::map<std::string, picojson::value>& profile) {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreConfirm.ccbi");
    if (!popup) {
        restoreFailedShort();
        return;
    }
    // Shows the ID the way the player typed it; a profile without a nickname leaves that place
    // empty.
    setLabelText(popup, MESSAGE_LABEL_TAG,
                 fillTwo(LocalizedString(kRestoreConfirm), entered, MyHelpers::Json_getString(profile, "nickname", "")));
    MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.7f);
    if (_overlay) _overlay->pauseAnimation();
    popup->setCallback([this, userId](int choice) {
        // Anything but yes is treated like a failed restore: the document is dropped and the
        // player is signed out.
        if (choice != CHOICE_YES) {
            restoreFailedShort();
            return;
        }
        resumeOverlay();
        // The parameters and the coin are loaded before finishRestore() touches the play data, so
        // a failure up to that point leaves this device's own data in place. The coin is asked for
        // with the document's ID, not the current account's.
        GameUser::getInstance()->loadAppParams([this, userId](bool ok) {
            if (!ok) {
                restoreFailedShort();
                return;
            }
            GameUser::getInstance()->downloadCoin(userId, [this](bool loaded, int64_t coin) {
                if (!loaded) {
                    restoreFailedShort();
                    return;
                }
                finishRestore(coin);
            });
        });
    });
    MyHelpers::addPopupLayer(nullptr, popup);
}

void BackupRestore::finishRestore(int64_t coin) {
    // Must come before addCoin(): it sets the stored coin to 0 and restarts the account. A
    // downloaded 5000 is then added to 0 and gives 5000; the other way round it would be wiped
    // out.
    applyRestoreJson();
    GameUser::getInstance()->addCoin(nullptr, coin);
    stopOverlay();
    // Runs after the account has been restarted with the restored data, because the request takes
    // its user ID from there.
    postRestoreOK();
    _startFlowCallback = nullptr;
    PopupMenuCCB* popup = createChoicePopup("PopupRestoreComplete.ccbi", 1.5f);
    if (!popup) return;
    popup->setCallback([](int) {
        GameUser* user = GameUser::getInstance();
        user->updateCoinDisplay();
        user->afterRankUp(user->getRank(), nullptr);
    });
    MyHelpers::addPopupLayer(nullptr, popup);
}

void BackupRestore::restoreFailedShort() { restoreFailed(LocalizedString(kRestoreFailedShort), _overlay.get()); }

void BackupRestore::restoreFailed(const std::string& message, LoadingScene* overlay) {
    // The passed overlay is stopped while _overlay still holds its reference, which stopOverlay()
    // gives up. Null is accepted.
    if (overlay) overlay->stopAnimation();
    stopOverlay();
    _document.clear();
    _hasDocument = false;
    if (PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreFail.ccbi")) {
        setLabelText(popup, MESSAGE_LABEL_TAG, message);
        MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 1.5f);
        // The caller learns of the failure only when the popup is closed, so its next step does
        // not cover the message.
        popup->setCallback([this](int) {
            BoolCallback done = std::move(_startFlowCallback);
            _startFlowCallback = nullptr;
            if (done) done(true);
        });
        MyHelpers::addPopupLayer(nullptr, popup);
    }
    signOutGoogle();
}

// Copies the members whose key starts with a backup prefix, values unchanged; the others are
// logged by key and left out.
picojson::object BackupRestore::backupMembersOnly(const picojson::object& document) {
    picojson::object kept;
    for (const auto& [key, value] : document) {
        if (hasBackupPrefix(key)) kept.emplace(key, value);
        else MyHelpers::log("Google+ restore: skipped key %s", key.c_str());
    }
    return kept;
}

// Writes the document into the store, overrides the members that must not simply be copied, and
// restarts the account and the options on the result. It empties _document, so it can run once per
// download.
void BackupRestore::applyRestoreJson() {
    // A document is outside input: only keys a backup can hold may reach the store.
    MyHelpers::json2MyUserDefault(backupMembersOnly(_document), false);

    MyUserDefault* ud = store();
    // Written separately so that a document without these members sets them to 0 instead of
    // leaving this device's rank in place.
    ud->setIntegerForKey(StoreKeys::RANK_RANK, MyHelpers::Json_getInt(_document, StoreKeys::RANK_RANK, 0));
    ud->setIntegerForKey(StoreKeys::RANK_COIN, MyHelpers::Json_getInt(_document, StoreKeys::RANK_COIN, 0));

    std::string userId;
    auto member = _document.find(StoreKeys::USER_ID);
    // Read before the document is cleared below; a missing or non-string member leaves the ID
    // empty.
    if (member != _document.end() && member->second.is<std::string>()) userId = member->second.get<std::string>();
    _document.clear();
    _hasDocument = false;

    // The document's coin is not trusted to stand: it is set to 0 and finishRestore() adds the
    // amount from the server. The digest has to be written with it, since it is made from the
    // amount.
    ud->setLongLongForKey(StoreKeys::COIN, 0);
    ud->setStringForKey(StoreKeys::COIN_DIGIT, GameUser::createCoinMD5(0));

    MyOSService::setUserDefaultsString(Constant::RANKING::USER_ID_KEY, userId, false);
    MyOSService::setUserDefaultsBool(Constant::RANKING::AGREE_KEY, true, false);
    MyOSService::backupDataChanged();

    // The restarts follow the writes, so that the account and the options start from the restored
    // values.
    GameUser::restart();
    GameOptions::restart();
    // Puts today under the daily bonus key in place of whatever day the document brought.
    ud->setStringForKey(GameUser::DAILY_BONUS_KEY, GameUser::sToday);
    ud->synchronize();
}

// Stores one time string both here and on the server as the marker of this restore.
// markerDiffers() compares the two later: this device finds them equal, while the old one still
// has an earlier marker or none and is locked.
void BackupRestore::postRestoreOK() {
    const std::string now = MyHelpers::getCurrentTimeStr();
    // Written out before the request is sent, so the server cannot hold a marker that this device
    // lost when its process ended.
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
    // Any answer that is not a 200 with a ret of 0 counts as no difference, so a network error or
    // a malformed answer does not lock the player out. A missing ret reads as -1 and falls under
    // this too.
    if (status != 200 || !tree || !tree->isObject() || MyHelpers::Json_getInt(tree, "ret", -1) != 0) return false;
    const Json* list = tree->get("list");
    if (!list || !list->isArray() || list->size() == 0) return false;
    const Json* first = list->at(0);
    const Json* data = first && first->isObject() ? first->get("gameUserDatas") : nullptr;
    // No stored data means that no restore was ever reported for this user.
    if (!data || !data->isObject() || data->size() == 0) return false;
    const std::string marker = MyHelpers::Json_getString(data, "gameData", "");
    // A device that never restored has no marker and compares as "", so any other text on the
    // server counts as a difference.
    return marker != store()->getStringForKey(StoreKeys::PLAY_RESTORED, "");
}

// Answers true when play may go on and false when the data was taken over. Without force, a call
// within the interval since the last check answers true and does not ask the server.
void BackupRestore::checkRestored(bool force, BoolCallback done) {
    auto answer = [](const BoolCallback& callback, bool ok) {
        if (callback) callback(ok);
    };
    const double now = MyHelpers::getCurrentTime();
    if (!force && now - GameUser::sPrevRestoreCheckSec < RESTORE_CHECK_INTERVAL_SEC) {
        answer(done, true);
        return;
    }
    // Stamped at the start and not at the answer, so calls made while a slow request is under way
    // do not send another unless forced.
    GameUser::sPrevRestoreCheckSec = now;
    // The flag stored by an earlier check settles the matter without the server, so the lock also
    // holds offline.
    if (store()->getBoolForKey(StoreKeys::PLAY_NG_RESTORED, false)) {
        // The callback runs before the popup is made, so the popup lies over whatever the callback
        // shows.
        answer(done, false);
        showLockPopup();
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
    // This lambda is copied to the account and into the request, so the flag is shared: the copy
    // that answers first silences the other.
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
                               // A forced check may overlap an earlier one. The count then goes 2,
                               // 1, 0, and the parked callback is removed only at 0, so the first
                               // answer does not take away the one parked by the later check.
                               if (--_checksInFlight == 0) GameUser::getInstance()->setPendingRestoreCheck(nullptr);
                               if (!markerDiffers(status, tree)) {
                                   once(true);
                                   return;
                               }
                               // Stored before anyone is told, so the lock survives if the process
                               // ends right after. The popup below appears even when the callback
                               // has already been answered elsewhere.
                               store()->setBoolForKey(StoreKeys::PLAY_NG_RESTORED, true);
                               store()->synchronize();
                               once(false);
                               showLockPopup();
                           }));
}

void BackupRestore::showLockPopup() {
    PopupMenuCCB* popup = PopupMenuCCB::createLayer("PopupRestoreFail.ccbi");
    if (!popup) return;
    setLabelText(popup, MESSAGE_LABEL_TAG, LocalizedString(kLocked));
    MyHelpers::changeLabelsLineHeight(labelsTagged(popup, MESSAGE_LABEL_TAG), 3.0f);
    // The failure layout is used again for the lock; its title and the nodes under the e-mail tag
    // do not fit that message and are taken out, whatever their type.
    for (int tag : {USER_ID_LABEL_TAG, EMAIL_LABEL_TAG}) {
        for (Node* node : MyHelpers::findByTagAll(popup, tag)) node->removeFromParent();
    }
    // Without this the back key could dismiss the popup and leave the taken-over data playable.
    popup->setBackKeyEnabled(false);
    MyHelpers::addPopupLayer(nullptr, popup);
}
