// The settlement: the progressive jackpot claimed only for a royal flush at five coins on a
// jackpot table (and paid even when the answer comes late or fails), the best-hand record rule,
// multi-line amounts, congratulations, the video offer after a loss and ranking registration.
#include "GameLogicTestSupport.h"

#include "table/PokerMoney.h"

using namespace poker_test;

namespace {

// Card numbers run from 1 for the ace to 13 for the king. The ace counts high here, next to the
// king.
const std::vector<Ident> kRoyal = {{1, S}, {13, S}, {12, S}, {11, S}, {10, S}};
const std::vector<Ident> kFullHouse = {{8, S}, {8, H}, {8, C}, {5, D}, {5, S}};
// The numbers 3, 5, 8, 11, 13 leave gaps, so this hand is a flush and cannot turn into a straight
// flush.
const std::vector<Ident> kFlush = {{3, H}, {5, H}, {8, H}, {11, H}, {13, H}};
const std::vector<Ident> kTwoPair = {{8, S}, {8, H}, {5, C}, {5, D}, {13, S}};
const std::vector<Ident> kThreeAces = {{1, S}, {1, H}, {1, C}, {7, D}, {9, S}};
const std::vector<Ident> kPairOfAces = {{1, S}, {1, H}, {3, C}, {7, D}, {9, S}};
// Five different numbers with no run and mixed suits, so a table without wild cards pays nothing
// for it.
const std::vector<Ident> kNothing = {{2, S}, {5, H}, {9, C}, {11, D}, {13, S}};

}  // namespace

// Plays the same royal in each case, so only the table, the bet and the answer to the claim
// differ. With a claim, the stake and one combined payment reach the account. Without one, only
// the stake is booked and the win stays on the table for the double-up offer.
TEST_F(GameLogicFixture, JackpotIsClaimedOnlyForARoyalAtFiveCoinsOnAJackpotTable) {
    struct Case {
        const char* what;
        int gameId, bet;
        bool claimOk;
        // Kept apart from claimOk because a refused claim still counts as one: the second case
        // expects a claim and the pay-table amount without the pot.
        bool claims;
    };
    const Case cases[] = {
        {"jackpot table, five coins", 1, 5, true, true},
        {"jackpot table, five coins, the claim fails", 1, 5, false, true},
        {"jackpot table, four coins", 1, 4, true, false},
        {"table without a jackpot, five coins", 3, 5, true, false},
    };
    const int64_t pot = 1234567;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The account outlives the tables of this loop. Its logs are emptied before each case, or
        // the exact list comparisons below would see earlier rounds.
        account.deltas.clear();
        account.claims.clear();
        account.pot = static_cast<int>(pot);
        account.claimOk = c.claimOk;
        VideoPoker::GameLogic& table = open(c.gameId, c.bet);
        playKept(kRoyal);
        // Read from the table's own pay table, so the expectation holds for both games. Accounts
        // count 100 units to a coin: on game 1 the royal at five coins is 4000 coins, or 400000.
        const int64_t payout = int64_t(table.getPokerHand()->getPokerHandCoin(HAND_ROYAL_FLUSH, c.bet)) * 100;
        const int64_t stake = -int64_t(c.bet) * 100;
        EXPECT_EQ(account.claims.size(), c.claims ? 1u : 0u);
        if (c.claims) {
            // Credited at once, never offered for double-up.
            const int64_t paid = payout + (c.claimOk ? pot : 0);
            // With the pot won this is {-500, 1634567}, which is 400000 plus 1234567 in a single
            // entry. When the claim fails it is {-500, 400000}.
            EXPECT_EQ(account.deltas, (std::vector<int64_t>{stake, paid}));
            EXPECT_EQ(table.getWon(), 0);
            EXPECT_FALSE(table.isDoubleOffer());
            EXPECT_TRUE(table.isCongratsShown());
            EXPECT_EQ(table.getAnnouncedPicture(), table.getPokerHand()->getPokerHandFileName(HAND_ROYAL_FLUSH));
        } else {
            // No payment is booked yet. The royal's pay is held as the won amount until the
            // double-up offer is settled.
            EXPECT_EQ(account.deltas, std::vector<int64_t>{stake});
            EXPECT_EQ(table.getWon(), payout);
            EXPECT_TRUE(table.isDoubleOffer());
        }
        logic.reset();
    }
}

