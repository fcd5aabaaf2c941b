/*
 * Reads the player's place out of a ranking answer and turns poker hands and wins into achievement
 * reports. Each report has a form that takes its receiver and a short form that passes the
 * platform's, so both share one table lookup. Nothing is kept between calls.
 */
#include "account/GameHelpers.h"

#include "platform/MyOSService.h"
#include "util/Constant.h"
#include "util/MyHelpers.h"

#include "engine/Json.h"

namespace GameHelpers {

namespace {

constexpr double kComplete = 100;

void toPlatform(const std::string& achievementId, double percent) {
    MyOSService::reportOSAchievementItem(achievementId, percent);
}

}  // namespace

MyRank parseRegistRankingMyRank(const engine::Json* tree) {
    const engine::Json* best = tree ? tree->get("myBest") : nullptr;
    const engine::Json* ranks = best && best->isObject() ? best->get("ranks") : nullptr;
    // place -1 tells the caller that the answer holds no rank.
    if (!ranks || !ranks->isObject()) return MyRank{-1, 0, 0};
    MyRank rank;
    rank.place = MyHelpers::Json_getInt(ranks, "ranking", -1);
    rank.score = MyHelpers::Json_getDouble(ranks, "score", 0);
    const engine::Json* count = tree->get("count");
    // Without a usable count the place stands in: place 7 gives 7 ranked players.
    rank.count = count && count->isObject() ? MyHelpers::Json_getInt(count, "count", rank.place) : rank.place;
    return rank;
}

void reportAchivementItemPokerHand(int handId) { reportAchivementItemPokerHand(handId, toPlatform); }

void reportAchivementItemPokerHand(int handId, const AchievementReport& report) {
    const auto& achievements = Constant::POKERHAND_ACHIVEMENTS();
    const auto it = achievements.find(handId);
    // An empty receiver is allowed and gets nothing.
    if (it != achievements.end() && report) report(it->second, kComplete);
}

void reportAchivementItemMaxWinning(int64_t winChips) { reportAchivementItemMaxWinning(winChips, toPlatform); }

void reportAchivementItemMaxWinning(int64_t winChips, const AchievementReport& report) {
    if (!report) return;
    // With thresholds of, say, 100 and 1000, a win of 500 reports 100 percent for the first and 0
    // for the second.
    for (const auto& [threshold, id] : Constant::MAX_WINNINGS_ACHIVEMENTS())
        report(id, winChips >= threshold ? kComplete : 0);
}

void reportAchivementItemWithClearedStageIndex(int) {}
void reportAchivementItemWithGameIndexClearedStageIndex(int, int) {}
void reportAchivementItemAllGamesClear() {}
void reportAchivementItemTotalStars(int) {}
void reportAchivementItemTotalClearCount(int) {}
void reportAchivementItemTotalClearDeals(int) {}

}  // namespace GameHelpers
