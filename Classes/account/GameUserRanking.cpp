// GameUser: the world ranking of the game server — score registration and the ranking profile.
#include "account/GameUser.h"

#include "account/Constant.h"
#include "frame/LocalizedString.h"
#include "frame/MyHelpers.h"

#include "engine/Json.h"

#include <cmath>

void GameUser::registRanking(int board, double score, RankingCallback done, int key, int value, int value2) {
    std::string url = Constant::RANKING::BASE_URL +
                      MyHelpers::formatString("/ranking/%s/%s/%d/%d/leader_board_f", MyHelpers::getLangJaEn().c_str(),
                                              MyHelpers::urlEncode(_userId).c_str(), board, 5);
    if (key > 0) url += "_key";
    url += "/";

    // A whole score goes without decimals (64-bit, so large balances are not cut).
    const std::string scoreText = score != std::floor(score) || !std::isfinite(score)
                                      ? MyHelpers::formatString("%f", score)
                                      : std::to_string(static_cast<long long>(score));
    Form form = {{"reg", "1"}, {"compare", "0"}, {"access_key", Constant::RANKING::ACCESS_KEY.str()}, {"score", scoreText}};
    if (value > 0) form.emplace_back("value", std::to_string(value));
    if (value2 > 0) form.emplace_back("value2", std::to_string(value2));
    if (key > 0) form.emplace_back("key", std::to_string(key));
    MyHelpers::postRequest(url, {}, form, std::function<void(int, engine::Json*)>([done](int status, engine::Json* tree) {
                               if (done) done(status == 200 && tree != nullptr, tree);
                           }));
}

void GameUser::getUserProfile(const std::string& userId, ProfileCallback done) {
    const std::string url = Constant::RANKING::BASE_URL +
                            MyHelpers::formatString("/ranking/en/%s/profile_edit/", MyHelpers::urlEncode(userId).c_str());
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
