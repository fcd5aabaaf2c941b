// The shipped first session (proj.linux/sessions/first-session.script) run by the videopoker
// program, headless and with no display, against the reference server as a child process on this
// test's own port: the run ends well, every stage's screenshot is a drawn screen, the server
// registered the typed nickname and holds a balance for the account the game stored, and the
// game's records count the rounds the script played. With no server reachable the same script
// still ends well, past the registration's error popup, with nothing registered. Seeded, two runs
// draw the same pictures byte for byte and post no score.
#include "engine/Image.h"
#include "util/Settings.h"

#if defined(VP_SERVER_PATH)
#include "support/ReferenceServerProcess.h"

#include <sqlite3.h>
#endif

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The stages the script writes, in its order.
const std::vector<std::string> kScreenshots = {
    "01-launch", "02-restore-offer", "03-tutorial", "04-nickname", "05-welcome", "06-roulette", "07-roulette-prize",
    "08-lobby",  "09-table",         "10-held",     "11-round-1",  "12-round-2", "13-round-3",  "14-back-in-lobby"};
constexpr int kRounds = 3;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string workDir(const std::string& name) {
    const std::string dir = std::string(VP_TEST_WORK_DIR) + "/" + name + "-" + std::to_string(::getpid()) + "/";
    ::mkdir(VP_TEST_WORK_DIR, 0755);
    ::mkdir(dir.c_str(), 0755);
    return dir;
}

// The development settings with both server origins on `port`, written for the program to read.
std::string writeSettings(const std::string& dir, int port, Settings& keys) {
    std::string settings = readText(std::string(VP_CONFIG_DIR) + "/settings.json");
    EXPECT_TRUE(keys.parse(settings));
    const std::string origin = "127.0.0.1:8080";
    for (size_t at = settings.find(origin); at != std::string::npos; at = settings.find(origin, at))
        settings.replace(at, origin.size(), "127.0.0.1:" + std::to_string(port));
    const std::string path = dir + "settings.json";
    std::ofstream(path, std::ios::binary) << settings;
    return path;
}

// A loopback port nothing listens on: bound once by the kernel's choice, then let go.
int unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

// The program with `args`, no display and the settings file `settingsPath`; its output goes to
// `log`. Answers the exit code, -1 when the program did not exit normally.
int runProgram(std::vector<std::string> args, const std::string& settingsPath, const std::string& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("VP_SETTINGS_FILE", settingsPath.c_str(), 1);
        if (!std::freopen(log.c_str(), "w", stderr) || !std::freopen(log.c_str(), "a", stdout)) ::_exit(126);
        args.insert(args.begin(), VP_VIDEOPOKER_PROGRAM);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The shipped session, headless and fast, into dir; its output in dir/session.log.
int runSession(const std::string& dir, const std::string& settingsPath, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {
        "--headless",       "--fast",      "--script",       std::string(VP_SESSIONS_DIR) + "/first-session.script",
        "--screenshot-dir", dir + "shots", "--writable-dir", dir + "files"};
    args.insert(args.end(), more.begin(), more.end());
    return runProgram(args, settingsPath, dir + "session.log");
}

// Every stage's PNG is there and shows a drawn screen: many colours, not mostly black.
void expectDrawnScreenshots(const std::string& dir) {
    for (const std::string& name : kScreenshots) {
        SCOPED_TRACE(name);
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(dir + "shots/" + name + ".png"));
        EXPECT_EQ(image.getWidth(), 320);
        EXPECT_EQ(image.getHeight(), 480);
        std::set<uint32_t> colours;
        size_t black = 0, all = 0;
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2, ++all) {
                const engine::Color4B p = image.getPixel(x, y);
                colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
                if (p.r + p.g + p.b < 30) ++black;
            }
        EXPECT_GT(colours.size(), 16u);
        EXPECT_LT(black, all / 2);
    }
}

