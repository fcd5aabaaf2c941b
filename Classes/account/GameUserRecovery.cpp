// GameUser: the server clock and what runs on it — coin recovery, the daily bonus check — and the
// local notifications (full chips, return reminders).
#include "account/GameUser.h"

#include "account/GameOptions.h"
#include "account/Navigation.h"
#include "account/Presenter.h"
#include "platform/AdService.h"
#include "platform/MyOSService.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

#include "engine/Director.h"
#include "engine/Json.h"
#include "engine/Scene.h"

#include <algorithm>
#include <climits>

namespace {

MyUserDefault* store() { return MyUserDefault::getInstance(); }

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

int clampToInt(int64_t value) { return int(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, value))); }

// Seconds since 1970 of the last server date and time; 0 before the first server answer (the
// conversion of nothing, without its log line).
long long serverSeconds() {
    if (GameUser::sToday.empty()) return 0;
    return MyHelpers::strDateTimeTo19700101Sec(GameUser::sToday + " " + GameUser::sTime);
}

// Local clock seconds between two daily checks that run in full.
constexpr double DAILY_CHECK_SECONDS = 4 * 60 * 60;

}  // namespace

// ================================ server clock =====================================================

void GameUser::updateServerTime(const engine::Json* answer, const std::string& date, const std::string& time) {
    if (answer) {
        sToday = MyHelpers::Json_getString(answer, "date", "");
        sTime = MyHelpers::Json_getString(answer, "time", "");
    } else if (!date.empty()) {
        sToday = date;
        sTime = time;
    }
    _clockReference = MyHelpers::getCurrentTime();
}

int GameUser::getNow() const {
    const long long server = serverSeconds();
    // After a return to the foreground the clock stands still until the next server answer, so
    // time spent away (or a changed device clock) gains nothing.
    if (_clockReference != 0 && _clockReference > _appActiveTime) {
        return clampToInt(server + int64_t(MyHelpers::getCurrentTime() - _clockReference));
    }
    return clampToInt(server);
}

// ================================ coin recovery ====================================================

void GameUser::startCoinRecovery() {
    _coinRecoveryStartTime = clampToInt(serverSeconds());
    _clockReference = MyHelpers::getCurrentTime();
    store()->setDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, _coinRecoveryStartTime);
}

int GameUser::getRecoveryCoinSec() const {
    if (_coin >= getEffectiveRecoveryMaxCoin()) return 0;
    return clampToInt(std::max<int64_t>(0, int64_t(_coinRecoverySec) + _coinRecoveryStartTime - getNow()));
}

void GameUser::checkCoinRecovery() {
    const int64_t ceiling = getEffectiveRecoveryMaxCoin();
    if (_coin < 0 || _coin >= ceiling) return;
    // A step-by-step loop would never end with an interval and a step of 0, and would crawl
    // through every missed interval with a step of 0; the due steps are counted instead, and a
    // non-positive interval or step credits nothing.
    if (_coinRecoverySec <= 0 || _recoveryCoin <= 0) return;
    const int64_t elapsed = int64_t(getNow()) - _coinRecoveryStartTime;
    if (elapsed < _coinRecoverySec) return;
    const int64_t due = elapsed / _coinRecoverySec;
    const int64_t missing = ceiling - _coin;
    const int64_t needed = (missing + _recoveryCoin - 1) / _recoveryCoin;
    const int64_t steps = std::min(due, needed);
    const int64_t add = std::min(steps * _recoveryCoin, missing);
    // Not stored: startCoinRecovery below replaces it with the last server time.
    _coinRecoveryStartTime = clampToInt(_coinRecoveryStartTime + steps * _coinRecoverySec);
    if (add <= 0) return;
    addCoin(
        [](bool ok) {
            GameUser* user = GameUser::getInstance();
            if (ok) {
                user->startCoinRecovery();
                user->updateCoinDisplay();
            } else {
                Presenter::get().showNetworkErrorSoon();
            }
        },
        add);
}

// ================================ notifications ====================================================

void GameUser::scheduleCoinNotification() {
    MyOSService::cancelAllLocalNotification(1, 10);
    if (!GameOptions::getInstance()->notificationEnabled) return;
    const int64_t ceiling = getEffectiveRecoveryMaxCoin();
    if (_coin >= ceiling) return;
    double seconds = getRecoveryCoinSec();
    if (_coin < ceiling - 1) seconds += double(ceiling - _coin - 1) * _coinRecoverySec;
    MyOSService::sendLocalNotification(float(seconds), 1, LocalizedString("チップが溜まった。ポーカーしようよ"));
}

void GameUser::scheduleUnuseNotification() {
    MyOSService::cancelAllLocalNotification(1, 10);
    if (!GameOptions::getInstance()->notificationEnabled) return;
    const bool ja = MyHelpers::isLocaleJa();
    int id = 1;
    for (const NotificationItem& item : _notifications) {
        MyOSService::sendLocalNotification(item.hour * 3600.0f, id++, ja ? item.ja : item.en);
    }
}

// ================================ daily bonus ======================================================

void GameUser::tryDailyPresentItem(engine::Node* /*node*/, bool refresh) {
    if (_userId.empty()) return;
    const double now = MyHelpers::getCurrentTime();
    if (refresh) updateServerTime([](bool) {});
    if (now - _lastDailyCheck < DAILY_CHECK_SECONDS) {
        tryDailyPresentItemAfter();
        return;
    }
    _lastDailyCheck = now;
    getOwnItems([](bool, const std::map<int, GameItem>&) {
        GameUser::getInstance()->loadAppParams([](bool ok) { GameUser::getInstance()->afterDailyParams(ok); });
    });
}

void GameUser::afterDailyParams(bool ok) {
    if (!ok || sToday.empty()) {
        Presenter::get().showNetworkErrorSoon();
        tryDailyPresentItemAfter();
        return;
    }
    if (store()->getStringForKey(DAILY_BONUS_KEY) == sToday) {
        tryDailyPresentItemAfter();
        return;
    }
    if (Navigation::get().isFirstRunFlow()) {
        _lastDailyCheck = 0;  // the next check runs in full
        return;
    }
    if (!Navigation::get().openDailyRoulette()) {
        tryDailyPresentItemAfter();
        return;
    }
    store()->setStringForKey(DAILY_BONUS_KEY, sToday);
}

void GameUser::tryDailyPresentItemAfter() {
    if (_rakutenStarted) return;
    AdService::setRakutenSDK();
    _rakutenStarted = true;
}

// ================================ lifecycle ========================================================

void GameUser::applicationWillEnterForeground() {
    sPrevRestoreCheckSec = 0;
    if (!_pendingRestoreCheck) return;
    MyHelpers::delay(
        10.0f,
        [] {
            GameUser* user = GameUser::getInstance();
            BoolCallback pending = std::move(user->_pendingRestoreCheck);
            user->_pendingRestoreCheck = nullptr;
            if (pending) pending(false);
        },
        runningScene());
}
