/*
 * Builds the server's settings from three layers, each overriding the one before: a JSON document
 * (a named file or the built-in one), environment variables, then command-line flags.
 * parseCommandLine() drives the order and gives up with a logged reason at the first bad value.
 * Environment and flags share one table of text setters, while the JSON reader has its own member
 * list with further limits that can be set only there. Relative paths are resolved against the
 * settings file's folder only when they come from JSON.
 */
#include "Settings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "EmbeddedDefaults.h"
#include "ServerLog.h"

// POSIX provides this variable but leaves its declaration to the program.
extern char** environ;

namespace vpserver {
namespace {

using nlohmann::json;

// Accepts the text only if strtoll consumed all of it and the value lies in [lo, hi]; out is
// untouched otherwise. The empty check is needed because strtoll reads "" as 0 with no error.
bool parseInt64(const std::string& text, int64_t lo, int64_t hi, int64_t* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// The words are matched exactly, so "True" or "ON" is refused. The comma expression sets out and
// then returns true for "understood", whatever the parsed value is.
bool parseBool(const std::string& text, bool* out) {
    if (text == "1" || text == "true" || text == "on" || text == "yes") return *out = true, true;
    if (text == "0" || text == "false" || text == "off" || text == "no") return *out = false, true;
    return false;
}

// Leaves empty and absolute paths alone; an empty baseDir keeps a path relative to the working
// directory. "data/app.json" with base "/etc/vp" becomes "/etc/vp/data/app.json".
std::string resolvePath(const std::string& path, const std::string& baseDir) {
    if (path.empty() || path[0] == '/' || baseDir.empty()) return path;
    return baseDir + "/" + path;
}

// Reads an int member into out when present; false when present with the wrong type or range.
template <typename T>
bool readInt(const json& doc, const char* name, int64_t lo, int64_t hi, T* out) {
    auto it = doc.find(name);
    // An absent member is no error: the setting keeps the value it had.
    if (it == doc.end()) return true;
    // The type is tested first, because get() on a string or object would throw. A number such as
    // 8080.0 is a float to the JSON library and is refused.
    if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
        ServerLog::write(std::string("settings: \"") + name + "\" must be an integer in range");
        return false;
    }
    *out = static_cast<T>(it->get<int64_t>());
    return true;
}

// Follows the same contract as readInt(): absent keeps the old value, a wrong type is logged and
// fails. An empty string is accepted here.
bool readString(const json& doc, const char* name, std::string* out) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_string()) {
        ServerLog::write(std::string("settings: \"") + name + "\" must be a string");
        return false;
    }
    *out = it->get<std::string>();
    return true;
}

// Parses "1,3,5" into {1, 3, 5}. An empty item as in "1,,3" fails, while an empty text gives an
// empty list and so switches all jackpot tables off. The result is assigned only when every item
// was valid, and duplicates are kept.
bool parseGameList(const std::string& text, std::vector<int>* out) {
    std::vector<int> games;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        int64_t g = 0;
        if (!parseInt64(item, 1, 9, &g)) return false;
        games.push_back(static_cast<int>(g));
    }
    *out = games;
    return true;
}

// Reads the whole file unchanged. False means it could not be opened; an empty file yields an
// empty text, which the JSON parser then refuses.
bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

// "conf/vp.json" gives "conf", "/vp.json" gives "/" and "vp.json" gives ".", so the result is
// never empty for a file that was named.
std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// One setting that can come from the environment or a flag, applied from text.
struct TextSetting {
    const char* flag;
    const char* env;
    // A plain function pointer, so the setters below must not capture anything. False means the
    // value was refused.
    bool (*apply)(Settings&, const std::string&);
};

// Both applyEnvironment() and the flag loop walk this table, so one new entry adds a variable and
// a flag together. The help text in usageText() is separate and has to be extended by hand.
const TextSetting kTextSettings[] = {
    {"--bind", "VP_SERVER_BIND",
     [](Settings& s, const std::string& v) {
         // The value is stored before it is judged; on false, parseCommandLine() discards the
         // whole Settings object.
         s.bind = v;
         return !v.empty();
     }},
    {"--port", "VP_SERVER_PORT",
     [](Settings& s, const std::string& v) {
         int64_t p = 0;
         // The assignment sits behind &&, so the port changes only when the text parsed and is in
         // range. 0 is allowed and lets the system pick a free port.
         return parseInt64(v, 0, 65535, &p) && (s.port = static_cast<int>(p), true);
     }},
    {"--threads", "VP_SERVER_THREADS",
     [](Settings& s, const std::string& v) {
         int64_t n = 0;
         return parseInt64(v, 1, 4096, &n) && (s.threads = static_cast<int>(n), true);
     }},
    {"--database", "VP_SERVER_DATABASE",
     [](Settings& s, const std::string& v) {
         s.database = v;
         return !v.empty();
     }},
    {"--db-pool-size", "VP_SERVER_DB_POOL_SIZE",
     [](Settings& s, const std::string& v) {
         int64_t n = 0;
         return parseInt64(v, 1, 1024, &n) && (s.dbPoolSize = static_cast<int>(n), true);
     }},
    {"--app-params", "VP_SERVER_APP_PARAMS",
     [](Settings& s, const std::string& v) {
         s.appParams = v;
         return true;
     }},
    {"--contents", "VP_SERVER_CONTENTS",
     [](Settings& s, const std::string& v) {
         s.contents = v;
         return true;
     }},
    {"--public-origin", "VP_SERVER_PUBLIC_ORIGIN",
     [](Settings& s, const std::string& v) {
         s.publicOrigin = v;
         return true;
     }},
    {"--appli-id", "VP_SERVER_APPLI_ID",
     [](Settings& s, const std::string& v) {
         s.appliId = v;
         return true;
     }},
    {"--access-key", "VP_SERVER_ACCESS_KEY",
     [](Settings& s, const std::string& v) {
         s.accessKey = v;
         return true;
     }},
    {"--ranking-access-key", "VP_SERVER_RANKING_ACCESS_KEY",
     [](Settings& s, const std::string& v) {
         s.rankingAccessKey = v;
         return true;
     }},
    {"--jackpot-games", "VP_SERVER_JACKPOT_GAMES",
     [](Settings& s, const std::string& v) { return parseGameList(v, &s.jackpotGames); }},
    {"--request-log", "VP_SERVER_REQUEST_LOG",
     [](Settings& s, const std::string& v) { return parseBool(v, &s.requestLog); }},
};

}  // namespace

