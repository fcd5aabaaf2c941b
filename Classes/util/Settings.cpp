// Settings: locating, reading and parsing the deployment settings file.
#include "util/Settings.h"

#include <picojson.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "util/MyHelpers.h"

namespace {

const char* kTag = "Settings";

Settings& current() {
    static Settings settings = [] {
        Settings s;
        std::string path = Settings::locateFile();
        if (path.empty())
            engine::logTagged(kTag, "no settings file found; every setting is empty");
        else
            s.loadFile(path);
        return s;
    }();
    return settings;
}

const picojson::value& member(const picojson::value& object, const char* key) {
    static const picojson::value kNull;
    if (!object.is<picojson::object>()) return kNull;
    const auto& map = object.get<picojson::object>();
    auto it = map.find(key);
    return it == map.end() ? kNull : it->second;
}

void readString(const picojson::value& object, const char* key, std::string& out) {
    const picojson::value& v = member(object, key);
    if (v.is<std::string>()) out = v.get<std::string>();
}

// Java properties escaping: the characters that would end or split a key or a value.
std::string escapeProperty(const std::string& text, bool isKey) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '=':
            case ':':
            case '#':
            case '!':
                out += '\\';
                out += c;
                break;
            case ' ': out += isKey ? "\\ " : " "; break;
            default: out += c;
        }
    }
    // A leading blank of a value would be dropped by the properties reader.
    if (!isKey && !out.empty() && out[0] == ' ') out.insert(0, "\\");
    return out;
}

}  // namespace

const Settings& Settings::get() { return current(); }

namespace {
bool sPostsRankings = true;
}

bool Settings::postsRankings() { return sPostsRankings; }

void Settings::setPostsRankings(bool on) { sPostsRankings = on; }

void Settings::set(const Settings& settings) { current() = settings; }

bool Settings::reload() {
    std::string path = locateFile();
    Settings s;
    bool ok = !path.empty() && s.loadFile(path);
    if (!ok) engine::logTagged(kTag, "no readable settings file found; every setting is empty");
    current() = s;
    return ok;
}

std::string Settings::locateFile() {
    if (const char* env = std::getenv("VP_SETTINGS_FILE")) {
        if (*env) return env;  // named explicitly: used even when missing, so the mistake shows
    }
    std::string onSearchPaths = engine::FileUtils::getInstance()->fullPathForFilename("settings.json");
    if (!onSearchPaths.empty() && engine::FileUtils::getInstance()->isFileExist(onSearchPaths)) return onSearchPaths;
#ifdef VP_DEFAULT_SETTINGS_FILE
    std::ifstream probe(VP_DEFAULT_SETTINGS_FILE);
    if (probe) return VP_DEFAULT_SETTINGS_FILE;
#endif
    return std::string();
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logTagged(kTag, "cannot read settings file %s", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!parse(text.str())) {
        engine::logTagged(kTag, "settings file %s is not a JSON object", path.c_str());
        return false;
    }
    return true;
}

bool Settings::parse(const std::string& text) {
    picojson::value root;
    std::string error = MyHelpers::parsePicojson(root, text);
    if (!error.empty() || !root.is<picojson::object>()) return false;

    Settings s;
    const picojson::value& server = member(root, "server");
    readString(server, "wapiBaseUrl", s._wapiBaseUrl);
    readString(server, "rankingBaseUrl", s._rankingBaseUrl);
    readString(server, "appliId", s._appliId);
    readString(server, "accessKey", s._accessKey);
    readString(server, "rankingAccessKey", s._rankingAccessKey);

    const picojson::value& salts = member(root, "salts");
    readString(salts, "coin", s._coinSalt);
    readString(salts, "userId", s._userIdSalt);
    readString(salts, "ad", s._adSalt);

    const picojson::value& campaign = member(root, "campaign");
    readString(campaign, "baseUrl", s._campaignBaseUrl);
    readString(campaign, "downloadUrl", s._campaignDownloadUrl);
    readString(campaign, "basicAuthUser", s._campaignUser);
    readString(campaign, "basicAuthPassword", s._campaignPassword);

    readString(root, "shareUrl", s._shareUrl);

    const picojson::value& board = member(member(root, "ranking"), "leaderBoardId");
    if (board.is<double>() && board.get<double>() >= 0 && board.get<double>() < 1e9) {
        s._leaderBoardId = static_cast<int>(board.get<double>());
    }

    const picojson::value& play = member(root, "googlePlay");
    readString(play, "totalBetLeaderboard", s._totalBetBoard);
    readString(play, "totalWinningsLeaderboard", s._totalWinningsBoard);
    readString(play, "maxWinningsLeaderboard", s._maxWinningsBoard);
    const picojson::value& hands = member(play, "pokerHandAchievements");
    if (hands.is<picojson::object>()) {
        for (const auto& entry : hands.get<picojson::object>()) {
            char* end = nullptr;
            long hand = std::strtol(entry.first.c_str(), &end, 10);
            if (end == entry.first.c_str() || *end != '\0' || !entry.second.is<std::string>()) continue;
            s._handAchievements[static_cast<int>(hand)] = entry.second.get<std::string>();
        }
    }
    const picojson::value& wins = member(play, "maxWinningsAchievements");
    if (wins.is<picojson::array>()) {
        for (const auto& entry : wins.get<picojson::array>()) {
            const picojson::value& chips = member(entry, "chips");
            const picojson::value& id = member(entry, "id");
            if (!chips.is<double>() || !id.is<std::string>() || !std::isfinite(chips.get<double>())) continue;
            s._maxWinAchievements.emplace_back(static_cast<long long>(chips.get<double>()), id.get<std::string>());
        }
    }

    const picojson::value& spots = member(root, "adSpots");
    static const char* kSpotKeys[8] = {"topJa",   "topWw",   "playJa",   "playWw",
                                       "pauseJa", "pauseWw", "resultJa", "resultWw"};
    for (int i = 0; i < 8; ++i) readString(spots, kSpotKeys[i], s._adSpots[i]);

    const picojson::value& desktop = member(root, "desktop");
    if (desktop.is<picojson::object>()) {
        for (const auto& entry : desktop.get<picojson::object>()) {
            if (entry.second.is<std::string>())
                s._desktop[entry.first] = entry.second.get<std::string>();
            else if (entry.second.is<bool>() || entry.second.is<double>())
                s._desktop[entry.first] = entry.second.to_str();
        }
    }

    *this = std::move(s);
    return true;
}

const std::string& Settings::adSpotId(AdScreen screen, bool japanese) const {
    return _adSpots[static_cast<int>(screen) * 2 + (japanese ? 0 : 1)];
}

std::string Settings::desktopPropertiesText() const {
    std::string text;
    for (const auto& entry : _desktop) {
        text += escapeProperty(entry.first, true) + "=" + escapeProperty(entry.second, false) + "\n";
    }
    return text;
}
