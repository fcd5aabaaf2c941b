// Pay tables at every bet, pay-table orders, texts, pictures, tints and game names.
#include "rules/BonusPokerHand.h"
#include "rules/DeucesWildPokerHand.h"
#include "rules/DoubleBonusPokerHand.h"
#include "rules/JacksOrBetterHand.h"
#include "rules/JokerWildPokerHand.h"
#include "rules/PokerHandFactory.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace {

using Payouts = std::map<int, std::array<int, 5>>;  // hand id -> coins at bets 1..5

// Every hand id from -1 to 16 at every bet 0..6: listed hands pay their row, all others 0, and
// bets outside 1..5 pay nothing.
void expectPayTable(const PokerHand& evaluator, const Payouts& table) {
    // The range runs past the listed ids at both ends, so unknown hands are checked as well: 18
    // ids at 7 bets make 126 checks a game.
    for (int handId = -1; handId <= 16; ++handId) {
        for (int bet = 0; bet <= 6; ++bet) {
            SCOPED_TRACE("hand " + std::to_string(handId) + " bet " + std::to_string(bet));
            // find is used because the table is const, and because operator[] would add a row of
            // zeros for a missing id.
            auto row = table.find(handId);
            // The bet is tested before it is used as an index, since bet 0 would read element -1.
            // In Jacks or Better, hand 6 at bet 3 reads element 2 and expects 27.
            const int expected = (row == table.end() || bet < 1 || bet > 5) ? 0 : row->second[bet - 1];
            EXPECT_EQ(evaluator.getPokerHandCoin(handId, bet), expected);
        }
    }
}

// Each row is the one-coin pay times the bet, except the royal flush at five coins: 5 x 250 would
// be 1250, but 4000 is paid. Ids 4 and 5 are absent, so they must pay 0 here.
TEST(PokerPayTable, JacksOrBetter) {
    expectPayTable(JacksOrBetterHand(), {
                                            {1, {250, 500, 750, 1000, 4000}},
                                            {2, {50, 100, 150, 200, 250}},
                                            {3, {25, 50, 75, 100, 125}},
                                            {6, {9, 18, 27, 36, 45}},
                                            {7, {6, 12, 18, 24, 30}},
                                            {8, {4, 8, 12, 16, 20}},
                                            {9, {3, 6, 9, 12, 15}},
                                            {10, {2, 4, 6, 8, 10}},
                                            {11, {1, 2, 3, 4, 5}},
                                        });
}

// Four of a kind is split over ids 4, 5 and 3, paying 80, 40 and 25 a coin. The map sorts by id,
// so writing 4 and 5 ahead of 3 has no effect on the check.
TEST(PokerPayTable, BonusPoker) {
    expectPayTable(BonusPokerHand(), {
                                         {1, {250, 500, 750, 1000, 4000}},
                                         {2, {50, 100, 150, 200, 250}},
                                         {4, {80, 160, 240, 320, 400}},
                                         {5, {40, 80, 120, 160, 200}},
                                         {3, {25, 50, 75, 100, 125}},
                                         {6, {8, 16, 24, 32, 40}},
                                         {7, {5, 10, 15, 20, 25}},
                                         {8, {4, 8, 12, 16, 20}},
                                         {9, {3, 6, 9, 12, 15}},
                                         {10, {2, 4, 6, 8, 10}},
                                         {11, {1, 2, 3, 4, 5}},
                                     });
}

// Ids 4 and 5 pay twice what they do in Bonus Poker, 160 and 80 a coin. In return two pair drops
// to 1 a coin, the same as id 11.
TEST(PokerPayTable, DoubleBonusPoker) {
    expectPayTable(DoubleBonusPokerHand(), {
                                               {1, {250, 500, 750, 1000, 4000}},
                                               {2, {50, 100, 150, 200, 250}},
                                               {4, {160, 320, 480, 640, 800}},
                                               {5, {80, 160, 240, 320, 400}},
                                               {3, {25, 50, 75, 100, 125}},
                                               {6, {9, 18, 27, 36, 45}},
                                               {7, {7, 14, 21, 28, 35}},
                                               {8, {5, 10, 15, 20, 25}},
                                               {9, {3, 6, 9, 12, 15}},
                                               {10, {1, 2, 3, 4, 5}},
                                               {11, {1, 2, 3, 4, 5}},
                                           });
}

