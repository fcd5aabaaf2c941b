// GameUser: the exchanges with the game server about the player — registration, the server
// clock, the balance slot, the chip gift and the own-items step.
#include "account/GameUser.h"

#include "account/Navigation.h"
#include "account/Presenter.h"
#include "platform/MyOSService.h"
#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include "engine/Director.h"
#include "engine/Json.h"
#include "engine/Scene.h"

#include <cstdlib>

namespace {

MyUserDefault* store() { return MyUserDefault::getInstance(); }

// The localized text with its first "%s" replaced by value. The text comes from a strings file,
// so it is never used as a printf format.
std::string withText(const std::string& text, const std::string& value) {
    // Only the first "%s" is filled, and a text without one comes back unchanged. For example
    // "%sチップ付与しました。" with "2,500" gives "2,500チップ付与しました。"; the 2 in replace is the length of "%s".
    std::string result = text;
    const std::string::size_type at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, value);
    return result;
}

// Chips (cents / 100) with thousands commas.
std::string chipsText(int64_t cents) { return MyHelpers::addNumberComma(std::to_string(cents / 100)); }

// Callers test this before they trust "ret", so an error status with a readable body still counts
// as a failure.
bool answered(int status, const engine::Json* tree) { return status == 200 && tree != nullptr; }

// A missing "ret" reads as -1, which matches neither 0 nor 2, so callers treat such an answer as
// refused.
int retOf(const engine::Json* tree) { return MyHelpers::Json_getInt(tree, "ret", -1); }

void showCommunicationFailure() {
    MyOSService::showAlert(nullptr, LocalizedString("通信に失敗しました。\n時間をおいて再度お試しください。"), "OK");
}

// The gameData text of the first entry of a user-data answer's "list", when every level is
// there and not empty.
bool firstGameData(const picojson::object& answer, std::string& gameData) {
    // Walks a shape like {"list":[{"gameUserDatas":{"gameData":"1500"}}]}, which yields "1500".
    // Each level's type is checked before get, because picojson's get must not be used on a value
    // of another type. The output argument is written only on success.
    const auto list = answer.find("list");
    if (list == answer.end() || !list->second.is<picojson::array>()) return false;
    const picojson::array& entries = list->second.get<picojson::array>();
    if (entries.empty() || !entries[0].is<picojson::object>()) return false;
    const picojson::object& first = entries[0].get<picojson::object>();
    const auto datas = first.find("gameUserDatas");
    if (datas == first.end() || !datas->second.is<picojson::object>()) return false;
    const picojson::object& data = datas->second.get<picojson::object>();
    const auto text = data.find("gameData");
    if (text == data.end() || !text->second.is<std::string>()) return false;
    gameData = text->second.get<std::string>();
    return true;
}

}  // namespace

// ================================ requests =========================================================

std::string GameUser::wapiUrl(const char* path) { return Constant::WAPI::BASE_URL + path; }

// The explicit std::function type selects the engine::Json answer form of postRequest; the slot
// loads further down ask for a picojson value instead.
void GameUser::postTree(const char* path, const Form& form, TreeAnswer answer) {
    MyHelpers::postRequest(wapiUrl(path), {}, form, std::function<void(int, engine::Json*)>(std::move(answer)));
}

// The fields shared by the slot requests. game_key picks the slot, and the user id is a parameter
// rather than _userId so that downloadCoin can read the balance of another id. Requests that store
// something append game_data and app_version.
GameUser::Form GameUser::slotForm(const char* gameKey, const std::string& userId) const {
    return {{"appli_id", Constant::WAPI::APPLI_ID.str()},
            {"game_key", gameKey},
            {"access_key", Constant::WAPI::ACCESS_KEY.str()},
            {"user_id", userId}};
}

// ================================ registration =====================================================