// A script line that does not read stops the program before it starts; a step that cannot be done
// ends the run; either way the message names the line.
TEST(FirstSessionScriptTest, AScriptThatCannotGoOnEndsTheRunNamingItsLine) {
    const std::string dir = workDir("script-refusals");
    Settings keys;
    const std::string settings = writeSettings(dir, unusedPort(), keys);
    struct Case {
        const char* name;
        const char* script;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"unreadable", "wait 0.1\njump 3\n", 64, "line 2: unknown step \"jump\""},
        {"no-such-button", "wait 0.2\n# the lobby has no such button\ntap noSuchButton 0.5\nscreenshot never\n", 3,
         "line 3 (tap noSuchButton 0.5): no button \"noSuchButton\" on the screen in front after 0.5 s"},
        {"no-table", "card 2\n", 3, "line 1 (card 2): no table in front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = dir + c.name + ".script";
        std::ofstream(script, std::ios::binary) << c.script;
        const std::string log = dir + c.name + ".log";
        EXPECT_EQ(runProgram({"--headless", "--fast", "--no-java", "--script", script, "--screenshot-dir", dir + c.name,
                              "--writable-dir", dir + c.name + "-files"},
                             settings, log),
                  c.exitCode);
        EXPECT_NE(readText(log).find(c.says), std::string::npos) << readText(log);
    }
    EXPECT_NE(::access((dir + "no-such-button/never.png").c_str(), F_OK), 0) << "nothing runs past the failed step";
    // Screenshots of a script go to its folder, which means nothing without one.
    EXPECT_EQ(runProgram({"--headless", "--screenshot-dir", dir}, settings, dir + "dir-alone.log"), 64);
}

#if defined(VP_SERVER_PATH)

