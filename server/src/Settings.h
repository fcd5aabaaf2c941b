// Server settings: read from a JSON settings file (or the compiled-in development file), then
// overridden by VP_SERVER_* environment variables, then by command-line flags.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vpserver {

struct Settings {
    std::string bind = "127.0.0.1";
    int port = 8080;
    // Worker threads. The HTTP library gives each open connection a thread of its own until the
    // connection has been idle for keepAliveTimeoutSec, so this bounds the clients served at once.
    int threads = 256;
    // "sqlite:PATH", "postgresql://..." / "postgres://..." (libpq URI) or "pg:KEY=VALUE ..." (libpq
    // keyword string).
    std::string database = "sqlite:vp-server.db";
    // PostgreSQL connections; SQLite reading connections.
    int dbPoolSize = 16;
    // Path of the operator's app-parameter document; empty serves the compiled-in sample.
    std::string appParams;
    // Folder of the static content files ("design/...", "campaign/..."); empty serves none.
    std::string contents;
    // The origin the game reaches this server at ("http://host:port"), written for "{origin}" in
    // the app-parameter document; empty: http://<bind>:<listening port> (loopback for a wildcard).
    std::string publicOrigin;
    std::string appliId;
    std::string accessKey;
    std::string rankingAccessKey;
    std::vector<int> jackpotGames = {1, 2, 4, 5, 7, 8};
    int64_t maxContribution = 100000000;
    size_t maxBodyBytes = 65536;
    size_t keepAliveMaxCount = 100000;
    int keepAliveTimeoutSec = 2;
    bool requestLog = true;

    // Applies the members present in a settings document; relative paths are taken from baseDir.
    // False (with a log line) when the text is not a JSON object or a member has the wrong type.
    bool applyJson(const std::string& text, const std::string& baseDir);
    // Applies VP_SERVER_* variables from env (name -> value).
    bool applyEnvironment(const std::map<std::string, std::string>& env);
    // True when the keys the protocol checks are all set.
    bool complete() const;
};

// What the command line asked for.
struct CommandLine {
    Settings settings;
    bool help = false;
    // "serve" (the default) or "gift": credit a chip gift to a user and exit.
    std::string command = "serve";
    std::vector<std::string> arguments;
};

// Builds the settings: --config FILE or VP_SERVER_CONFIG names the file, otherwise the
// compiled-in development file; then the environment, then the flags. nullopt (with a log line)
// on any bad file, value or flag.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv,
                                            const std::map<std::string, std::string>& env);

// The usage text printed by --help.
std::string usageText();

// The process environment as a map.
std::map<std::string, std::string> processEnvironment();

}  // namespace vpserver