void GameUser::regUser(const std::string& nickname, const std::string& contry, BoolCallback done) {
    Form form = {{"app_id", Constant::WAPI::APPLI_ID.str()}, {"nickname", nickname}};
    if (!contry.empty()) form.emplace_back("contry", contry);
    postTree(Constant::WAPI::WAPI_REG_USER, form, [done](int status, engine::Json* tree) {
        // The answer comes later, so the user is looked up through getInstance here instead of
        // being captured.
        GameUser* user = GameUser::getInstance();
        // Guarded because updateServerTime with no tree and an empty date would keep the old
        // server time yet restart _clockReference, which would set getNow back by the seconds
        // already counted.
        if (tree) user->updateServerTime(tree, "", "");
        const std::string userId = tree ? MyHelpers::Json_getString(tree, "userId", "") : "";
        // The id is stored only when the status, the "ret" code and the id itself are all good, so
        // a failed registration leaves the previous id in place.
        if (!answered(status, tree) || retOf(tree) != 0 || userId.empty()) {
            if (done) done(false);
            return;
        }
        // Must be set before the steps below: afterRegUser copies _userId, and getOwnItems refuses
        // to run while it is empty.
        user->_userId = userId;
        store()->setStringForKey(StoreKeys::USER_ID, userId);
        store()->setStringForKey(StoreKeys::USER_ID_DIGIT, createUserIdMD5(userId));
        store()->synchronize();
        user->afterRegUser();
        user->getOwnItems([done](bool ok, const std::map<int, GameItem>&) {
            if (!ok) {
                if (done) done(false);
                return;
            }
            // Success is reported before the parameters are loaded, so done(true) means the id is
            // registered, not that the game is ready. A failed load is handled in
            // afterRegistrationParams and does not reach done.
            if (done) done(true);
            GameUser::getInstance()->loadAppParams(
                [](bool loaded) { GameUser::getInstance()->afterRegistrationParams(loaded); });
        });
    });
}

void GameUser::afterRegistrationParams(bool ok) {
    if (ok) {
        Presenter::get().stopLoading();
        Navigation::get().openLobby();
        return;
    }
    // The lobby is not opened on this path, and stopping the loading display is left to the
    // callback given to the presenter.
    Presenter::get().showNetworkError([] { Presenter::get().stopLoading(); });
    // Registered but without parameters: play on from nothing rather than from "no balance".
    if (_coin < 0) _coin = 0;
}

// Expects _userId to be set already. The backup notice comes last, once both values are written.
void GameUser::afterRegUser() {
    MyOSService::setUserDefaultsString(Constant::RANKING::USER_ID_KEY, _userId, true);
    MyOSService::setUserDefaultsBool(Constant::RANKING::AGREE_KEY, true, true);
    MyOSService::backupDataChanged();
}

// ================================ server time and balance ==========================================

void GameUser::updateServerTime(BoolCallback done) {
    // Without an id nothing is sent and done is not called, which is why getOwnItems tests the id
    // itself.
    if (_userId.empty()) return;
    postTree(Constant::WAPI::WAPI_GET_TIME, slotForm(Constant::WAPI::GAME_LIFE_KEY, _userId),
             [done](int status, engine::Json* tree) {
                 bool ok = false;
                 if (answered(status, tree)) {
                     GameUser* user = GameUser::getInstance();
                     // The clock must be moved before checkCoinRecovery, which measures the
                     // elapsed time with getNow and would otherwise count from the older server
                     // time.
                     user->updateServerTime(tree, "", "");
                     const int ret = retOf(tree);
                     if (ret == 0) user->checkCoinRecovery();
                     // Both 0 and 2 are reported as success, but only 0 lets the recovery run.
                     ok = ret == 0 || ret == 2;
                 }
                 if (done) done(ok);
             });
}

// No balance is fetched here: the server clock is refreshed, and the balance changes only if that
// makes recovery steps due.
void GameUser::updateCoin(BoolCallback done) { updateServerTime(std::move(done)); }

void GameUser::uploadCoin(BoolCallback done) {
    if (_userId.empty()) return;
    Form form = slotForm(Constant::WAPI::GAME_COIN_KEY, _userId);
    // The balance goes out in cents, the unit of _coin, so 1,500 chips are sent as "150000".
    form.emplace_back("game_data", std::to_string(static_cast<long long>(_coin)));
    form.emplace_back("app_version", MyOSService::getAppVersion());
    postTree(Constant::WAPI::WAPI_STORE_USER, form, [done](int status, engine::Json* tree) {
        bool ok = false;
        if (answered(status, tree)) {
            GameUser::getInstance()->updateServerTime(tree, "", "");
            const int ret = retOf(tree);
            // Accepts the same codes as updateServerTime, but runs no recovery check.
            ok = ret == 0 || ret == 2;
        }
        if (done) done(ok);
    });
}