// Rows of one query on a SQLite file, read only; each row's columns as text.
std::vector<std::vector<std::string>> query(const std::string& path, const std::string& sql,
                                            const std::vector<std::string>& params = {}) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
    } else {
        for (size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(statement, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The player's store entry `key` ("" when absent).
std::string stored(const std::string& dir, const std::string& key) {
    const auto rows = query(dir + "files/UserDefault.sqlite", "SELECT value FROM entries WHERE key = ?", {key});
    return rows.empty() ? "" : rows[0][0];
}

// A fresh reference server over dir/server.sqlite, with the development keys of `keys`; answers
// its port (0 when it did not start).
int startServer(test_support::ReferenceServerProcess& server, const std::string& dir, Settings& keys) {
    test_support::ReferenceServerProcess::Options options;
    options.program = VP_SERVER_PATH;
    options.databasePath = dir + "server.sqlite";
    options.appParamsPath = std::string(VP_SERVER_CONFIG_DIR) + "/app-params.json";
    EXPECT_TRUE(keys.parse(readText(std::string(VP_CONFIG_DIR) + "/settings.json")));
    options.appliId = keys.appliId();
    options.accessKey = keys.accessKey();
    options.rankingAccessKey = keys.rankingAccessKey();
#ifdef VP_CONTENTS_DIR
    options.contentsPath = VP_CONTENTS_DIR;  // the designs the document links
#endif
    return server.start(options, nullptr);
}

TEST(FirstSessionScriptTest, RegistersPlaysRoundsAndLeavesTheBalanceOnTheServer) {
    const std::string dir = workDir("first-session");
    Settings keys;
    test_support::ReferenceServerProcess server;
    const int port = startServer(server, dir, keys);
    ASSERT_GT(port, 0) << server.output();
    const std::string settings = writeSettings(dir, port, keys);

    ASSERT_EQ(runSession(dir, settings), 0) << readText(dir + "session.log");
    server.stop();
    const std::string log = readText(dir + "session.log");
    EXPECT_NE(log.find("done: " + std::to_string(kScreenshots.size()) + " screenshots in " + dir + "shots/"),
              std::string::npos)
        << log;
    expectDrawnScreenshots(dir);

    // Every request reached the server and was understood.
    EXPECT_GE(server.served("/rest/wapi/ranking/@regist_user/"), 1u) << server.output();
    for (const std::string& line : server.requestLines())
        EXPECT_NE(line.find("\"status\":200"), std::string::npos) << line;

    // The account the game stored is the one the server registered under the typed nickname,
    // and the server holds a balance for it.
    const std::string userId = stored(dir, "userId");
    ASSERT_FALSE(userId.empty()) << log;
    const auto users = query(dir + "server.sqlite", "SELECT nickname FROM users WHERE user_id = ?", {userId});
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0][0], "Taro");
    const auto balance =
        query(dir + "server.sqlite", "SELECT game_data FROM user_data WHERE user_id = ? AND game_key = 3", {userId});
    ASSERT_EQ(balance.size(), 1u) << "the balance's slot";
    EXPECT_GT(std::strtoll(balance[0][0].c_str(), nullptr, 10), 0);

    // The rounds the script played are in the player's records, with their stakes, and their
    // total went to its leaderboard.
    EXPECT_EQ(stored(dir, "myr.countPlay"), std::to_string(kRounds));
    EXPECT_GT(std::strtoll(stored(dir, "myr.totalBet").c_str(), nullptr, 10), 0);
    EXPECT_NE(readText(dir + "files/games.properties").find("score." + keys.totalBetLeaderboardId() + "="),
              std::string::npos);
}

// Seeded, the session draws the same pictures every run, each against a fresh server: the same
// deals, the same roulette, the server's answers on the same frames. No score is posted to a
// ranking, neither the game server's nor a leaderboard of the Java side.
TEST(FirstSessionScriptTest, ASeededSessionDrawsTheSamePicturesEveryRunAndPostsNoScore) {
    std::string dirs[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dirs[run] = workDir("seeded-session-" + std::to_string(run));
        Settings keys;
        test_support::ReferenceServerProcess server;
        const int port = startServer(server, dirs[run], keys);
        ASSERT_GT(port, 0) << server.output();
        const std::string settings = writeSettings(dirs[run], port, keys);
        ASSERT_EQ(runSession(dirs[run], settings, {"--seed", "7"}), 0) << readText(dirs[run] + "session.log");
        server.stop();
        const std::string log = readText(dirs[run] + "session.log");
        EXPECT_NE(log.find("seed 7: a repeatable run; no scores are posted to the world rankings"), std::string::npos)
            << log;
        EXPECT_NE(stored(dirs[run], "myr.countPlay"), "") << "the rounds were played";
        EXPECT_TRUE(query(dirs[run] + "server.sqlite", "SELECT board FROM rankings").empty());
        EXPECT_EQ(readText(dirs[run] + "files/games.properties").find("score."), std::string::npos);
    }
    expectDrawnScreenshots(dirs[0]);
    for (const std::string& name : kScreenshots) {
        const std::string first = readText(dirs[0] + "shots/" + name + ".png");
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_TRUE(first == readText(dirs[1] + "shots/" + name + ".png")) << name << " differs between the runs";
    }
}

TEST(FirstSessionScriptTest, EndsWellWithNoServerReachable) {
    const std::string dir = workDir("first-session-offline");
    const int port = unusedPort();
    ASSERT_GT(port, 0);
    Settings keys;
    const std::string settings = writeSettings(dir, port, keys);

    ASSERT_EQ(runSession(dir, settings), 0) << readText(dir + "session.log");
    expectDrawnScreenshots(dir);
    // The registration failed: no account, no rounds.
    EXPECT_EQ(stored(dir, "userId"), "");
    EXPECT_EQ(stored(dir, "myr.countPlay"), "");
}

#else

TEST(FirstSessionScriptTest, RegistersPlaysRoundsAndLeavesTheBalanceOnTheServer) {
    GTEST_SKIP() << "the reference server (target vp-server) is not part of this build";
}

TEST(FirstSessionScriptTest, ASeededSessionDrawsTheSamePicturesEveryRunAndPostsNoScore) {
    GTEST_SKIP() << "the reference server (target vp-server) is not part of this build";
}

#endif

}  // namespace
