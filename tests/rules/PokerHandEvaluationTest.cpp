// Hand ids and the cards that make them, per variant, from tables of hands.
#include "HandParser.h"

#include "rules/BonusPokerHand.h"
#include "rules/DeucesWildPokerHand.h"
#include "rules/DoubleBonusPokerHand.h"
#include "rules/JacksOrBetterHand.h"
#include "rules/JokerWildPokerHand.h"

#include <gtest/gtest.h>

namespace {

struct HandCase {
    const char* hand;
    int expected;
    // Slots of the hand cards in order, or null when the case does not pin them.
    const char* slots;
};

std::string slotsOf(const PokerHand& evaluator) {
    std::string s;
    for (int i = 0; i < evaluator.getHandCardCount(); ++i)
        s += static_cast<char>('0' + evaluator.getHandCardIndexes()[i]);
    return s;
}

void expectCases(PokerHand& evaluator, std::initializer_list<HandCase> cases) {
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.hand);
        EXPECT_EQ(evaluator.checkPokerHand(parseTestHand(c.hand)), c.expected);
        if (c.slots) {
            EXPECT_EQ(slotsOf(evaluator), c.slots);
        }
        if (c.expected == HAND_NONE) {
            EXPECT_EQ(evaluator.getHandCardCount(), 0);
        }
    }
}

TEST(PokerHandEvalJacksOrBetter, HandsAndTheirCards) {
    JacksOrBetterHand jacks;
    expectCases(jacks, {
                           {"10h Jh Qh Kh Ah", 1, "01234"},
                           {"Ah 2h 3h 4h 5h", 2, "01234"},  // the low cards fail the royal test
                           {"9h 10h Jh Qh Kh", 2, "01234"},
                           {"As Ah 7d Ac Ad", 3, "0134"},  // the kicker is not part of the hand
                           {"Ks 9h Kd 9c Kh", 6, "02413"},
                           {"2h 7h 9h Jh Kh", 7, "01234"},
                           {"9s 10h Jd Qc Ks", 8, "01234"},
                           {"10s Jh Qd Kc As", 8, "01234"},
                           {"As 2h 3d 4c 5s", 8, "01234"},
                           {"7s 7h 7d Kc 2s", 9, "012"},
                           {"2s 3h 2d 3c 8s", 10, "0213"},
                           {"Js 3h Jd 5c 8s", 11, "02"},
                           {"As 3h Ad 5c 8s", 11, "02"},
                           {"10s 10h 3d 5c 8s", -1, ""},  // tens do not pay
                           {"Qs Kh Ad 2c 3s", -1, ""},    // no straight round the ace
                           {"Js Qh Kd Ac 2s", -1, ""},
                           {"3h 4h 5h 6h 8c", -1, ""},
                       });
    EXPECT_EQ(jacks.pairNo, 0);  // after a hand without any group
}

TEST(PokerHandEvalJacksOrBetter, PairNoIsTheLastMatchedGroup) {
    JacksOrBetterHand jacks;
    jacks.checkPokerHand(parseTestHand("Js 3h Jd 3c 8s"));
    EXPECT_EQ(jacks.pairNo, 3);
    jacks.checkPokerHand(parseTestHand("3s Jh 3d Jc 8s"));
    EXPECT_EQ(jacks.pairNo, 11);
}

TEST(PokerHandEvalBonus, FoursSplitByRank) {
    BonusPokerHand bonus;
    DoubleBonusPokerHand doubleBonus;
    for (PokerHand* evaluator : {static_cast<PokerHand*>(&bonus), static_cast<PokerHand*>(&doubleBonus)}) {
        SCOPED_TRACE(evaluator->getGameName());
        expectCases(*evaluator, {
                                    {"As Ah 7d Ac Ad", 4, "0134"},
                                    {"3s 3h 3d 3c Ks", 5, "0123"},
                                    {"2s 2h 2d Kc 2c", 5, "0124"},
                                    {"4s 4h 4d 4c Ks", 5, nullptr},
                                    {"5s 5h 5d 5c Ks", 3, nullptr},
                                    {"9s 9h 9d 9c Ks", 3, nullptr},
                                    {"Ks Kh Kd Kc As", 3, "0123"},
                                    {"10h Jh Qh Kh Ah", 1, nullptr},
                                    {"2s 3h 2d 3c 8s", 10, nullptr},
                                    {"10s 10h 3d 5c 8s", -1, ""},
                                    {"Qs Qh 3d 5c 8s", 11, "01"},
                                });
    }
}