// Hands the stored balance to done and leaves _coin alone, so the caller decides whether to adopt
// it. The server clock is updated even when userId is not the current player.
void GameUser::downloadCoin(const std::string& userId, CoinCallback done) {
    MyHelpers::postRequest(wapiUrl(Constant::WAPI::WAPI_LOAD_USER), {}, slotForm(Constant::WAPI::GAME_COIN_KEY, userId),
                           std::function<void(int, picojson::value&)>([done](int status, picojson::value& value) {
                               std::string gameData;
                               // A slot without a readable gameData text is a failure, not a
                               // balance of 0, so the caller can tell the two apart.
                               if (status != 200 || !value.is<picojson::object>() ||
                                   !firstGameData(value.get<picojson::object>(), gameData)) {
                                   if (done) done(false, 0);
                                   return;
                               }
                               const picojson::object& answer = value.get<picojson::object>();
                               // This answer is a picojson value, so date and time are passed as
                               // texts with a null tree. An empty date leaves the last known one
                               // in place.
                               GameUser::getInstance()->updateServerTime(nullptr,
                                                                         MyHelpers::Json_getString(answer, "date", ""),
                                                                         MyHelpers::Json_getString(answer, "time", ""));
                               // Saturates beyond 64 bits (atoll is undefined there).
                               if (done) done(true, std::strtoll(gameData.c_str(), nullptr, 10));
                           }));
}

// ================================ chip gift ========================================================

void GameUser::addCoinFromServer() {
    // Runs in three steps: read the gift slot, overwrite it with "0", and credit the chips once
    // the server confirms the overwrite.
    MyHelpers::postRequest(
        wapiUrl(Constant::WAPI::WAPI_LOAD_USER), {}, slotForm(Constant::WAPI::GAME_ADD_COIN_KEY, _userId),
        std::function<void(int, picojson::value&)>([](int status, picojson::value& value) {
            GameUser* user = GameUser::getInstance();
            if (status != 200 || !value.is<picojson::object>()) {
                showCommunicationFailure();
                return;
            }
            const picojson::object& answer = value.get<picojson::object>();
            std::string gameData;
            // A missing slot and a text that is not a number both become 0, which the next test
            // treats as no gift waiting.
            const int64_t gift = firstGameData(answer, gameData) ? std::strtoll(gameData.c_str(), nullptr, 10) : 0;
            // Not an error: the player is just told the current balance. This is also the path
            // after a collected gift, whose slot holds "0".
            if (gift <= 0) {
                MyOSService::showAlert(
                    nullptr, withText(LocalizedString("現在%sチップ保持しています。"), chipsText(user->_coin)), "OK");
                return;
            }
            user->updateServerTime(nullptr, MyHelpers::Json_getString(answer, "date", ""),
                                   MyHelpers::Json_getString(answer, "time", ""));
            // The gift slot is emptied first, so a lost answer can never credit it twice.
            Form form = user->slotForm(Constant::WAPI::GAME_ADD_COIN_KEY, user->_userId);
            form.emplace_back("game_data", "0");
            form.emplace_back("app_version", MyOSService::getAppVersion());
            // The amount travels in the capture, since the slot no longer holds it when this
            // answer arrives.
            postTree(Constant::WAPI::WAPI_STORE_USER, form, [gift](int status, engine::Json* tree) {
                GameUser* user = GameUser::getInstance();
                if (tree) user->updateServerTime(tree, "", "");
                // Stricter than uploadCoin: a "ret" of 2 is refused here, and nothing is credited.
                if (!answered(status, tree) || retOf(tree) != 0) {
                    showCommunicationFailure();
                    return;
                }
                // The gift is in cents like _coin, so 250000 is credited as it is and shown as
                // 2,500.
                user->addCoin(nullptr, gift);
                MyOSService::showAlert(nullptr, withText(LocalizedString("%sチップ付与しました。"), chipsText(gift)),
                                       "OK");
            });
        }));
}

// ================================ own items ========================================================

void GameUser::getOwnItems(OwnItemsCallback done) {
    if (_userId.empty()) {
        if (done) done(false, {});
        return;
    }
    // No items are requested: the map is always empty, and the result of the clock request is
    // ignored. Callers use this as a step that refreshes the server clock before they go on, and
    // with an id set it answers true even if that request failed.
    updateServerTime([done](bool) {
        if (done) done(true, {});
    });
}
