// Settings: the deployment settings of the game (server origins, application number, access keys,
// salts, Basic credentials, leaderboard, achievement and ad identifiers, the share link, the
// desktop Java component's own settings), read from a JSON settings file.
//
// Where the file is found, first match wins:
//   1. the path in the environment variable VP_SETTINGS_FILE;
//   2. "settings.json" on the engine's asset search paths;
//   3. the development file of this checkout (config/settings.json), compiled in as a path.
// The file's format and every key are described in docs/settings.md.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class Settings {
public:
    // The settings in force, loaded on first use. A missing or unreadable file leaves every value
    // empty (and 0 for the board number) with a log line: requests then fail instead of reaching
    // a server nobody configured.
    static const Settings& get();
    // Replaces the settings in force (tests, or a host that loads its own file).
    static void set(const Settings& settings);
    // Loads the settings in force again from the places above; answers whether a file was read.
    static bool reload();
    // The file reload() would read; "" when there is none.
    static std::string locateFile();

    // Parses a settings document. Keys that are absent keep their empty value; a value of the
    // wrong kind counts as absent. False (and nothing changed) when text is not a JSON object.
    bool parse(const std::string& text);
    bool loadFile(const std::string& path);

    // Game server: HTTPS origin of the data requests, plain-HTTP origin of the ranking pages.
    const std::string& wapiBaseUrl() const { return _wapiBaseUrl; }
    const std::string& rankingBaseUrl() const { return _rankingBaseUrl; }
    const std::string& appliId() const { return _appliId; }
    const std::string& accessKey() const { return _accessKey; }
    const std::string& rankingAccessKey() const { return _rankingAccessKey; }

    // Salts of the integrity tags (balance, user id, ad policy).
    const std::string& coinSalt() const { return _coinSalt; }
    const std::string& userIdSalt() const { return _userIdSalt; }
    const std::string& adSalt() const { return _adSalt; }

    // Campaign pages (base address) and picture server (origin and base path) with its account.
    const std::string& campaignBaseUrl() const { return _campaignBaseUrl; }
    const std::string& campaignDownloadUrl() const { return _campaignDownloadUrl; }
    const std::string& campaignBasicAuthUser() const { return _campaignUser; }
    const std::string& campaignBasicAuthPassword() const { return _campaignPassword; }

    // The link added to every share.
    const std::string& shareUrl() const { return _shareUrl; }

    // World-ranking board number (0 when unset).
    int leaderBoardId() const { return _leaderBoardId; }
    const std::string& totalBetLeaderboardId() const { return _totalBetBoard; }
    const std::string& totalWinningsLeaderboardId() const { return _totalWinningsBoard; }
    const std::string& maxWinningsLeaderboardId() const { return _maxWinningsBoard; }
    // Hand id -> achievement id.
    const std::map<int, std::string>& pokerHandAchievements() const { return _handAchievements; }
    // (threshold in chips, achievement id), in the file's order.
    const std::vector<std::pair<long long, std::string>>& maxWinningsAchievements() const {
        return _maxWinAchievements;
    }

    // Ad spots per screen (top, play, pause, result) and audience (Japanese, worldwide).
    enum class AdScreen { Top, Play, Pause, Result };
    const std::string& adSpotId(AdScreen screen, bool japanese) const;

    // Whether this run posts scores to the world rankings: the leaderboards on the Java side and
    // the game server's ranking registration. On unless the host turns it off for a repeatable
    // (seeded) run; not part of the file, and kept across set() and reload().
    static bool postsRankings();
    static void setPostsRankings(bool on);

    // The desktop Java component's settings as key -> value (passed on as Java properties).
    const std::map<std::string, std::string>& desktopProperties() const { return _desktop; }
    // The same as Java properties text, one escaped "key=value" line each.
    std::string desktopPropertiesText() const;

private:
    std::string _wapiBaseUrl, _rankingBaseUrl, _appliId, _accessKey, _rankingAccessKey;
    std::string _coinSalt, _userIdSalt, _adSalt;
    std::string _campaignBaseUrl, _campaignDownloadUrl, _campaignUser, _campaignPassword;
    std::string _shareUrl;
    int _leaderBoardId = 0;
    std::string _totalBetBoard, _totalWinningsBoard, _maxWinningsBoard;
    std::map<int, std::string> _handAchievements;
    std::vector<std::pair<long long, std::string>> _maxWinAchievements;
    std::string _adSpots[8];
    std::map<std::string, std::string> _desktop;
};
