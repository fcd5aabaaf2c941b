// Where settings come from: the compiled-in development file, a settings file, the environment
// and flags, in that order of precedence.
#include <gtest/gtest.h>

#include <fstream>

#include "EmbeddedDefaults.h"
#include "Settings.h"

namespace vpserver {
namespace {

// Adds the program name that main would find in argv[0], so parse({"--port"}) passes two entries
// and tests list only the real arguments.
std::optional<CommandLine> parse(std::vector<const char*> args, const std::map<std::string, std::string>& env = {}) {
    args.insert(args.begin(), "vp-server");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), env);
}

TEST(ServerSettings, NoArgumentsGiveTheShippedDevelopmentSettings) {
    std::optional<CommandLine> cl = parse({});
    ASSERT_TRUE(cl);
    const Settings& s = cl->settings;
    EXPECT_TRUE(s.complete());
    EXPECT_EQ(s.bind, "127.0.0.1");
    EXPECT_EQ(s.port, 8080);
    EXPECT_EQ(s.database, "sqlite:vp-server.db");
    EXPECT_EQ(s.appParams, "");
    EXPECT_EQ(s.jackpotGames, (std::vector<int>{1, 2, 4, 5, 7, 8}));
    EXPECT_EQ(cl->command, "serve");
    // The compiled-in copy is the file in the repository.
    std::ifstream in(std::string(VP_SERVER_CONFIG_DIR) + "/vp-server.json");
    // The whole file is compared byte for byte, so even a change of whitespace in it must reach
    // the embedded copy.
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(embeddedSettingsJson(), file);
}

// The port is given three times, 9000 in the file, 9001 in the environment and 9002 as a flag, and
// the flag wins. The access key shows the environment beating the file, and bind comes from the
// file alone.
TEST(ServerSettings, FlagsBeatEnvironmentWhichBeatsTheFile) {
    std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/vp-settings-test.json";
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before parse reads it.
    std::ofstream(path) << R"({"port": 9000, "bind": "0.0.0.0", "appli_id": "1", "access_key": "k",
    "ranking_access_key": "r", "database": "sqlite:data/vp.db", "app_params": "params.json"})";
    auto cl = parse({"--config", path.c_str(), "--port", "9002"},
                    {{"VP_SERVER_PORT", "9001"}, {"VP_SERVER_ACCESS_KEY", "fromenv"}});
    std::remove(path.c_str());
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->settings.port, 9002);
    EXPECT_EQ(cl->settings.bind, "0.0.0.0");
    EXPECT_EQ(cl->settings.accessKey, "fromenv");
    EXPECT_EQ(cl->settings.appliId, "1");
    // Relative paths in a file are taken from the file's folder.
    std::string dir = path.substr(0, path.rfind('/'));
    EXPECT_EQ(cl->settings.database, "sqlite:" + dir + "/data/vp.db");
    EXPECT_EQ(cl->settings.appParams, dir + "/params.json");
}

// One bad item refuses the whole command line; in 1,x the good first number does not save the
// list. The closing case shows that --jackpot-games itself works and replaces the default list.
TEST(ServerSettings, BadValuesAreRefused) {
    EXPECT_FALSE(parse({"--port", "70000"}));
    EXPECT_FALSE(parse({"--port"}));
    EXPECT_FALSE(parse({"--no-such-flag", "1"}));
    EXPECT_FALSE(parse({"--jackpot-games", "1,x"}));
    EXPECT_FALSE(parse({"stray"}));
    EXPECT_FALSE(parse({}, {{"VP_SERVER_THREADS", "0"}}));
    EXPECT_FALSE(parse({"--config", "/nonexistent/vp.json"}));
    auto games = parse({"--jackpot-games", "1,4"});
    ASSERT_TRUE(games);
    EXPECT_EQ(games->settings.jackpotGames, (std::vector<int>{1, 4}));
}

TEST(ServerSettings, GiftCommandTakesItsArguments) {
    auto cl = parse({"gift", "12345678", "1500"});
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->command, "gift");
    EXPECT_EQ(cl->arguments, (std::vector<std::string>{"12345678", "1500"}));
}

TEST(ServerSettings, SettingsWithoutKeysAreIncomplete) {
    Settings s;
    // An empty key is still a valid string, so applyJson accepts it and complete() reports the
    // gap. A top-level array or a port given as a string is refused at once.
    ASSERT_TRUE(s.applyJson(R"({"appli_id": "1", "access_key": ""})", ""));
    EXPECT_FALSE(s.complete());
    EXPECT_FALSE(s.applyJson(R"([1, 2])", ""));
    EXPECT_FALSE(s.applyJson(R"({"port": "80"})", ""));
}

}  // namespace
}  // namespace vpserver
