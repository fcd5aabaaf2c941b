// GameUser: the balance (refusal, cap, first grant, the integrity tag), the rank (steps with their
// carry-over, the maximum, the ceiling bonus), the table locks, the one-time sharing bonus, the
// design unlocks and the announcements they put in the toast queue, and the local effect of a
// deal on the jackpot.
#include "AccountTestSupport.h"

#include "account/Games.h"
#include "screens/PopupMenuCCB.h"
#include "ui/ToastMessage.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"

#include "engine/Label.h"

#include <climits>
#include <string>
#include <vector>

namespace {

using account_test::AccountFixture;

// Fixture for the account tests. A test writes a state into the store, calls relaunch() to get an
// account built from it, acts on that account, and then reads the account, the store or the toast
// queue. A second relaunch() shows what was really stored and not just held in memory. After a
// relaunch() the tests take the account pointer afresh before they use it again.
class GameUserTest : public AccountFixture {
protected:
    // Rank settings as the app parameters leave them in the store.
    static void storeRank(int rank, int progress, int upBetCoin, int up, int max = 100) {
        // Progress is the amount already bet toward the next step, upBetCoin the size of a step
        // and up the ranks a step gives: with storeRank(4, 0, 1000, 2) a bet of 1000 lifts rank 4
        // to 6.
        store()->setIntegerForKey(StoreKeys::RANK_RANK, rank);
        store()->setIntegerForKey(StoreKeys::RANK_COIN, progress);
        store()->setIntegerForKey(StoreKeys::RANK_UP_BET_COIN, upBetCoin);
        store()->setIntegerForKey(StoreKeys::RANK_UP, up);
        store()->setIntegerForKey(StoreKeys::RANK_MAX, max);
    }

    // What the toast queue holds, as (title, message) texts.
    static std::vector<std::pair<std::string, std::string>> queuedToasts() {
        // The queue is read in order and left as it is, so a comparison with a whole vector also
        // checks the order of the toasts and that there is no extra one.
        std::vector<std::pair<std::string, std::string>> texts;
        for (const MyHelpers::ToastItem& item : MyHelpers::sToasts) {
            auto* toast = dynamic_cast<ToastMessage*>(item.node.get());
            // A queued node of another type is recorded as a pair of question marks instead of
            // being skipped, so it makes the comparison fail.
            if (!toast) {
                texts.emplace_back("?", "?");
                continue;
            }
            // A missing label reads as empty text. The expected pairs for rank and table
            // announcements therefore have an empty title, whether the toast has no title label or
            // a blank one.
            texts.emplace_back(toast->getTitleLabel() ? toast->getTitleLabel()->getString() : "",
                               toast->getDetailLabel() ? toast->getDetailLabel()->getString() : "");
        }
        return texts;
    }

    // Builds the expected text from the localized string, so it follows the language in use. The
    // string must contain "%d": without it find() returns npos and replace() throws
    // std::out_of_range.
    static std::string rankUpText(int rank) {
        std::string text = LocalizedString("ランク%dに上がりました！");
        text.replace(text.find("%d"), 2, std::to_string(rank));
        return text;
    }