// The answer to a claim may outlive the table. Leaving pays the royal's 400000 and the late answer
// adds only the pot of 777700, so neither part is lost or paid twice.
TEST_F(GameLogicFixture, JackpotAnsweredAfterTheTableClosedIsStillPaid) {
    account.answerClaimLater = true;
    VideoPoker::GameLogic& table = open(1, 5);
    playKept(kRoyal);
    ASSERT_EQ(account.pendingClaims.size(), 1u);
    // Leaving before the answer pays the pay-table royal flush.
    EXPECT_EQ(table.returnCoin(), 400000);
    // The table is destroyed before the answer runs, so the callback has to credit the account
    // without relying on the table.
    logic.reset();
    account.pendingClaims.front()(true, 777700);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-500, 400000, 777700}));
}

// Here the table stays open, so the answer pays both parts in one entry: 400000 for the royal plus
// the pot of 100 gives 400100. The second -500 is the stake of the round begun while waiting.
TEST_F(GameLogicFixture, JackpotAnswerWhileOpenPaysPotAndRoyalOnce) {
    account.answerClaimLater = true;
    VideoPoker::GameLogic& table = open(1, 5);
    playKept(kRoyal);
    EXPECT_TRUE(table.isBettingCoin()) << "the royal's pay waits for the claim";
    logic->dealOrDraw();  // a new round meanwhile leaves it waiting
    step(30);
    account.pendingClaims.front()(true, 100);
    step(200);
    EXPECT_EQ(account.deltas, (std::vector<int64_t>{-500, -500, 400100}));
}