// Ids 10 and 11 have no row, so two pair and a high pair must pay nothing and three of a kind is
// the lowest win. Ids 7 and 8 pay the same, 2 a coin.
TEST(PokerPayTable, DeucesWild) {
    expectPayTable(DeucesWildPokerHand(), {
                                              {1, {300, 600, 900, 1200, 4000}},
                                              {12, {200, 400, 600, 800, 1000}},
                                              {13, {25, 50, 75, 100, 125}},
                                              {14, {15, 30, 45, 60, 75}},
                                              {2, {9, 18, 27, 36, 45}},
                                              {3, {5, 10, 15, 20, 25}},
                                              {6, {3, 6, 9, 12, 15}},
                                              {7, {2, 4, 6, 8, 10}},
                                              {8, {2, 4, 6, 8, 10}},
                                              {9, {1, 2, 3, 4, 5}},
                                          });
}

// An id can pay differently from game to game: 14 pays 200 a coin here and 15 in Deuces Wild. The
// royal flush again leaves the straight line at five coins, with 5000 instead of 3750.
TEST(PokerPayTable, JokerWild) {
    expectPayTable(JokerWildPokerHand(), {
                                             {1, {750, 1500, 2250, 3000, 5000}},
                                             {14, {200, 400, 600, 800, 1000}},
                                             {15, {100, 200, 300, 400, 500}},
                                             {2, {50, 100, 150, 200, 250}},
                                             {3, {17, 34, 51, 68, 85}},
                                             {6, {7, 14, 21, 28, 35}},
                                             {7, {5, 10, 15, 20, 25}},
                                             {8, {3, 6, 9, 12, 15}},
                                             {9, {2, 4, 6, 8, 10}},
                                             {10, {1, 2, 3, 4, 5}},
                                             {11, {1, 2, 3, 4, 5}},
                                         });
}