    // addCoin's answer, checking that it came exactly once before the call returned.
    static bool addCoin(GameUser* user, int64_t delta) {
        // The callback writes to these locals by reference, so it has to run before addCoin
        // returns. If no answer comes, the result stays false and the count stays 0.
        int calls = 0;
        bool result = false;
        user->addCoin(
            [&](bool ok) {
                ++calls;
                result = ok;
            },
            delta);
        // EXPECT and not ASSERT, because a fatal googletest assertion can only stand in a function
        // that returns void.
        EXPECT_EQ(calls, 1);
        return result;
    }
};

// ---- balance -----------------------------------------------------------------------------------

TEST_F(GameUserTest, OverdraftIsRefusedAndChangesNothing) {
    storeBalance(500);
    // Progress starts at 100 and not 0, so a refused bet of 600 that was counted by mistake would
    // show up as 700.
    storeRank(0, 100, 1000, 1);
    GameUser* user = relaunch();

    EXPECT_FALSE(addCoin(user, -600));
    EXPECT_EQ(user->getCoin(), 500);
    EXPECT_EQ(user->getRankCoin(), 100);  // a refused bet does not count toward the rank
    // The second account reads the store, which shows that the refusal wrote nothing there either.
    EXPECT_EQ(relaunch()->getCoin(), 500);

    // The whole balance may be bet.
    EXPECT_TRUE(addCoin(user = GameUser::getInstance(), -500));
    EXPECT_EQ(user->getCoin(), 0);
    // 100 + 500 = 600, still below the step of 1000, so the rank does not move and nothing is
    // taken off the progress.
    EXPECT_EQ(user->getRankCoin(), 600);
}

TEST_F(GameUserTest, FirstGrantFromNoBalanceLandsOnTheAmountAndIsStoredWithItsTag) {
    GameUser* user = relaunch();
    ASSERT_EQ(user->getCoin(), -1);  // fresh install: nothing granted yet

    EXPECT_TRUE(addCoin(user, 5001));
    // The -1 of a fresh install takes part in the sum: -1 + 5001 = 5000. A first grant therefore
    // has to pass one more than the balance it is to leave.
    EXPECT_EQ(user->getCoin(), 5000);
    EXPECT_EQ(store()->getStringForKey(StoreKeys::COIN), "5000");
    EXPECT_EQ(store()->getStringForKey(StoreKeys::COIN_DIGIT), GameUser::createCoinMD5(5000));
    // Loading checks the text against its tag, so getting 5000 back shows that both were written
    // together. A pair that did not match would load as 0.
    EXPECT_EQ(relaunch()->getCoin(), 5000);
}

TEST_F(GameUserTest, NegativeBalanceAcceptsAnyChange) {
    GameUser* user = relaunch();
    // The overdraft rule does not apply below zero: -1 - 100 = -101 is accepted, while a balance
    // of 0 refuses even a bet of 1. A true answer alone does not mean that the balance is zero or
    // more.
    EXPECT_TRUE(addCoin(user, -100));
    EXPECT_EQ(user->getCoin(), -101);
}

TEST_F(GameUserTest, BalanceIsCappedAtTheLargestBalance) {
    struct Case {
        int64_t start;
        int64_t delta;
    };
    // The first two sums still fit in 64 bits. The third, 1 + INT64_MAX, does not, and signed
    // overflow is undefined in C++, so the account has to decide on the cap without first forming
    // the sum.
    const Case cases[] = {
        {9999999999999990LL, 100}, {9999999999999999LL, 1}, {1, INT64_MAX},  // beyond what the balance's type holds
    };
    for (const Case& c : cases) {
        storeBalance(c.start);
        GameUser* user = relaunch();
        // Reaching the cap is not a refusal: the answer is true and the part above the cap is
        // dropped.
        EXPECT_TRUE(addCoin(user, c.delta));
        EXPECT_EQ(user->getCoin(), GameUser::MAX_COIN) << c.start << " + " << c.delta;
        EXPECT_EQ(relaunch()->getCoin(), GameUser::MAX_COIN);
    }
}

TEST_F(GameUserTest, TagIsTheDigestOfTheTextWithTheSaltAfterIt) {
    // The underscore belongs to the digested text, while the suffix is appended to the digest as
    // it stands. If either part changed, balances already stored would no longer match their tags
    // and would load as zero.
    EXPECT_EQ(GameUser::createCoinMD5(5000), MyHelpers::createMD5("5000_") + "tEstCoin1");
    EXPECT_EQ(GameUser::createCoinMD5(-1), MyHelpers::createMD5("-1_") + "tEstCoin1");
}

TEST_F(GameUserTest, DamagedBalanceLoadsAsZeroAndKeepsItsTextUntilTheNextWrite) {
    struct Case {
        const char* name;
        const char* text;
        std::string tag;
    };
    const Case cases[] = {
        {"tampered text, old tag", "123456", GameUser::createCoinMD5(500)},
        {"tag of another salt", "500", MyHelpers::createMD5("500_") + "otherSalt"},
        {"no tag", "500", ""},
        {"not a number", "lots", GameUser::createCoinMD5(500)},
        {"beyond 64 bits", "99999999999999999999999", GameUser::createCoinMD5(500)},
    };
    for (const Case& c : cases) {
        store()->setStringForKey(StoreKeys::COIN, c.text);
        store()->setStringForKey(StoreKeys::COIN_DIGIT, c.tag);
        GameUser* user = relaunch();
        // Zero and not -1: damaged data is not taken for a fresh install. The difference matters
        // for the bet below, because a balance of -1 would accept it.
        EXPECT_EQ(user->getCoin(), 0) << c.name;
        // Loading only reads here. The damaged text stays in the store until a successful change
        // writes a new balance.
        EXPECT_EQ(store()->getStringForKey(StoreKeys::COIN), c.text) << c.name;
        EXPECT_FALSE(addCoin(user, -1)) << c.name;  // nothing to bet
        // The sum starts from the loaded 0 and not from the number in the text: 0 + 10 = 10. This
        // write replaces text and tag together, so the next load finds them matching.
        EXPECT_TRUE(addCoin(user, 10)) << c.name;
        EXPECT_EQ(relaunch()->getCoin(), 10) << c.name;  // the next write makes it whole again
    }
}

TEST_F(GameUserTest, BetLeavingTheBalanceJustBelowTheCeilingStartsRecoveryOnceTheServerDateIsKnown) {
    storeBalance(4001);
    // A start time of 0 is the state in which no recovery has been started yet.
    store()->setDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, 0);
    GameUser* user = relaunch();