// Members are applied one by one, so after a false answer some may already have changed and the
// object should not be used. Unknown member names are ignored without a message.
bool Settings::applyJson(const std::string& text, const std::string& baseDir) {
    // The false argument turns parse exceptions off; broken JSON comes back as a discarded value
    // instead.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        ServerLog::write("settings: the settings file is not a JSON object");
        return false;
    }
    // The && chain stops at the first bad member, so one problem is logged per run. The ranges for
    // port, threads and pool size repeat those in kTextSettings and must be kept in step.
    bool ok = readString(doc, "bind", &bind) && readInt(doc, "port", 0, 65535, &port) &&
              readInt(doc, "threads", 1, 4096, &threads) && readString(doc, "database", &database) &&
              readInt(doc, "db_pool_size", 1, 1024, &dbPoolSize) && readString(doc, "app_params", &appParams) &&
              readString(doc, "contents", &contents) && readString(doc, "public_origin", &publicOrigin) &&
              readString(doc, "appli_id", &appliId) && readString(doc, "access_key", &accessKey) &&
              readString(doc, "ranking_access_key", &rankingAccessKey) &&
              readInt(doc, "max_contribution", 0, INT64_C(1000000000000), &maxContribution) &&
              readInt(doc, "max_body_bytes", 1024, INT64_C(1) << 30, &maxBodyBytes) &&
              readInt(doc, "keep_alive_max_count", 1, INT64_C(1) << 40, &keepAliveMaxCount) &&
              readInt(doc, "keep_alive_timeout_sec", 1, 3600, &keepAliveTimeoutSec);
    if (!ok) return false;
    if (auto it = doc.find("jackpot_games"); it != doc.end()) {
        if (!it->is_array()) return ServerLog::write("settings: \"jackpot_games\" must be an array"), false;
        std::vector<int> games;
        for (const auto& g : *it) {
            if (!g.is_number_integer() || g.get<int>() < 1 || g.get<int>() > 9) {
                ServerLog::write("settings: \"jackpot_games\" holds game ids 1 to 9");
                return false;
            }
            games.push_back(g.get<int>());
        }
        // Replaces the whole list rather than adding to it, and only after each entry passed.
        jackpotGames = games;
    }
    if (auto it = doc.find("request_log"); it != doc.end()) {
        if (!it->is_boolean()) return ServerLog::write("settings: \"request_log\" must be a bool"), false;
        requestLog = it->get<bool>();
    }
    // Done after all members are read, so it also covers values the document left at their
    // defaults.
    appParams = resolvePath(appParams, baseDir);
    contents = resolvePath(contents, baseDir);
    // Only the file path behind the 7-character "sqlite:" prefix is resolved: "sqlite:vp.db" with
    // base "/srv" becomes "sqlite:/srv/vp.db". The special name ":memory:" is no file and stays,
    // as do other database URLs.
    if (database.rfind("sqlite:", 0) == 0) {
        std::string path = database.substr(7);
        if (path != ":memory:") database = "sqlite:" + resolvePath(path, baseDir);
    }
    return true;
}

// A variable that is set but empty still counts as present: it clears a setting such as the
// contents folder, but is refused for the port or the database. The message names the variable and
// not its value, which may be a key.
bool Settings::applyEnvironment(const std::map<std::string, std::string>& env) {
    for (const TextSetting& s : kTextSettings) {
        auto it = env.find(s.env);
        if (it == env.end()) continue;
        if (!s.apply(*this, it->second)) {
            ServerLog::write(std::string("settings: bad value in ") + s.env);
            return false;
        }
    }
    return true;
}

// Tells whether all three keys are present. Parsing does not call it, so a caller has to ask
// before relying on them.
bool Settings::complete() const { return !appliId.empty() && !accessKey.empty() && !rankingAccessKey.empty(); }

