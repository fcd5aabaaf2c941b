// The game as the desktop host runs it headless, each frame drawn by the offscreen SDL renderer
// (software rasterising, the same renderer as `videopoker --headless`), at the small and the hd
// tall window sizes:
//  - a lobby frame while a finger drags the table list up and down (a move every frame);
//  - a frame of the 10-line Deuces Wild table during the draw and the settlement;
//  - the peak resident memory of a process that opens each of the nine tables in turn and plays
//    a round at each (a child process of its own, so nothing else counts towards its peak);
//  - the time from the launch to the lobby on screen, in a new process (Java VM created) and in
//    a process that has launched before, with the clock moving in real time through the splash.
// Server requests go to a closed port (the launch does not wait on the server).
#include "ScreensSession.h"

#include "account/Games.h"
#include "engine/FileUtils.h"
#include "engine/RandomHelper.h"
#include "screens/PauseScene.h"
#include "screens/SplashScene.h"
#include "table/Poker.h"
#include "ui/MyScrollView.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using screens::ScreensSession;
using WallClock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string> gWorkDirs;  // removed when the program ends

std::string workDir(const char* what) {
    ::mkdir(VP_BENCH_WORK_DIR, 0755);
    const std::string dir = std::string(VP_BENCH_WORK_DIR) + "/" + what + "-" + std::to_string(::getpid());
    if (std::find(gWorkDirs.begin(), gWorkDirs.end(), dir) == gWorkDirs.end()) gWorkDirs.push_back(dir);
    return dir;
}

void removeWorkDirs() {
    for (const std::string& dir : gWorkDirs) engine::FileUtils::getInstance()->removeDirectory(dir + "/");
}

double msSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

// A session launched and on the lobby, every frame drawn; null with the reason on `error`.
std::unique_ptr<ScreensSession> lobbySession(int width, int height, const char* what, std::string& error) {
    auto session = std::make_unique<ScreensSession>(width, height, workDir(what));
    if (!session->launch(VP_PUBLISHED_DIR, VP_JAVA_JAR, VP_CONFIG_DIR)) {
        error = session->error();
        return nullptr;
    }
    engine::RandomHelper::seed(2026);
    session->setDrawEveryFrame(true);
    session->advance(1.5);  // the splash, the lobby's entry and its click guard
    if (!ScreensSession::lobby()) {
        error = "the splash did not give way to the lobby";
        return nullptr;
    }
    return session;
}

// --- the lobby's list, dragged --------------------------------------------------------------