    ASSERT_TRUE(addCoin(user, -2));  // 3999, but no server answer yet
    EXPECT_EQ(user->getCoinRecoveryStartTime(), 0);

    // The server's date and time are static members, so the test can set them directly instead of
    // scripting an answer.
    GameUser::sToday = "2026-12-31";
    GameUser::sTime = "10:00:00";
    const long long server = MyHelpers::strDateTimeTo19700101Sec("2026-12-31 10:00:00");
    // Recovery starts on a bet that lands on 3999, so the balance first has to go back up to 4001
    // before a second bet of 2 can reach that value again.
    ASSERT_TRUE(addCoin(user, 2));  // 4001: a win starts nothing
    EXPECT_EQ(user->getCoinRecoveryStartTime(), 0);
    ASSERT_TRUE(addCoin(user, -2));  // 3999: the effective ceiling - 1
    EXPECT_EQ(user->getCoinRecoveryStartTime(), server);
    // The start time is kept in the store as a double, which holds whole seconds of this size
    // exactly, so the value read back equals the integer.
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME), double(server));
    EXPECT_EQ(user->getRecoveryCoinSec(), 900);  // a whole interval to go
    // Sixty steps of one second each: 900 - 60 = 840 seconds remain of the interval.
    step(60, 1.0);
    EXPECT_EQ(user->getRecoveryCoinSec(), 840);  // the server clock runs on with the local one

    storeBalance(5000);
    store()->setDoubleForKey(StoreKeys::COIN_RECOVERY_START_TIME, 0);
    user = relaunch();
    ASSERT_TRUE(addCoin(user, -500));  // 4500: not the exact value
    EXPECT_EQ(user->getCoinRecoveryStartTime(), 0);
    EXPECT_EQ(user->getRecoveryCoinSec(), 0);  // above the ceiling
}

TEST_F(GameUserTest, ResetCoinStoresTenThousandWithItsTag) {
    GameUser* user = relaunch();
    user->resetCoin();
    // The amount is set and not added: starting from the -1 of a fresh install, an addition would
    // have given 9999.
    EXPECT_EQ(user->getCoin(), 10000);
    EXPECT_EQ(relaunch()->getCoin(), 10000);
}

TEST_F(GameUserTest, CoinDisplayCallbackIsCalledOnlyWhenSet) {
    GameUser* user = relaunch();
    user->updateCoinDisplay();  // none set: nothing happens
    int calls = 0;
    user->setCoinDisplayCallback([&] { ++calls; });
    user->updateCoinDisplay();
    EXPECT_EQ(calls, 1);
    // Passing nullptr takes the callback away again. A callback that captures references, as this
    // one does, has to be removed before what it refers to goes out of scope.
    user->setCoinDisplayCallback(nullptr);
    user->updateCoinDisplay();
    EXPECT_EQ(calls, 1);
}

// ---- rank --------------------------------------------------------------------------------------

