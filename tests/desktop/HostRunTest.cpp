// The videopoker program run as a script would run it: with no display, for a few real frames of
// its own loop, writing the last frame as PNG — headless (offscreen surface) and in a window on
// SDL's offscreen video driver, at the small and the hd sizes, with no asset missing; the keys
// that send the game to the background and back; and its refusals.
#include "HostOptions.h"

#include "engine/Image.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

std::string workDir() {
    const std::string dir = std::string(VP_TEST_WORK_DIR) + "/host-" + std::to_string(::getpid());
    ::mkdir(VP_TEST_WORK_DIR, 0755);
    ::mkdir(dir.c_str(), 0755);
    return dir;
}

// Runs the program with `args` and no display in its environment; its exit code, -1 when it
// did not exit normally. Its output goes to `logFile`.
int runHost(const std::vector<std::string>& args, const std::string& videoDriver, const std::string& logFile) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!std::freopen(logFile.c_str(), "w", stderr) || !std::freopen(logFile.c_str(), "a", stdout)) ::_exit(126);
        std::vector<char*> argv;
        std::string program = VP_VIDEOPOKER_PROGRAM;
        argv.push_back(&program[0]);
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readFile(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

struct RunCase {
    const char* name;
    std::vector<std::string> flags;
    const char* videoDriver;
    int width, height;
};

TEST(HostRunTest, DrawsTheGameIntoAPngWithoutADisplay) {
    const std::string dir = workDir();
    const std::vector<RunCase> cases = {
        {"headless", {"--headless", "--size", "320x480"}, "dummy", 320, 480},
        {"headless-fast", {"--headless", "--fast", "--size", "320x568"}, "dummy", 320, 568},
        {"window", {"--size", "640x1136", "--mute"}, "offscreen", 640, 1136},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string png = dir + "/" + c.name + ".png";
        const std::string log = dir + "/" + c.name + ".log";
        std::remove(png.c_str());
        std::vector<std::string> args = c.flags;
        for (const char* a : {"--frames", "40", "--screenshot"}) args.push_back(a);
        args.push_back(png);
        args.push_back("--writable-dir");
        args.push_back(dir + "/" + c.name + "-files");
        ASSERT_EQ(runHost(args, c.videoDriver, log), 0) << readFile(log);
        // Every layout, sheet and frame the screens ask for was there.
        const std::string output = readFile(log);
        for (const char* fault : {"missing frame", "missing sprite sheet", "not found (looked for"})
            EXPECT_EQ(output.find(fault), std::string::npos) << fault << " in\n" << output;

        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(png)) << readFile(log);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        // A drawn screen, not a cleared one: many colours, and no single colour covering it all.
        std::set<uint32_t> colours;
        size_t black = 0;
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2) {
                const engine::Color4B p = image.getPixel(x, y);
                colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
                if (p.r + p.g + p.b < 30) ++black;
            }
        EXPECT_GT(colours.size(), 16u);
        EXPECT_LT(black, size_t(image.getWidth() / 2) * size_t(image.getHeight() / 2) / 2);
    }
}

// Share of the sampled pixels that are the background notice's dark grey.
double noticeShare(const engine::Image& image) {
    size_t grey = 0, all = 0;
    for (int y = 0; y < image.getHeight(); y += 4)
        for (int x = 0; x < image.getWidth(); x += 4, ++all) {
            const engine::Color4B p = image.getPixel(x, y);
            if (p.r == 20 && p.g == 20 && p.b == 20) ++grey;
        }
    return double(grey) / double(all);
}

TEST(HostRunTest, TheBackgroundKeyStopsTheGameAndTheForegroundKeyBringsItBack) {
    const std::string dir = workDir();
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool inBackground;
    };
    for (const Case& c : {Case{"away", {"--background", "20"}, true},
                          Case{"back", {"--background", "20", "--foreground", "30"}, false}}) {
        SCOPED_TRACE(c.name);
        const std::string png = dir + "/" + c.name + ".png";
        std::vector<std::string> args = {
            "--size", "320x480",      "--mute", "--fast",         "--frames",
            "50",     "--screenshot", png,      "--writable-dir", dir + "/" + c.name + "-files"};
        args.insert(args.end(), c.keys.begin(), c.keys.end());
        const std::string log = dir + "/" + c.name + ".log";
        ASSERT_EQ(runHost(args, "offscreen", log), 0) << readFile(log);
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(png));
        if (c.inBackground)
            EXPECT_GT(noticeShare(image), 0.9) << "the window shows the game is in the background";
        else
            EXPECT_LT(noticeShare(image), 0.1) << "the game draws again";
        EXPECT_NE(readFile(log).find("to the background"), std::string::npos);
        EXPECT_EQ(readFile(log).find("back to the foreground") != std::string::npos, !c.inBackground);
    }
}

TEST(HostRunTest, RefusesBadArgumentsAndReportsAScreenshotItCouldNotWrite) {
    const std::string dir = workDir();
    EXPECT_EQ(runHost({"--size", "100x100", "--headless"}, "dummy", dir + "/small.log"), 64);
    EXPECT_EQ(runHost({"--headless", "--screenshot", dir + "/x.png"}, "dummy", dir + "/noframes.log"), 64);
    EXPECT_EQ(runHost({"--headless", "--tap", "5:320,10"}, "dummy", dir + "/tap.log"), 64);  // x is past the edge
    EXPECT_EQ(runHost({"--headless", "--tap", "5:10"}, "dummy", dir + "/tap2.log"), 64);
    EXPECT_EQ(runHost({"--bogus"}, "dummy", dir + "/bogus.log"), 64);
    EXPECT_NE(readFile(dir + "/bogus.log").find("unknown option"), std::string::npos);
    EXPECT_EQ(runHost({"--headless", "--no-java", "--frames", "2", "--screenshot", dir + "/missing/dir/x.png",
                       "--writable-dir", dir + "/bad-files"},
                      "dummy", dir + "/badshot.log"),
              2);
}

// --seed takes a whole number that fits the generator's 32-bit seed, written plainly.
TEST(HostRunTest, SeedTakesAWholeNumberThatFitsThirtyTwoBits) {
    struct Case {
        const char* value;
        bool accepted;
        uint32_t seed;
    };
    const Case cases[] = {
        {"0", true, 0},           {"7", true, 7},   {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"-1", false, 0}, {"+7", false, 0},
        {"7x", false, 0},         {"", false, 0},   {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        HostOptions options;
        std::string error;
        EXPECT_EQ(parseHostOptions({"--headless", "--seed", c.value}, options, error), c.accepted) << error;
        if (c.accepted) {
            EXPECT_TRUE(options.seeded);
            EXPECT_EQ(options.seed, c.seed);
        } else {
            EXPECT_NE(error.find("--seed"), std::string::npos) << error;
        }
    }
    HostOptions plain;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--headless"}, plain, error)) << error;
    EXPECT_FALSE(plain.seeded);
}

}  // namespace