TEST(PokerHandEvalDeucesWild, WildHands) {
    DeucesWildPokerHand deuces;
    expectCases(
        deuces,
        {
            // Four deuces with any fifth card, through the royal path and the five-of-a-kind path.
            {"2s 2h 2d 2c Ah", 12, "0123"},  {"2s 2h 2d 2c 5h", 12, "0123"},
            {"Ah 2s 2h 2d 2c", 12, "1234"},  {"2s Kh Qh Jh 10h", 13, "01234"},
            {"Ah Kh Qh Jh 10h", 1, "01234"}, {"2s 2h 2d 7c 7h", 14, "34012"},
            {"2s 5h 6h 7h 8h", 2, "01234"},  {"2s 9h 9d 9c Kh", 3, "1230"},
            {"2s 2h 2d 9c Kh", 3, "4012"},  // three deuces join the king
            {"2s 7h 7d 9c 9h", 6, nullptr},  {"2s 3h 7h 9h Kh", 7, "01234"},
            {"2s 2h Ad 10c Jh", 8, "01234"},  // the ace plays high above a jack
            {"2s 3h 4d 5c 7h", 8, nullptr},  {"As 2h 3d 4c 5c", 8, nullptr},
            {"2s 7h 7d 8c Kh", 9, "120"},    {"2s 2h 7d 9c Kh", 9, "401"},  // trips made with exactly two deuces
            {"2s 7h 9d Jc Kh", -1, ""},                                     // a pair of kings with a deuce does not pay
            {"3s 3h 9d 9c Kh", -1, ""},                                     // two pair does not pay
            {"3h 4h 5h 6h 8c", -1, ""},
        });
}

TEST(PokerHandEvalDeucesWild, WildCountFollowsTheHandCards) {
    DeucesWildPokerHand deuces;
    deuces.checkPokerHand(parseTestHand("2s 2h 7d 9c Kh"));
    EXPECT_EQ(deuces.getWildCardCount(), 2);
    EXPECT_TRUE(deuces.isExistWildCard());
    deuces.checkPokerHand(parseTestHand("2s 7h 9d Jc Kh"));  // -1: the deuce is dealt but no hand is made
    EXPECT_EQ(deuces.getWildCardCount(), 0);
    EXPECT_FALSE(deuces.isExistWildCard());
}

TEST(PokerHandEvalJokerWild, JokerHands) {
    JokerWildPokerHand joker;
    expectCases(joker, {
                           {"JK As 9h 6d 3c", 11, "10"},  // the joker pairs the ace
                           {"JK Qs 9h 6d 3c", -1, ""},
                           {"JK Ks 9h 6d 3c", 11, "10"},
                           {"JK Ah Kh Qh Jh", 15, "01234"},
                           {"As Ks Qs Js 10s", 1, "01234"},
                           {"JK 7s 7h 7d 7c", 14, "12340"},
                           {"JK 5h 6h 7h 8h", 2, nullptr},
                           {"JK 7s 7h 7d Kc", 3, "1230"},
                           {"JK 7s 7h Kd Kc", 6, nullptr},
                           {"Kh Ah 2h 3h JK", 7, nullptr},  // no straight with a natural king and deuce: a flush
                           {"Kd Ah 2s 3c JK", 11, "14"},    // nor without the flush: a pair of aces
                           {"JK 5h 6d 7c 8s", 8, nullptr},
                           {"JK As 2h 3d 4c", 8, nullptr},
                           {"JK 10s Jh Qd As", 8, nullptr},
                           {"JK 2s 2h 5d 9c", 9, "120"},
                           {"2s 2h 5d 5c 9c", 10, "0123"},
                           {"Ks Kh 3d 5c 8s", 11, "01"},
                           {"10s 10h 3d 5c 8s", -1, ""},
                       });
    EXPECT_TRUE(joker.jokerDeck);
}

}  // namespace