TEST_F(GameUserTest, RankStepsCarryTheSurplusOverToTheNextBet) {
    storeBalance(100000);
    storeRank(0, 900, 1000, 1);
    GameUser* user = relaunch();

    // 900 + 2300 = 3200 holds three whole steps of 1000, so the rank rises by 3. The progress is
    // lowered by one step only: 3200 - 1000 = 2200.
    ASSERT_TRUE(addCoin(user, -2300));
    EXPECT_EQ(user->getRankCoin(), 2200);  // one step's worth taken off
    EXPECT_EQ(user->getRank(), 3);         // three steps counted
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::RANK_RANK), 3);
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::RANK_COIN), 2200);

    // The surplus raises the rank again on the next bet of any size.
    ASSERT_TRUE(addCoin(user, -1));
    // 2200 + 1 = 2201 holds two whole steps, so the rank goes from 3 to 5, and one step comes off
    // again: 2201 - 1000 = 1201.
    EXPECT_EQ(user->getRankCoin(), 1201);
    EXPECT_EQ(user->getRank(), 5);
    EXPECT_EQ(relaunch()->getRank(), 5);
}

TEST_F(GameUserTest, BetsBelowAStepCountAndOutliveTheProcess) {
    storeBalance(100000);
    storeRank(4, 0, 1000, 2);
    GameUser* user = relaunch();
    // One short of the step of 1000: the bet is added to the progress, but the rank stays where it
    // is.
    ASSERT_TRUE(addCoin(user, -999));
    EXPECT_EQ(user->getRank(), 4);
    EXPECT_EQ(user->getRankCoin(), 999);
    user = relaunch();  // the progress is in the store, not only in memory
    EXPECT_EQ(user->getRankCoin(), 999);
    // 999 + 1 = 1000 completes exactly one step, which is worth two ranks here: 4 + 2 = 6, with
    // 1000 - 1000 = 0 left over.
    ASSERT_TRUE(addCoin(user, -1));
    EXPECT_EQ(user->getRank(), 6);  // ranks per step: 2
    EXPECT_EQ(user->getRankCoin(), 0);
}

TEST_F(GameUserTest, RankStopsAtTheMaximum) {
    storeBalance(100000);
    storeRank(99, 0, 1000, 1, 100);
    GameUser* user = relaunch();

    // 99 + 5 would be 104, so the rank is held at the maximum of 100.
    ASSERT_TRUE(addCoin(user, -5000));
    EXPECT_EQ(user->getRank(), 100);  // five steps, capped
    const int progress = user->getRankCoin();
    // At the maximum the bet itself is still accepted and paid from the balance; only its effect
    // on the progress is gone.
    ASSERT_TRUE(addCoin(user, -5000));
    EXPECT_EQ(user->getRank(), 100);
    EXPECT_EQ(user->getRankCoin(), progress);  // at the maximum bets no longer count

    // A stored rank above the maximum loads as the maximum.
    storeRank(120, 0, 1000, 1, 100);
    EXPECT_EQ(relaunch()->getRank(), 100);
}

TEST_F(GameUserTest, NoStepSizeMeansNoRankGrowthAndNoFault) {
    storeBalance(100000);
    // Dividing the progress by a step size of 0 would fault, so the account has to skip rank
    // growth before it gets that far. The bet still goes through.
    storeRank(0, 0, 0, 1);  // no app parameters yet
    GameUser* user = relaunch();
    ASSERT_TRUE(addCoin(user, -500));
    EXPECT_EQ(user->getRank(), 0);
    EXPECT_TRUE(MyHelpers::sToasts.empty());
}

TEST_F(GameUserTest, CeilingBonusIsTheLastMatchingPairInStoredOrder) {
    storeBalance(100000);
    storeRank(0, 0, 1000, 1);
    // The pairs are (rank, bonus) and are out of order on purpose. A pair matches when its rank is
    // not above the current one, and the last match in the list wins, so a list must be stored in
    // rising order of rank if the highest matching rank is to decide.
    store()->setStringForKey(StoreKeys::RANK_RECOVERY_MAX_COIN_PLUS_LIST,
                             MyHelpers::vectorIntInt2string({{0, 100}, {2, 300}, {1, 200}, {9, 900}}));
    GameUser* user = relaunch();

    // At rank 1 the pairs (0, 100) and (1, 200) match; (1, 200) stands later in the list, so the
    // bonus is 200.
    ASSERT_TRUE(addCoin(user, -1000));  // rank 1
    EXPECT_EQ(user->getRecoveryMaxCoinPlus(), 200);
    ASSERT_TRUE(addCoin(user, -1000));  // rank 2: (2, 300) matches but (1, 200) comes later
    EXPECT_EQ(user->getRecoveryMaxCoinPlus(), 200);
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::RANK_RECOVERY_MAX_COIN_PLUS), 200);
    // The bonus is added to the base ceiling, which is 4000 on a fresh install.
    EXPECT_EQ(user->getEffectiveRecoveryMaxCoin(), 4000 + 200);
}