void BM_LobbyDragFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    std::string error;
    auto session = lobbySession(width, height, "lobby", error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    AppliTopScene* lobby = ScreensSession::lobby();
    const screens::PixelRect drum = session->pixelRectOf(lobby->getMember("drumBack"));
    if (drum.empty() || !lobby->getDrum()) {
        state.SkipWithError("no drum in the lobby");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    // The finger goes up and down the middle half of the drum, a few pixels a frame, and is
    // lifted and put down again every two seconds (the list then coasts a little).
    const float x = float(drum.x + drum.width / 2);
    const float top = float(drum.y + drum.height / 4), bottom = float(drum.y + drum.height * 3 / 4);
    const float step = 6.0f * float(width) / 320.0f;
    float y = top, direction = 1;
    int frame = 0;
    float minOffset = 1e9f, maxOffset = -1e9f;
    for (auto _ : state) {
        if (frame % 120 == 119) {
            director->handleTouchEnded(0, x, y);
        } else if (frame % 120 == 0) {
            director->handleTouchBegan(0, x, y);
        } else {
            y += direction * step;
            if (y >= bottom || y <= top) direction = -direction;
            director->handleTouchMoved(0, x, y);
        }
        director->stepFrames(1, kFrame);
        const float offset = lobby->getDrum()->getContentOffset().y;
        minOffset = std::min(minOffset, offset);
        maxOffset = std::max(maxOffset, offset);
        ++frame;
    }
    director->handleTouchEnded(0, x, y);
    if (ScreensSession::lobby() != lobby) state.SkipWithError("the drag left the lobby (taken for a tap)");
    // In window pixels: the list moved (0 would mean the drag never reached it).
    state.counters["scroll_span_px"] = double(maxOffset - minOffset) * double(width) / director->getWinSize().width;
}
BENCHMARK(BM_LobbyDragFrame)->Args({320, 568})->Args({640, 1136})->Unit(benchmark::kMillisecond)->MinTime(2.0);

// --- a 10-line table during the draw --------------------------------------------------------

constexpr int kDrawFrames = 90;  // the flips, the settlement 0.5 s later, labels and chips

void BM_TenLineDeucesDrawFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    std::string error;
    auto session = lobbySession(width, height, "draw", error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayScene* table = session->openTable(Games::TEN_LINE_DEUCES_WILD);
    VideoPoker::GameLogic* logic = table ? table->getLogic() : nullptr;
    if (!logic || logic->getPoker()->lineHands.size() != 9) {
        state.SkipWithError("the 10-line Deuces Wild table did not open");
        return;
    }
    table->updateBet(VideoPoker::GameLogic::kMaxBet, "");
    engine::Director* director = engine::Director::getInstance();
    engine::SdlRenderer* renderer = session->renderer();
    GameUser* user = GameUser::getInstance();
    int64_t paidRounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        user->addCoin(nullptr, ScreensSession::START_CENTS - user->getCoin());
        if (logic->isDoubleOffer()) logic->onDoubleNo(true, -1);  // take the last win
        MyHelpers::cancelPopupLayer();
        logic->dealOrDraw();
        director->setRenderer(nullptr);  // the deal is not measured: no need to draw it
        director->stepFrames(60, kFrame);
        director->setRenderer(renderer);
        state.ResumeTiming();
        logic->dealOrDraw();  // the draw
        director->stepFrames(kDrawFrames, kFrame);
        paidRounds += logic->getWon() > 0 ? 1 : 0;
    }
    state.counters["frame"] = benchmark::Counter(double(state.iterations() * kDrawFrames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["paid_rounds"] = double(paidRounds);
}
BENCHMARK(BM_TenLineDeucesDrawFrame)->Args({320, 568})->Args({640, 1136})->Unit(benchmark::kMillisecond);

// --- child processes: a session of its own --------------------------------------------------

// Plays one round at each of the nine tables, from the lobby and back; the number of tables
// where the round was played.
int playEveryTable(ScreensSession& session) {
    int played = 0;
    for (int gameId : Games::getGames()) {
        PlayScene* table = session.openTable(gameId);
        if (!table) {
            std::fprintf(stderr, "table %d did not open\n", gameId);
            break;
        }
        table->updateBet(VideoPoker::GameLogic::kMaxBet, "");
        session.press(table, "dealButton", 1.5);
        const bool dealt = table->getLogic()->isBettingCoin();
        if (!dealt) std::fprintf(stderr, "table %d: the deal did not start a round\n", gameId);
        session.press(table, "drawButton", 2.0);
        MyHelpers::cancelPopupLayer();
        if (table->getLogic()->isDoubleOffer()) table->getLogic()->onDoubleNo(true, -1);
        session.advance(0.5);
        MyHelpers::cancelPopupLayer();
        // Between rounds the pause button goes straight back to the lobby; during a round (a
        // double-up still open) it opens the pause menu, whose home button does.
        table->onClickPause(nullptr);
        session.advance(1.0);
        if (!ScreensSession::lobby() && PlayScene::getCurrentScene() == table && table->getPauseMenu()) {
            table->getPauseMenu()->onClickHome(nullptr);
            session.advance(1.0);
        }
        if (!ScreensSession::lobby()) {
            std::fprintf(stderr, "table %d: not back in the lobby\n", gameId);
            break;
        }
        played += dealt ? 1 : 0;
    }
    return played;
}

// Launch to the lobby drawn, the clock moving with the wall clock: frames run back to back
// (the host would pace them at 60 a second, at most a frame more). Answers the milliseconds,
// -1 when the lobby did not come within 10 s; `launchMs` the launch call alone.
double launchToLobby(ScreensSession& session, double& launchMs) {
    const WallClock::time_point start = WallClock::now();
    if (!session.launch(VP_PUBLISHED_DIR, VP_JAVA_JAR, VP_CONFIG_DIR)) return -1;
    launchMs = msSince(start);
    session.setDrawEveryFrame(true);
    engine::Director* director = engine::Director::getInstance();
    WallClock::time_point last = WallClock::now();
    while (msSince(start) < 10000) {
        const WallClock::time_point now = WallClock::now();
        engine::Clock::advance(std::chrono::duration<double>(now - last).count());
        last = now;
        // A scene change takes effect before the frame is drawn: a lobby running after the
        // frame has been drawn in it.
        director->mainLoop();
        if (ScreensSession::lobby()) return msSince(start);
    }
    return -1;
}

// `--child memory WxH` / `--child launch WxH`: runs one session and prints "name=value" lines.
int runChild(const std::string& mode, const std::string& size) {
    char* end = nullptr;
    const int width = static_cast<int>(std::strtol(size.c_str(), &end, 10));
    if (*end != 'x') return 64;
    const int height = static_cast<int>(std::strtol(end + 1, &end, 10));
    if (width <= 0 || height <= 0) return 64;
    if (mode == "memory") {
        std::string error;
        auto session = lobbySession(width, height, "memory", error);
        if (!session) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("tables=%d\n", playEveryTable(*session));
    } else if (mode == "launch") {
        ScreensSession session(width, height, workDir("launch"));
        double launchMs = 0;
        const double ms = launchToLobby(session, launchMs);
        if (ms < 0) {
            std::fprintf(stderr, "no lobby: %s\n", session.error().c_str());
            return 1;
        }
        std::printf("to_lobby_ms=%f\nlaunch_call_ms=%f\n", ms, launchMs);
    } else {
        return 64;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("maxrss_kib=%ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    removeWorkDirs();
    return 0;
}

std::string gSelf;  // this program, for the children

// Runs this program as a child in `mode`; its "name=value" lines, empty when it failed.
std::vector<std::pair<std::string, double>> child(const std::string& mode, int width, int height, std::string& error) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(gSelf.c_str(), gSelf.c_str(), "--child", mode.c_str(), size.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the " + mode + " child failed";
        return {};
    }
    std::vector<std::pair<std::string, double>> values;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            values.emplace_back(line.substr(0, eq), std::strtod(line.c_str() + eq + 1, nullptr));
        at = end + 1;
    }
    return values;
}

double valueOf(const std::vector<std::pair<std::string, double>>& values, const std::string& name) {
    for (const auto& v : values)
        if (v.first == name) return v.second;
    return -1;
}

// --- peak memory of a session at every table ------------------------------------------------

void BM_PeakMemoryEveryTable(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    double peakMiB = 0, tables = 0;
    for (auto _ : state) {
        std::string error;
        const auto values = child("memory", width, height, error);
        if (values.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        peakMiB = std::max(peakMiB, valueOf(values, "maxrss_kib") / 1024.0);
        tables = valueOf(values, "tables");
    }
    if (tables != double(Games::getGames().size())) state.SkipWithError("a round was not played at every table");
    state.counters["peak_rss_MiB"] = peakMiB;
    state.counters["tables"] = tables;
}
BENCHMARK(BM_PeakMemoryEveryTable)
    ->Args({320, 568})
    ->Args({640, 1136})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// --- launch to lobby ------------------------------------------------------------------------

// A new process each time: its Java VM is created by the launch, as on a real start.
void BM_ColdLaunchToLobby(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    double launchCall = 0;
    for (auto _ : state) {
        std::string error;
        const auto values = child("launch", width, height, error);
        if (values.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(valueOf(values, "to_lobby_ms") / 1000.0);
        launchCall += valueOf(values, "launch_call_ms");
    }
    state.counters["launch_call_ms"] = launchCall / double(state.iterations());
    state.counters["splash_s"] = double(SplashScene::SHOW_SECONDS);
}
BENCHMARK(BM_ColdLaunchToLobby)
    ->Args({320, 568})
    ->Args({640, 1136})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// In this process again: the VM is there already, the sheets are read anew by each launch.
void BM_WarmLaunchToLobby(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    double launchCall = 0;
    for (auto _ : state) {
        double launchMs = 0, ms = -1;
        {
            ScreensSession session(width, height, workDir("warm"));
            ms = launchToLobby(session, launchMs);
            if (ms < 0) {
                state.SkipWithError(("no lobby: " + session.error()).c_str());
                return;
            }
        }
        state.SetIterationTime(ms / 1000.0);
        launchCall += launchMs;
    }
    state.counters["launch_call_ms"] = launchCall / double(state.iterations());
}
BENCHMARK(BM_WarmLaunchToLobby)
    ->Args({320, 568})
    ->Args({640, 1136})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return runChild(argv[2], argv[3]);
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    gSelf = n > 0 ? std::string(self, size_t(n)) : std::string(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeWorkDirs();
    return 0;
}
