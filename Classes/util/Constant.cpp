/*
 * Connects the constants' names to the deployment settings. The functions in detail are the
 * readers that the header's SettingText constants point to, so each use of such a constant ends in
 * a fresh Settings lookup. They hand on references instead of copies. The campaign page address is
 * the exception: it is put together here and kept between calls.
 */
#include "util/Constant.h"

#include "util/Settings.h"

namespace Constant {

namespace detail {

const std::string& wapiBaseUrl() { return Settings::get().wapiBaseUrl(); }
const std::string& rankingBaseUrl() { return Settings::get().rankingBaseUrl(); }
const std::string& appliId() { return Settings::get().appliId(); }
const std::string& accessKey() { return Settings::get().accessKey(); }
const std::string& rankingAccessKey() { return Settings::get().rankingAccessKey(); }
const std::string& campaignBaseUrl() { return Settings::get().campaignBaseUrl(); }
const std::string& campaignDownloadUrl() { return Settings::get().campaignDownloadUrl(); }
const std::string& campaignUser() { return Settings::get().campaignBasicAuthUser(); }
const std::string& campaignPassword() { return Settings::get().campaignBasicAuthPassword(); }

const std::string& campaignTop() {
    // Rebuilt when the settings change (tests, a host loading its own file).
    static std::string base, page;
    const std::string& current = Settings::get().campaignBaseUrl();
    // The empty test covers the first call: if the configured base were empty it would equal the
    // fresh static base, and the page would never be built.
    if (page.empty() || base != current) {
        base = current;
        // "%s" stays in the text for the caller to replace with the language.
        page = base + "/html_%s/index_android.html";
    }
    // Refers to the static text, so a rebuild changes what an earlier caller still holds; copy it
    // to keep it.
    return page;
}

// In these eight readers the flag selects the audience: true for Japanese, false for worldwide.
const std::string& adTopJa() { return Settings::get().adSpotId(Settings::AdScreen::Top, true); }
const std::string& adTopWw() { return Settings::get().adSpotId(Settings::AdScreen::Top, false); }
const std::string& adPlayJa() { return Settings::get().adSpotId(Settings::AdScreen::Play, true); }
const std::string& adPlayWw() { return Settings::get().adSpotId(Settings::AdScreen::Play, false); }
const std::string& adPauseJa() { return Settings::get().adSpotId(Settings::AdScreen::Pause, true); }
const std::string& adPauseWw() { return Settings::get().adSpotId(Settings::AdScreen::Pause, false); }
const std::string& adResultJa() { return Settings::get().adSpotId(Settings::AdScreen::Result, true); }
const std::string& adResultWw() { return Settings::get().adSpotId(Settings::AdScreen::Result, false); }

}  // namespace detail

namespace RANKING {
int getLeaderBoardId(int, int, int) { return Settings::get().leaderBoardId(); }
int getLeaderBoardKey(int, int, int) { return -1; }
}  // namespace RANKING

bool isEnableOSRanking(int, int) { return false; }
const std::string& getOSTotalBetLeaderboardId() { return Settings::get().totalBetLeaderboardId(); }
const std::string& getOSTotalWinningsLeaderboardId() { return Settings::get().totalWinningsLeaderboardId(); }
const std::string& getOSMaxWinningsLeaderboardId() { return Settings::get().maxWinningsLeaderboardId(); }
const std::map<int, std::string>& POKERHAND_ACHIVEMENTS() { return Settings::get().pokerHandAchievements(); }
const std::vector<std::pair<long long, std::string>>& MAX_WINNINGS_ACHIVEMENTS() {
    return Settings::get().maxWinningsAchievements();
}

}  // namespace Constant
