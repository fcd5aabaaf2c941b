// GameUser's server clock and coin recovery on the manual clock: the due steps and the ceiling,
// broken intervals and steps (which must not hang the game), the clock standing still after a
// return to the foreground, and the time left to the next step.
#include "AccountTestSupport.h"

#include "util/MyHelpers.h"

#include "engine/Clock.h"

#include <string>
#include <vector>

namespace {

using account_test::AccountFixture;

constexpr const char* DATE = "2026-12-31";
constexpr const char* TIME = "10:00:00";

class GameUserRecoveryTest : public AccountFixture {
protected:
    static long long serverSeconds() { return MyHelpers::strDateTimeTo19700101Sec(std::string(DATE) + " " + TIME); }

    // An account whose last server answer said DATE TIME and whose recovery started `elapsed`
    // seconds before it.
    GameUser* account(long long coin, int interval, int step, int elapsed) {
        storeBalance(coin);
        store()->setIntegerForKey(StoreKeys::COIN_RECOVERY_SEC, interval);
        store()->setIntegerForKey(StoreKeys::RECOVERY_COIN, step);
        store()->setDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, double(serverSeconds() - elapsed));
        GameUser* user = relaunch();
        user->updateServerTime(nullptr, DATE, TIME);
        return user;
    }
};

TEST_F(GameUserRecoveryTest, DueStepsAreCreditedUpToTheCeilingAndTheNextPeriodStartsAtTheServerTime) {
    struct Case {
        long long coin;
        int elapsed;
        long long expected;
    } cases[] = {
        {3950, 2000, 4000},   // two steps of 25
        {3990, 2000, 4000},   // capped at 10
        {3000, 2000, 3050},   // two steps, the ceiling far away
        {3000, 899, 3000},    // not yet due
        {4000, 90000, 4000},  // at the ceiling
        {-1, 90000, -1},      // no balance granted yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + " after " + std::to_string(c.elapsed));
        GameUser* user = account(c.coin, 900, 25, c.elapsed);
        user->checkCoinRecovery();
        EXPECT_EQ(c.expected, user->getCoin());
        if (c.expected != c.coin) {
            EXPECT_EQ(serverSeconds(), user->getCoinRecoveryStartTime());
            EXPECT_DOUBLE_EQ(double(serverSeconds()), store()->getDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, 0));
            EXPECT_EQ(c.expected, store()->getLongLongForKey(StoreKeys::COIN, 0));
        }
    }
}

TEST_F(GameUserRecoveryTest, RecoveryFollowsTheLocalClockWhileInTheForeground) {
    GameUser* user = account(3000, 900, 25, 0);
    engine::Clock::advance(1799);
    user->checkCoinRecovery();
    EXPECT_EQ(3025, user->getCoin());
    // The recovery restarted at the last server time: the device clock since then is not counted
    // again, so the next step needs a full interval from the server answer.
    engine::Clock::advance(1);
    user->checkCoinRecovery();
    EXPECT_EQ(3025, user->getCoin());
}

TEST_F(GameUserRecoveryTest, BrokenIntervalOrStepCreditsNothingAndEnds) {
    struct Case {
        int interval;
        int step;
    } cases[] = {{0, 0}, {0, 25}, {900, 0}, {-900, 25}, {900, -25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.interval) + " / " + std::to_string(c.step));
        // A start at 0 leaves every missed interval of 56 years due.
        GameUser* user = account(100, c.interval, c.step, int(serverSeconds()));
        user->checkCoinRecovery();  // returns: that is the point
        EXPECT_EQ(100, user->getCoin());
        user->scheduleCoinNotification();
        EXPECT_GE(user->getRecoveryCoinSec(), 0);
    }
}

TEST_F(GameUserRecoveryTest, ClockStandsStillAfterAReturnToTheForegroundUntilTheNextServerAnswer) {
    GameUser* user = account(3000, 900, 25, 0);
    engine::Clock::advance(100);
    EXPECT_EQ(serverSeconds() + 100, user->getNow());

    // Back from the background: however long the device clock runs, no time passes.
    user->setAppActiveTime(MyHelpers::getCurrentTime());
    engine::Clock::advance(5000);
    EXPECT_EQ(serverSeconds(), user->getNow());
    user->checkCoinRecovery();
    EXPECT_EQ(3000, user->getCoin());

    // The next server answer sets the clock going again.
    engine::Clock::advance(1);
    user->updateServerTime(nullptr, DATE, "11:00:00");
    engine::Clock::advance(30);
    EXPECT_EQ(serverSeconds() + 3600 + 30, user->getNow());
    user->checkCoinRecovery();
    EXPECT_EQ(3100, user->getCoin());  // 3630 s: four steps
}

TEST_F(GameUserRecoveryTest, ServerTimeFromAnEmptyDateKeepsTheLastOneButResetsTheReference) {
    GameUser* user = account(3000, 900, 25, 0);
    engine::Clock::advance(50);
    user->updateServerTime(nullptr, "", "");
    EXPECT_EQ(DATE, GameUser::sToday);
    EXPECT_EQ(serverSeconds(), user->getNow());
}

TEST_F(GameUserRecoveryTest, TimeToTheNextStepCountsFromTheStartAndIsZeroAtTheCeiling) {
    GameUser* user = account(3000, 900, 25, 800);
    EXPECT_EQ(100, user->getRecoveryCoinSec());
    engine::Clock::advance(250);
    EXPECT_EQ(0, user->getRecoveryCoinSec());  // overdue
    user = account(4000, 900, 25, 800);
    EXPECT_EQ(0, user->getRecoveryCoinSec());
}

TEST_F(GameUserRecoveryTest, ReturnToTheForegroundAnswersAParkedRestoreCheckFalseTenSecondsLater) {
    GameUser* user = relaunch();
    GameUser::sPrevRestoreCheckSec = 1234;
    std::vector<bool> answers;
    user->setPendingRestoreCheck([&](bool ok) { answers.push_back(ok); });
    user->applicationWillEnterForeground();
    EXPECT_EQ(0, GameUser::sPrevRestoreCheckSec);
    step(59, 1.0 / 6);  // 9.8 s
    EXPECT_TRUE(answers.empty());
    step(3, 1.0 / 6);
    EXPECT_EQ(std::vector<bool>{false}, answers);
    EXPECT_FALSE(user->hasPendingRestoreCheck());
    step(120, 1.0 / 6);
    EXPECT_EQ(1u, answers.size());

    // Nothing parked: nothing happens later.
    user->applicationWillEnterForeground();
    step(120, 1.0 / 6);
    EXPECT_EQ(1u, answers.size());
}

}  // namespace