// Answers nullopt when anything is refused, with the reason already in the log. The environment is
// passed in as a map, so the result depends only on the arguments and the settings file.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv,
                                            const std::map<std::string, std::string>& env) {
    CommandLine cl;
    std::string configPath;
    if (auto it = env.find("VP_SERVER_CONFIG"); it != env.end()) configPath = it->second;
    // The settings file is the lowest layer but may be named anywhere on the line, so it is looked
    // up in a pass of its own before any flag is applied. It overrides VP_SERVER_CONFIG, and the
    // last --config wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--config") configPath = argv[i + 1];
    }

    if (configPath.empty()) {
        // The compiled-in file names its database relative to the working directory.
        if (!cl.settings.applyJson(embeddedSettingsJson(), "")) return std::nullopt;
    } else {
        std::string text;
        if (!readFile(configPath, &text)) {
            ServerLog::write("settings: cannot read " + configPath);
            return std::nullopt;
        }
        // The file's own folder becomes the base for its relative paths, so the server can be
        // started from any directory.
        if (!cl.settings.applyJson(text, directoryOf(configPath))) return std::nullopt;
    }
    // Must run after the JSON and before the flags, as each layer simply overwrites the previous
    // one.
    if (!cl.settings.applyEnvironment(env)) return std::nullopt;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after a help flag, so a bad flag elsewhere on the line still fails.
            cl.help = true;
            continue;
        }
        if (arg == "--config") {
            // The first pass already used the file name; it is skipped so that it does not count
            // as an argument.
            ++i;
            continue;
        }
        // Only a leading "--" marks a flag, so a negative number such as "-500" after gift is kept
        // as an argument.
        if (arg.rfind("--", 0) != 0) {
            // "gift" is a command only as the first plain word; once the command has changed, a
            // second "gift" is an ordinary argument.
            if (cl.arguments.empty() && cl.command == "serve" && arg == "gift") {
                cl.command = "gift";
            } else {
                cl.arguments.push_back(arg);
            }
            continue;
        }
        const TextSetting* match = nullptr;
        for (const TextSetting& s : kTextSettings) {
            if (arg == s.flag) match = &s;
        }
        if (!match || i + 1 >= argc) {
            ServerLog::write("settings: unknown flag or missing value: " + arg);
            return std::nullopt;
        }
        // Takes the next word as the value whatever it looks like, even if it starts with "--".
        // The increment keeps the loop from reading it again.
        if (!match->apply(cl.settings, argv[++i])) {
            ServerLog::write("settings: bad value for " + arg);
            return std::nullopt;
        }
    }
    // Serving takes no plain words, so a mistyped command ends up here and is reported instead of
    // starting the server. The arguments of gift are not checked here.
    if (cl.command == "serve" && !cl.arguments.empty()) {
        ServerLog::write("settings: unexpected argument " + cl.arguments.front());
        return std::nullopt;
    }
    return cl;
}

// Lists --config as well, which is handled directly in parseCommandLine() and has no entry in
// kTextSettings.
std::string usageText() {
    return "usage: vp-server [flags]            serve the game protocol\n"
           "       vp-server [flags] gift USER_ID AMOUNT   leave a chip gift (money unit) for a user\n"
           "flags (each also as the environment variable in brackets):\n"
           "  --config FILE              settings file [VP_SERVER_CONFIG]; default: the built-in\n"
           "                             development settings\n"
           "  --bind ADDR                listen address [VP_SERVER_BIND], default 127.0.0.1\n"
           "  --port N                   listen port [VP_SERVER_PORT], 0 picks a free one\n"
           "  --threads N                worker threads [VP_SERVER_THREADS]\n"
           "  --database URL             sqlite:PATH or postgresql://... [VP_SERVER_DATABASE]\n"
           "  --db-pool-size N           database connections [VP_SERVER_DB_POOL_SIZE]\n"
           "  --app-params FILE          app-parameter document [VP_SERVER_APP_PARAMS]\n"
           "  --contents DIR             folder whose design/ and campaign/ files are served\n"
           "                             [VP_SERVER_CONTENTS]; default: none\n"
           "  --public-origin URL        written for {origin} in the app-parameter document\n"
           "                             [VP_SERVER_PUBLIC_ORIGIN]; default: http://ADDR:PORT\n"
           "  --appli-id ID              [VP_SERVER_APPLI_ID]\n"
           "  --access-key KEY           [VP_SERVER_ACCESS_KEY]\n"
           "  --ranking-access-key KEY   [VP_SERVER_RANKING_ACCESS_KEY]\n"
           "  --jackpot-games 1,2,...    tables with a progressive jackpot [VP_SERVER_JACKPOT_GAMES]\n"
           "  --request-log on|off       one log line per request [VP_SERVER_REQUEST_LOG]\n";
}

// Copies the environment into a map once, so later changes to the process environment do not reach
// the result.
std::map<std::string, std::string> processEnvironment() {
    std::map<std::string, std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        // Splits at the first "=" only, so a value that contains one itself, such as a database
        // URL with options, stays whole. Entries without "=" are skipped.
        auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    return env;
}

}  // namespace vpserver