// ---- locks and announcements -------------------------------------------------------------------

TEST_F(GameUserTest, LockTableDecidesByTheFirstPairOfTheGame) {
    store()->setIntegerForKey(StoreKeys::RANK_RANK, 2);
    store()->setStringForKey(StoreKeys::RANK_LOCK_GAMES, MyHelpers::vectorInt2string({6, 9}));
    // The pairs are (rank needed, game). Game 6 has two of them and only (3, 6) counts: at rank 1
    // it stays locked although (1, 6) would open it.
    store()->setStringForKey(StoreKeys::RANK_UNLOCK_GAMES, MyHelpers::vectorIntInt2string({{3, 6}, {1, 6}}));
    GameUser* user = relaunch();

    struct Case {
        int game;
        int rank;
        bool locked;
    };
    const Case cases[] = {
        {6, 2, true},  {6, 3, false}, {6, 1, true},  // the first pair (3, 6) decides
        {6, -1, true},                               // -1: the current rank, 2
        {7, 0, false},                               // not in the locked list
        {9, 0, false},                               // locked without a pair: free
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user->isLockedGame(c.game, c.rank), c.locked) << "game " << c.game << " rank " << c.rank;
    }
}

TEST_F(GameUserTest, RankStepAnnouncesTheRankAndEveryTableItFrees) {
    storeBalance(100000);
    storeRank(2, 0, 1000, 1);
    store()->setStringForKey(StoreKeys::RANK_LOCK_GAMES, MyHelpers::vectorInt2string({6, 8, 7}));
    // The step from rank 2 to 3 frees only a table whose needed rank lies above 2 and not above 3.
    // That is table 6; table 7 needed 1 and table 8 needs 5.
    store()->setStringForKey(StoreKeys::RANK_UNLOCK_GAMES, MyHelpers::vectorIntInt2string({{3, 6}, {5, 8}, {1, 7}}));
    GameUser* user = relaunch();

    ASSERT_TRUE(addCoin(user, -1000));  // rank 2 -> 3
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", rankUpText(3)}, {"", Games::getGameName(6)},  // table 7 was free already, table 8 needs rank 5
    };
    // The whole queue is compared, so the rank has to come first, then the freed table, and
    // nothing after it.
    EXPECT_EQ(queuedToasts(), expected);
    EXPECT_FALSE(user->isLockedGame(6));
    EXPECT_TRUE(user->isLockedGame(8));
}

TEST_F(GameUserTest, RankChangeWithoutANodeOnlyStores) {
    storeRank(3, 10, 1000, 1);
    GameUser* user = relaunch();
    // Without a node no toast is queued, and the store still holds the rank of 3 and the progress
    // of 10.
    user->afterRankUp(2, nullptr);
    EXPECT_TRUE(MyHelpers::sToasts.empty());
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::RANK_RANK), 3);
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::RANK_COIN), 10);
}

TEST_F(GameUserTest, ShareBonusIsGivenOnceAndAnnouncedAfterTheDelay) {
    storeRank(4, 0, 1000, 1, 100);
    store()->setIntegerForKey(StoreKeys::RANK_SHARE_UP, 3);
    GameUser* user = relaunch();

    // The flag that marks the bonus as given has to stay false here. If it were set without a
    // share, the real share below would bring nothing.
    user->rankUpAfterShare(scene);  // not shared yet: nothing
    EXPECT_EQ(user->getRank(), 4);
    EXPECT_FALSE(store()->getBoolForKey(StoreKeys::SHARED_RANK_UP, false));

    // Set after the account was built, so rankUpAfterShare must look it up in the store at each
    // call and not rely on a value read at launch.
    store()->setBoolForKey(StoreKeys::SHARED, true);  // shared meanwhile: honoured at the next entry
    user->rankUpAfterShare(scene);
    // 4 + 3 = 7: the stored bonus is added to the current rank.
    EXPECT_EQ(user->getRank(), 7);
    EXPECT_TRUE(store()->getBoolForKey(StoreKeys::SHARED_RANK_UP, false));
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::RANK_RANK), 7);  // kept even if the screen leaves
    EXPECT_TRUE(MyHelpers::sToasts.empty());

    // Twelve steps of 0.025 seconds cover the delay of the toast. The rank was stored before it,
    // so leaving the screen early can only lose the announcement.
    step(12, 0.025);  // 0.3 s
    const std::vector<std::pair<std::string, std::string>> expected = {{"", rankUpText(7)}};
    EXPECT_EQ(queuedToasts(), expected);

    // Neither the same account nor a freshly loaded one gives the bonus again, because the flag is
    // in the store. Otherwise the rank would climb to 10 and then 13.
    user->rankUpAfterShare(scene);
    relaunch()->rankUpAfterShare(scene);
    EXPECT_EQ(GameUser::getInstance()->getRank(), 7);
}

