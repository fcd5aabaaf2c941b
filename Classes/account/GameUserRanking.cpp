// GameUser: the world ranking of the game server — score registration and the ranking profile.
#include "account/GameUser.h"

#include "util/Constant.h"
#include "util/LocalizedString.h"
#include "util/MyHelpers.h"
#include "util/Settings.h"

#include "engine/Director.h"
#include "engine/Json.h"
#include "engine/Scheduler.h"

#include <cmath>

std::string GameUser::rankingScoreText(double score) {
    if (!std::isfinite(score) || score != std::floor(score)) return MyHelpers::formatString("%f", score);
    // A whole score goes without decimals, in 64 bits so that large balances are not cut; one
    // beyond that range (converting it would be undefined) keeps its digits through "%.0f".
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (score >= kLimit || score < -kLimit) return MyHelpers::formatString("%.0f", score);
    return std::to_string(static_cast<long long>(score));
}

void GameUser::registRanking(int board, double score, RankingCallback done, int key, int value, int value2) {
    if (!Settings::postsRankings()) {
        // Answered as a failed registration, on a later frame as a request's answer would be.
        if (done) {
            engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
            scheduler->performFunctionInMainThread([done] { done(false, nullptr); });
        }
        return;
    }
    std::string url = Constant::RANKING::BASE_URL +
                      MyHelpers::formatString("/ranking/%s/%s/%d/%d/leader_board_f", MyHelpers::getLangJaEn().c_str(),
                                              MyHelpers::urlEncode(_userId).c_str(), board, 5);
    if (key > 0) url += "_key";
    url += "/";

    Form form = {{"reg", "1"},
                 {"compare", "0"},
                 {"access_key", Constant::RANKING::ACCESS_KEY.str()},
                 {"score", rankingScoreText(score)}};
    if (value > 0) form.emplace_back("value", std::to_string(value));
    if (value2 > 0) form.emplace_back("value2", std::to_string(value2));
    if (key > 0) form.emplace_back("key", std::to_string(key));
    MyHelpers::postRequest(url, {}, form,
                           std::function<void(int, engine::Json*)>([done](int status, engine::Json* tree) {
                               if (done) done(status == 200 && tree != nullptr, tree);
                           }));
}

void GameUser::getUserProfile(const std::string& userId, ProfileCallback done) {
    const std::string url = Constant::RANKING::BASE_URL + MyHelpers::formatString("/ranking/en/%s/profile_edit/",
                                                                                  MyHelpers::urlEncode(userId).c_str());
    MyHelpers::postRequest(url, {}, {{"json", "1"}},
                           std::function<void(int, picojson::value&)>([done](int status, picojson::value& value) {
                               if (status != 200 || !value.is<picojson::object>()) {
                                   if (done) done(false, {});
                                   return;
                               }
                               const picojson::object user = MyHelpers::picojsonGetObject(value, "user/User");
                               if (done) done(!user.empty(), user);
                           }));
}
