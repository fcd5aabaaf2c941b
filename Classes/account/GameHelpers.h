// GameHelpers: stateless helpers of the account side — reading the player's place from a world-ranking
// registration answer, and reporting the platform achievements the table earns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Json;
}

namespace GameHelpers {

// The player's place in a ranking registration answer.
struct MyRank {
    int place = -1;    // -1: the answer gives none
    double score = 0;  // the score the server ranked
    int count = 0;     // ranked players ("count"/"count", else the place)
};

// "myBest"/"ranks" of the answer ("ranking", "score") and the ranked count; (-1, 0, 0) when the
// answer has no "myBest" object with a "ranks" object (or no tree at all).
MyRank parseRegistRankingMyRank(const engine::Json* tree);

// Receives one achievement report: the achievement id and how complete it is, in percent.
using AchievementReport = std::function<void(const std::string& achievementId, double percent)>;

// The achievement of hand id handId (Constant::POKERHAND_ACHIVEMENTS) as complete; a hand without one
// reports nothing. The first form reports to the platform (MyOSService).
void reportAchivementItemPokerHand(int handId);
void reportAchivementItemPokerHand(int handId, const AchievementReport& report);

// Every maximum-winning achievement (Constant::MAX_WINNINGS_ACHIVEMENTS, in order): complete when
// winChips reaches its threshold, 0 percent otherwise. The first form reports to the platform.
void reportAchivementItemMaxWinning(int64_t winChips);
void reportAchivementItemMaxWinning(int64_t winChips, const AchievementReport& report);

// Stage and clear achievements of other games of the family: this game has none, so they do nothing.
void reportAchivementItemWithClearedStageIndex(int stageIndex);
void reportAchivementItemWithGameIndexClearedStageIndex(int gameIndex, int stageIndex);
void reportAchivementItemAllGamesClear();
void reportAchivementItemTotalStars(int stars);
void reportAchivementItemTotalClearCount(int count);
void reportAchivementItemTotalClearDeals(int deals);

}  // namespace GameHelpers