TEST_F(GameUserTest, ShareBonusStopsAtTheMaximumRank) {
    storeRank(9, 0, 1000, 1, 10);
    store()->setIntegerForKey(StoreKeys::RANK_SHARE_UP, 5);
    store()->setBoolForKey(StoreKeys::SHARED, true);
    GameUser* user = relaunch();
    // 9 + 5 would be 14; the bonus is cut to the maximum of 10.
    user->rankUpAfterShare(scene);
    EXPECT_EQ(user->getRank(), 10);
}

TEST_F(GameUserTest, UnlockCheckGrantsTheDesignsOfThatRankUpToTheListLength) {
    // Card faces: two unlock at rank 5, one at 7; card backs: one at 5; backgrounds: one at 6.
    const int cardUnlocks[] = {5, 7, 5};
    // The two faces for rank 5 sit at positions 0 and 2, with the one for rank 7 between them, so
    // the designs must be counted by their rank and not by their place in the list.
    for (int n = 0; n < 3; ++n) {
        store()->setIntegerForKey(StoreKeys::CARD_UNLOCK(n), cardUnlocks[n]);
        store()->setStringForKey(StoreKeys::CARD_URL(n), "http://contents.test/card" + std::to_string(n));
    }
    store()->setIntegerForKey(StoreKeys::CARD_BACK_UNLOCK(0), 5);
    store()->setIntegerForKey(StoreKeys::BACKGROUND_UNLOCK(0), 6);
    store()->setIntegerForKey(StoreKeys::UNLOCKED_CARD_BACK_COUNT, 1);  // granted before
    GameUser* user = relaunch();

    // Card faces go from 0 to 2. The card back would go from 1 to 2, but the list holds one, so
    // the count stays at 1.
    user->unlockCheck(scene, 5);
    EXPECT_EQ(user->getUnlockedCardCount(), 2);
    EXPECT_EQ(user->getUnlockedCardBackCount(), 1);  // already as many as the list holds
    EXPECT_EQ(user->getUnlockedBackgroundCount(), 0);
    EXPECT_EQ(store()->getIntegerForKey(StoreKeys::UNLOCKED_CARD_COUNT), 2);

    const std::string got = LocalizedString("GET!");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {got, LocalizedString("新しい「カード図柄」ゲット！")},
        {got, LocalizedString("新しい「カード図柄」ゲット！")},
    };
    // One toast comes for each design granted. The card back held at its limit brings none.
    EXPECT_EQ(queuedToasts(), expected);

    user->unlockCheck(scene, 6);
    EXPECT_EQ(user->getUnlockedBackgroundCount(), 1);
    EXPECT_EQ(relaunch()->getUnlockedBackgroundCount(), 1);
}

// ---- video reward ------------------------------------------------------------------------------

