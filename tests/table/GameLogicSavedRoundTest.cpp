// The saved round: the two keys written on going to the background and cleared on return, and
// the credit at the next start after the process ended in the background, paid once.
#include "GameLogicTestSupport.h"

using namespace poker_test;

namespace {

const std::vector<Ident> kThreeAces = {{1, S}, {1, H}, {1, C}, {7, D}, {9, S}};

int64_t gotCent() { return MyUserDefault::getInstance()->getLongLongForKey(StoreKeys::PLAY_GOT_CENT, -1); }
int betCent() { return MyUserDefault::getInstance()->getIntegerForKey(StoreKeys::PLAY_BET_CENT, -1); }

}  // namespace

TEST_F(GameLogicFixture, KilledBetweenDealAndDrawCreditsTheStakeOnceAtTheNextStart) {
    VideoPoker::GameLogic& table = open(6, 3);  // 4 lines
    logic->dealOrDraw();
    step(30);
    table.saveOnBackground();
    EXPECT_EQ(gotCent(), 0);
    EXPECT_EQ(betCent(), 3 * 4 * 100);
    // The process ends in the background: no returnCoin.
    logic.reset();
    account.deltas.clear();

    EXPECT_EQ(VideoPoker::GameLogic::creditSavedRound(&account), 1200);
    EXPECT_EQ(account.deltas, std::vector<int64_t>{1200});
    EXPECT_EQ(gotCent(), 0);
    EXPECT_EQ(betCent(), 0);
    EXPECT_EQ(VideoPoker::GameLogic::creditSavedRound(&account), 0) << "paid once";
    EXPECT_EQ(account.deltas.size(), 1u);
}

TEST_F(GameLogicFixture, KilledDuringTheOfferCreditsOnlyTheRemainingWin) {
    VideoPoker::GameLogic& table = open(1, 1);
    deal(kThreeAces);
    drawWith({0, 1, 2, 3, 4});
    ASSERT_EQ(table.getWon(), 300);
    table.onDouble(true);  // 150 banked now, 150 at risk
    step(30);
    table.saveOnBackground();
    EXPECT_EQ(gotCent(), 150);
    EXPECT_EQ(betCent(), 0) << "the round was drawn: its stake is spent";
    logic.reset();
    account.deltas.clear();
    EXPECT_EQ(VideoPoker::GameLogic::creditSavedRound(&account), 150);
}

TEST_F(GameLogicFixture, BackgroundAndReturnLeaveNothingToCredit) {
    VideoPoker::GameLogic& table = open(1, 2);
    logic->dealOrDraw();
    step(30);
    table.saveOnBackground();
    ASSERT_EQ(betCent(), 200);
    VideoPoker::GameLogic::clearSavedRound();
    EXPECT_EQ(gotCent(), 0);
    EXPECT_EQ(betCent(), 0);
    const size_t before = account.deltas.size();
    EXPECT_EQ(VideoPoker::GameLogic::creditSavedRound(&account), 0);
    EXPECT_EQ(account.deltas.size(), before);
}

TEST_F(GameLogicFixture, NothingAtStakeWritesZeroes) {
    // Before the first deal, and after a settled loss.
    VideoPoker::GameLogic& table = open(1, 1);
    MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::PLAY_BET_CENT, 999);  // left from earlier
    table.saveOnBackground();
    EXPECT_EQ(gotCent(), 0);
    EXPECT_EQ(betCent(), 0);
    deal({{2, S}, {5, H}, {9, C}, {11, D}, {13, S}});
    drawWith({0, 1, 2, 3, 4});
    table.saveOnBackground();
    EXPECT_EQ(gotCent(), 0);
    EXPECT_EQ(betCent(), 0);
}

TEST_F(GameLogicFixture, StoredAmountsBelowZeroAreNotPaid) {
    MyUserDefault::getInstance()->setLongLongForKey(StoreKeys::PLAY_GOT_CENT, 500);
    MyUserDefault::getInstance()->setIntegerForKey(StoreKeys::PLAY_BET_CENT, -300);
    EXPECT_EQ(VideoPoker::GameLogic::creditSavedRound(&account), 500);
    EXPECT_EQ(betCent(), 0);
    EXPECT_EQ(account.deltas, std::vector<int64_t>{500});
}