// The order itself is checked and cannot be had by sorting on coins: in game 2, hand 2 stands
// before hand 4 although it pays 50 against 80 for one coin.
TEST(PokerPayTable, ListsEveryPaidHandHighestFirst) {
    const std::map<int, std::vector<int>> lists = {
        {1, {1, 2, 3, 6, 7, 8, 9, 10, 11}},         {2, {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11}},
        {3, {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11}},   {4, {1, 12, 13, 14, 2, 3, 6, 7, 8, 9}},
        {5, {1, 14, 15, 2, 3, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& entry : lists) {
        SCOPED_TRACE(entry.first);
        std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(entry.first);
        const std::vector<int> list = evaluator->getPokerHandList();
        EXPECT_EQ(list, entry.second);
        // Ties the list to the pay table: a hand that is listed must also pay at the smallest bet.
        for (int handId : list) EXPECT_GT(evaluator->getPokerHandCoin(handId, 1), 0) << handId;
    }
}

// The expected texts of one hand id. In all the rows below, picture is "effect_text_" followed by
// stem, so a renamed stem means changing both columns.
struct TextRow {
    int handId;
    const char* name;
    const char* shortName;
    const char* stem;
    const char* picture;
    HandTint tint;
};

// Checks only the ids given, so a test lists the rows its game replaces and perhaps a few that
// must have stayed as they were.
void expectTexts(const PokerHand& evaluator, std::initializer_list<TextRow> rows) {
    for (const TextRow& row : rows) {
        SCOPED_TRACE(row.handId);
        EXPECT_EQ(evaluator.getPokerHandName(row.handId), row.name);
        EXPECT_EQ(evaluator.getPokerHandShortName(row.handId), row.shortName);
        EXPECT_EQ(evaluator.getPokerHandNameOfFile(row.handId), row.stem);
        EXPECT_EQ(evaluator.getPokerHandFileName(row.handId), row.picture);
        // Starts from a color that no row expects, so a call that leaves the tint untouched fails
        // the comparison.
        HandTint tint{1, 2, 3};
        // The background picture is the same for each hand; what differs is the tint, handed back
        // through the second argument. The call therefore has to come before the tint is compared.
        EXPECT_EQ(evaluator.getPokerHandBackFileName(row.handId, tint), "effect_bg_white");
        EXPECT_EQ(tint, row.tint);
    }
}

// The last three rows ask for ids this game does not have, below, between and above its own. All
// fall back to the same "None..." texts, with the tint of hand 11.
TEST(PokerHandTexts, BaseRowsAndTheVariantsReplacements) {
    expectTexts(
        JacksOrBetterHand(),
        {
            {1, "Royal Flush", "ROYAL FLUSH", "royalflush", "effect_text_royalflush", {255, 0, 0}},
            {2, "Straight Flush", "STR. FLUSH", "straightflush", "effect_text_straightflush", {255, 102, 0}},
            {3, "Four of a Kind", "4 OF A KIND", "fourofakind", "effect_text_fourofakind", {255, 204, 0}},
            {6, "Full House", "FULL HOUSE", "fullhouse", "effect_text_fullhouse", {102, 204, 0}},
            {7, "Flush", "FLUSH", "flush", "effect_text_flush", {0, 153, 102}},
            {8, "Straight", "STRAIGHT", "straight", "effect_text_straight", {0, 153, 204}},
            {9, "Three of a Kind", "3 OF A KIND", "threeofakind", "effect_text_threeofakind", {0, 51, 204}},
            {10, "Two Pair", "2 PAIR", "twopair", "effect_text_twopair", {153, 51, 204}},
            {11, "Jacks or Better", "JACKS OR BETTER", "jacksorbetter", "effect_text_jacksorbetter", {255, 51, 153}},
            {-1, "None...", "None...", "youlose", "effect_text_youlose", {255, 51, 153}},
            {4, "None...", "None...", "youlose", "effect_text_youlose", {255, 51, 153}},
            {42, "None...", "None...", "youlose", "effect_text_youlose", {255, 51, 153}},
        });
    // Both bonus games share these texts. Id 3 no longer stands for any four of a kind but for
    // fives through kings, as aces and the low ranks have ids of their own; id 11 shows that the
    // base rows remain. The temporary evaluator lives until the call returns.
    for (int gameId : {2, 3}) {
        expectTexts(*PokerHandFactory::create(gameId),
                    {
                        {3,
                         "Four 5s THRU KINGs",
                         "4 5s THRU KINGs",
                         "fourfiveskings",
                         "effect_text_fourfiveskings",
                         {255, 204, 0}},
                        {4, "Four Aces", "4 ACES", "fouraces", "effect_text_fouraces", {204, 153, 255}},
                        {5, "Four 2s,3s,4s", "4 2s,3s,4s", "four2s3s4s", "effect_text_four2s3s4s", {0, 102, 204}},
                        {11,
                         "Jacks or Better",
                         "JACKS OR BETTER",
                         "jacksorbetter",
                         "effect_text_jacksorbetter",
                         {255, 51, 153}},
                    });
    }
    // Ids 12 to 14 are added to the base texts, and id 9 shows a base row kept. Id 15 has texts in
    // Joker Wild but must fall back here, so one game's additions do not leak into another.
    expectTexts(DeucesWildPokerHand(),
                {
                    {12, "Four Deuces", "4DEUCES", "fourdeuces", "effect_text_fourdeuces", {51, 204, 51}},
                    {13,
                     "Royal Flush with Deuces",
                     "ROYAL FLUSH W/2",
                     "royalflushwithdeuces",
                     "effect_text_royalflushwithdeuces",
                     {0, 205, 214}},
                    {14, "Five of a Kind", "5 OF A KIND", "fiveofakind", "effect_text_fiveofakind", {255, 153, 0}},
                    {9, "Three of a Kind", "3 OF A KIND", "threeofakind", "effect_text_threeofakind", {0, 51, 204}},
                    {15, "None...", "None...", "youlose", "effect_text_youlose", {255, 51, 153}},
                });
    // Id 11 gets a new name and picture here but keeps its base tint. Id 14 reads the same as in
    // Deuces Wild, while 12, a hand of that game, falls back.
    expectTexts(
        JokerWildPokerHand(),
        {
            {11, "King or Better", "KING OR BETTER", "kingsorbetter", "effect_text_kingsorbetter", {255, 51, 153}},
            {14, "Five of a Kind", "5 OF A KIND", "fiveofakind", "effect_text_fiveofakind", {255, 153, 0}},
            {15,
             "Joker Royal Flush",
             "JOKER ROYAL FLUSH",
             "jokerroyalflush",
             "effect_text_jokerroyalflush",
             {153, 204, 0}},
            {12, "None...", "None...", "youlose", "effect_text_youlose", {255, 51, 153}},
        });
}

TEST(PokerHandTexts, NamesGoThroughTheLocalizerOtherColumnsDoNot) {
    JacksOrBetterHand jacks;
    // The brackets make it visible which texts passed through the localizer. The key it receives
    // is the English text itself, so changing a hand's name also changes the key its translations
    // are found under.
    jacks.setLocalizer([](const std::string& key) { return "<" + key + ">"; });
    EXPECT_EQ(jacks.getPokerHandName(6), "<Full House>");
    EXPECT_EQ(jacks.getPokerHandShortName(6), "<FULL HOUSE>");
    // File stems and picture names must stay out of the localizer, or the pictures looked up would
    // change with the language.
    EXPECT_EQ(jacks.getPokerHandNameOfFile(6), "fullhouse");
    EXPECT_EQ(jacks.getPokerHandFileName(6), "effect_text_fullhouse");
}

TEST(PokerHandTables, GameIdsNamesLinesAndJackpots) {
    // What is expected of one game id. A wildNo of 0 goes with the games that have no wild card, 2
    // with the deuces games and 99 with the joker, the same number that parseTestCard gives "JK".
    struct Row {
        int gameId;
        const char* name;
        int lines;
        bool jokerDeck;
        int wildNo;
        bool wildMark;
        bool progressive;
    };
    // The last two rows lie just outside the ids 1 to 9 and get the Jacks or Better game. Only the
    // deuces games expect the wild mark; Joker Wild has a wild card number but no mark.
    const Row rows[] = {
        {1, "Jacks or Better", 1, false, 0, false, true},
        {2, "Bonus Poker", 1, false, 0, false, true},
        {3, "Double Bonus Poker", 1, false, 0, false, false},
        {4, "Deuces Wild Poker", 1, false, 2, true, true},
        {5, "Joker Wild Poker", 1, true, 99, false, true},
        {6, "4-Lines Jacks or Better", 4, false, 0, false, false},
        {7, "4-Lines Deuces Wild Poker", 4, false, 2, true, true},
        {8, "10-Lines Jacks or Better", 10, false, 0, false, true},
        {9, "10-Lines Deuces Wild Poker", 10, false, 2, true, false},
        {0, "Jacks or Better", 1, false, 0, false, false},
        {10, "Jacks or Better", 1, false, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gameId);
        // A new evaluator for each row, freed at the end of the turn, so nothing set on one game
        // carries over to the next.
        std::unique_ptr<PokerHand> evaluator = PokerHandFactory::create(row.gameId);
        EXPECT_EQ(evaluator->getGameName(), row.name);
        EXPECT_EQ(evaluator->lines, row.lines);
        EXPECT_EQ(evaluator->jokerDeck, row.jokerDeck);
        EXPECT_EQ(evaluator->getWildCardNo(), row.wildNo);
        EXPECT_EQ(evaluator->isWildCardMark(), row.wildMark);
        // Has no column in the table because it must hold for all the games, the two fallback ids
        // included.
        EXPECT_TRUE(evaluator->doubleUpEnabled);
        // Asked by game id and not of the evaluator, which is why ids 0 and 1 can differ: both are
        // named "Jacks or Better", but only 1 has the progressive jackpot.
        EXPECT_EQ(PokerHand::isProgressiveJackpot(row.gameId), row.progressive);
    }
}

}  // namespace