TEST_F(GameUserTest, VideoRewardAddsTheAmountAndShowsTheChipPopup) {
    storeBalance(300);
    store()->setIntegerForKey(StoreKeys::RECOVERY_MOVIE_COIN, 123400);
    GameUser* user = relaunch();
    int refreshed = 0;
    user->setCoinDisplayCallback([&] { ++refreshed; });

    // 300 + 123400 = 123700. The call also refreshes the coin display through the callback, once,
    // so a caller need not do it again.
    user->addCoinForMovie();
    EXPECT_EQ(user->getCoin(), 123700);
    EXPECT_EQ(refreshed, 1);
    // Checked first and fatally, because back() on an empty container is undefined behaviour.
    ASSERT_FALSE(MyHelpers::sPopups.empty());
    auto* popup = dynamic_cast<PopupMenuCCB*>(MyHelpers::sPopups.back().second);
    ASSERT_NE(popup, nullptr);
    // The popup's parts are found by tag: 2 is the amount label and 3 the chip beside it. Changing
    // these tags in the popup breaks the lookups here.
    auto* label = dynamic_cast<engine::Label*>(MyHelpers::findByTag(popup, 2));
    ASSERT_NE(label, nullptr);
    // The popup shows hundredths of the stored amount: 123400 / 100 = 1,234.
    EXPECT_EQ(label->getString(), "1,234 GET!!");
    engine::Node* chip = MyHelpers::findByTag(popup, 3);
    ASSERT_NE(chip, nullptr);
    // The chip sits 5 units left of the label's left edge, so its place depends on the width of
    // the text and has to be worked out after the text is set.
    EXPECT_FLOAT_EQ(chip->getPositionX(), label->getBoundingBox().getMinX() - 5);
}

TEST_F(GameUserTest, LongVideoRewardBreaksTheLine) {
    storeBalance(0);
    store()->setIntegerForKey(StoreKeys::RECOVERY_MOVIE_COIN, 1000000000);  // 10,000,000 chips
    GameUser* user = relaunch();
    user->addCoinForMovie();
    ASSERT_FALSE(MyHelpers::sPopups.empty());
    auto* label = dynamic_cast<engine::Label*>(MyHelpers::findByTag(MyHelpers::sPopups.back().second, 2));
    ASSERT_NE(label, nullptr);
    // With an amount this long the space before GET!! becomes a line break.
    EXPECT_EQ(label->getString(), "10,000,000\nGET!!");
}

// ---- construction ------------------------------------------------------------------------------

TEST_F(GameUserTest, FreshInstallStartsFromTheInitialValues) {
    // Nothing is in the store, so the getters return their defaults. Other tests build on them,
    // for instance on the ceiling of 4000 and the interval of 900 seconds.
    GameUser* user = relaunch();
    EXPECT_EQ(user->getCoin(), -1);
    EXPECT_EQ(user->getRank(), 0);
    EXPECT_EQ(user->getMaxRank(), 100);
    EXPECT_EQ(user->getRecoveryMaxCoin(), 4000);
    EXPECT_EQ(user->getRecoveryCoin(), 25);
    EXPECT_EQ(user->getCoinRecoverySec(), 900);
    EXPECT_FLOAT_EQ(user->getJackpotUpdateSec(), 60);
    EXPECT_TRUE(user->isAdBanner());
    EXPECT_EQ(user->getRakutenGetChip(), 200000);
    EXPECT_TRUE(user->getUserId().empty());
    EXPECT_TRUE(user->getJackpots().empty());
}

TEST_F(GameUserTest, AdPolicyWithAWrongTagFallsBackToTheDefault) {
    store()->setFloatForKey(StoreKeys::AD_INTERSTITIAL, 40);
    store()->setBoolForKey(StoreKeys::AD_BANNER, false);
    store()->setStringForKey(StoreKeys::DAILY_PRESENT_DAY, "2026-12-30");
    // The tag covers both settings in one text: the banner flag as 0 or 1, then the interstitial
    // value as a whole number, here 0 and 40.
    store()->setStringForKey(StoreKeys::AD_DIGIT, MyHelpers::createMD5("0_40_tEstAdPl1"));
    GameUser* user = relaunch();
    EXPECT_FLOAT_EQ(user->getAdInterstitial(), 40);  // the tag matches: kept
    EXPECT_FALSE(user->isAdBanner());

    store()->setStringForKey(StoreKeys::AD_DIGIT, MyHelpers::createMD5("0_10_tEstAdPl1"));
    user = relaunch();
    // One wrong tag resets both settings, not just the one that differs. Loading also empties the
    // stored day of the daily present, so here, unlike with a damaged balance, the load itself
    // writes to the store.
    EXPECT_FLOAT_EQ(user->getAdInterstitial(), 0);
    EXPECT_TRUE(user->isAdBanner());
    EXPECT_EQ(store()->getStringForKey(StoreKeys::DAILY_PRESENT_DAY), "");
}