// A stored record names a hand, not an amount, and both hands are compared by what they pay at the
// current bet. Otherwise a flush at five coins would beat a full house won at one coin. Equal pay
// leaves the old record, and text that does not parse as one number and one name gives way to the
// new hand.
TEST_F(GameLogicFixture, BestHandRecordKeepsAHandThatPaysAtLeastAsMuchAtTheCurrentBet) {
    struct Case {
        const char* what;
        int gameId;
        std::string stored;
        int bet;
        std::vector<Ident> played;
        std::string expected;
    };
    const Case cases[] = {
        {"first record", 1, "", 1, kFullHouse, "6,effect_text_fullhouse_s"},
        {"lower hand keeps the record", 1, "6,effect_text_fullhouse_s", 1, kTwoPair, "6,effect_text_fullhouse_s"},
        {"higher hand replaces it", 1, "10,effect_text_twopair_s", 1, kFullHouse, "6,effect_text_fullhouse_s"},
        {"kept even when won at a lower bet", 1, "6,effect_text_fullhouse_s", 5, kFlush, "6,effect_text_fullhouse_s"},
        // Deuces Wild pays a straight as much as a flush: the stored straight stays.
        {"another hand paying the same keeps it", 4, "8,effect_text_straight_s", 1, kFlush, "8,effect_text_straight_s"},
        {"a broken record is replaced", 1, "garbage", 1, kTwoPair, "10,effect_text_twopair_s"},
        {"a record of another shape is replaced", 1, "6,effect_text_fullhouse_s,x", 1, kTwoPair,
         "10,effect_text_twopair_s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the table opens, so the record is in place however early the table reads
        // it.
        store()->setStringForKey(StoreKeys::MYR_BEST(c.gameId), c.stored);
        open(c.gameId, c.bet);
        playKept(c.played);
        EXPECT_EQ(store()->getStringForKey(StoreKeys::MYR_BEST(c.gameId), ""), c.expected);
        logic.reset();
    }
}

// The main line and the total are shown separately: the moving digits give the main line's win,
// while the bet text gives the sum over the lines.
TEST_F(GameLogicFixture, MultiLineWinOnlyOnExtraLinesShowsZeroForTheMainLine) {
    VideoPoker::GameLogic& table = open(8, 1);
    deal(kNothing);
    // Line 0 keeps a dealt pair of aces (the extra lines draw nothing); the other lines and the
    // main line's draw make nothing.
    arrange(poker().lineHands[0], poker().lineDecks[0], kPairOfAces);
    // Each remaining line is set to a losing hand, because a chance pair there would change the
    // expected total of 100.
    for (size_t line = 1; line < poker().lineHands.size(); ++line)
        arrange(poker().lineHands[line], poker().lineDecks[line], kNothing);
    drawWith({}, {{3, H}, {4, C}, {6, D}, {10, C}, {12, S}});
    EXPECT_EQ(table.getWon(), 100);
    std::vector<engine::Sprite*> digits;
    // Each child sprite is one character of the amount, and shownText joins them in child order.
    for (engine::Node* child : screen->getMember("gotDollarParent")->getChildren())
        digits.push_back(static_cast<engine::Sprite*>(child));
    EXPECT_EQ(shownText(digits), "+$0");
    ASSERT_FALSE(screen->betTexts.empty());
    EXPECT_EQ(screen->betTexts.back(), PokerMoney::getDollarString(100));
}

// Three aces at one coin pay 300, so a threshold of 300 congratulates and 301 does not: the limit
// is inclusive. Zero switches congratulations off instead of letting every win pass. The double-up
// offer appears in either case.
TEST_F(GameLogicFixture, CongratulationFollowsTheLinePayoutThreshold) {
    struct Case {
        int64_t threshold;
        std::vector<Ident> played;
        bool congratulated;
    };
    const Case cases[] = {
        {300, kThreeAces, true}, {301, kThreeAces, false}, {0, kFullHouse, false},  // no threshold set up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        account.parameters.congratsCoin = c.threshold;
        VideoPoker::GameLogic& table = open(1, 1);
        playKept(c.played);
        EXPECT_EQ(table.isCongratsShown(), c.congratulated);
        EXPECT_TRUE(table.isDoubleOffer());
        logic.reset();
    }
}

TEST_F(GameLogicFixture, LossSuggestsAVideoWhenTheBalanceRunsLow) {
    account.parameters.promptMovieCoin = 200000;  // above the balance
    account.parameters.promptMovieSec = 3600;
    open(1, 1);
    playKept(kNothing);
    // The stored time is the trace an offer leaves, so a value above zero shows that the first
    // loss made one. If it is unchanged after the second loss, no new offer was made.
    const double first = store()->getDoubleForKey(StoreKeys::MOVIE_PREV_TIME, 0);
    EXPECT_GT(first, 0);
    step(60);
    playKept(kNothing);
    EXPECT_EQ(store()->getDoubleForKey(StoreKeys::MOVIE_PREV_TIME, 0), first) << "not again within the interval";
}

// Two triggers are tried: a large net win, and an elapsed interval, where 0 turns the second off.
// Three aces at one coin net only 200 units, too little for the first. Four eights at five coins
// pay 125 coins, which less the stake is a net 120. A balance under the minimum blocks
// registration even when the interval has passed.
TEST_F(GameLogicFixture, RankingRegistrationOnABigNetWinOrAfterTheInterval) {
    struct Case {
        const char* what;
        double interval;
        int64_t minCoin;
        int bet;
        std::vector<Ident> played;
        bool registers;
        bool uploads;  // the trigger still holds after the registration moved its time
    };
    const Case cases[] = {
        {"small win, no interval", 0, 0, 1, kThreeAces, false, false},
        {"net win of 120 coins", 0, 0, 5, {{8, S}, {8, H}, {8, C}, {8, D}, {3, S}}, true, true},
        {"interval passed", 1, 0, 1, kThreeAces, true, false},
        {"balance below the minimum", 1, 10000000, 1, kThreeAces, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen->rankings.clear();
        account.uploads = 0;
        account.parameters.rankingRegistSec = c.interval;
        account.parameters.rankingMinCoin = c.minCoin;
        VideoPoker::GameLogic& table = open(1, c.bet);
        playKept(c.played);
        // Declining the double-up takes the win, so the ranking is checked only after this call
        // and with the win already in the balance.
        table.onDoubleNo(true, -1);
        EXPECT_EQ(screen->rankings.size(), c.registers ? 1u : 0u);
        EXPECT_EQ(account.uploads > 0, c.uploads);
        if (c.registers) {
            // The score is in whole coins, hence the division by 100.
            EXPECT_EQ(screen->rankings[0].score, account.balance / 100);
            EXPECT_FALSE(tables.rankingDue);
        } else {
            EXPECT_TRUE(tables.rankingDue);
        }
        logic.reset();
    }
}