TEST_F(GameUserTest, UserIdIsKeptOnlyWithItsTag) {
    store()->setStringForKey(StoreKeys::USER_ID, "u123");
    store()->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5("u123"));
    EXPECT_EQ(relaunch()->getUserId(), "u123");
    // The id is unchanged, but the tag belongs to another one, so the account loads with an empty
    // id, as one without a registration does.
    store()->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5("u999"));
    EXPECT_EQ(relaunch()->getUserId(), "");
}

TEST_F(GameUserTest, StoredListsAndProductsAreReadUpToTheirEnds) {
    // Each list is stored under numbered keys and read from the first index up to the first entry
    // that marks its end. The entry at index 2 is there to show that nothing behind the end is
    // picked up.
    store()->setFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(0), 24);
    store()->setStringForKey(StoreKeys::UNUSE_MESSAGE_EN(0), "Come back");
    store()->setFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(1), -1);  // ends the list
    store()->setFloatForKey(StoreKeys::UNUSE_MESSAGE_HOUR(2), 48);
    store()->setIntegerForKey(StoreKeys::BACKGROUND_UNLOCK(0), 3);
    store()->setBoolForKey(StoreKeys::BACKGROUND_BOTTOM_LEFT(0), false);
    // Products are numbered from 1, while the other lists here start at 0. The valid product at
    // index 3 must not be read, because the broken one at 2 has already ended the list.
    GameUser::MyPayProduct product("velmora.pay.1000");
    product.priceText = "$0.99";
    store()->setStringForKey(StoreKeys::PAY_PRODUCT(1), product.toString());
    store()->setStringForKey(StoreKeys::PAY_PRODUCT(2), "broken");  // not three pieces: ends the list
    store()->setStringForKey(StoreKeys::PAY_PRODUCT(3), product.toString());
    GameUser* user = relaunch();

    ASSERT_EQ(user->getNotifications().size(), 1u);
    EXPECT_FLOAT_EQ(user->getNotifications()[0].hour, 24);
    EXPECT_EQ(user->getNotifications()[0].en, "Come back");
    ASSERT_EQ(user->getDownloadBackgrounds().size(), 1u);
    EXPECT_EQ(user->getDownloadBackgrounds()[0].unlock, 3);
    EXPECT_FALSE(user->getDownloadBackgrounds()[0].bottomLeft);
    ASSERT_EQ(user->getPayProducts().size(), 1u);
    EXPECT_EQ(user->getPayProducts()[0].productId, "velmora.pay.1000");
    EXPECT_EQ(user->getPayProducts()[0].priceText, "$0.99");
}

// ---- jackpot: the local effect of a deal -------------------------------------------------------

TEST_F(GameUserTest, DealFeedsThePendingContributionOfJackpotTablesOnly) {
    store()->setFloatForKey(StoreKeys::JACKPOT_PERCENTAGE, 1);
    store()->setFloatForKey(StoreKeys::JACKPOT_SAVE(2), 12.5f);
    store()->setFloatForKey(StoreKeys::JACKPOT_SAVE(4), 0);  // nothing pending: no item
    GameUser* user = relaunch();
    // A contribution left over from an earlier run is loaded again, while the 0 stored for table 4
    // creates no item at all.
    EXPECT_FLOAT_EQ(user->getJackpotItem(2).pending, 12.5f);
    EXPECT_EQ(user->getJackpots().count(4), 0u);

    std::vector<std::pair<bool, int>> answers;
    auto record = [&](bool ok, int value) { answers.emplace_back(ok, value); };
    // 500 at 1 percent adds 5, so the two deals on table 1 leave 10 pending.
    user->updateProgressiveJackpot(1, 500, 1, record);
    user->updateProgressiveJackpot(1, 500, 1, record);
    user->updateProgressiveJackpot(3, 500, 1, record);  // no jackpot on table 3
    EXPECT_FLOAT_EQ(user->getJackpotItem(1).pending, 10);
    EXPECT_EQ(user->getJackpots().count(3), 0u);
    // Each deal is answered at once with (true, 0), also the one on a table without a jackpot. A
    // caller cannot tell from the answer whether anything was added.
    const std::vector<std::pair<bool, int>> expected = {{true, 0}, {true, 0}, {true, 0}};
    EXPECT_EQ(answers, expected);

    // Writes the pending amounts to the store, where the next account finds the 10 again.
    user->saveOnToBackground();
    EXPECT_FLOAT_EQ(relaunch()->getJackpotItem(1).pending, 10);
}

}  // namespace
