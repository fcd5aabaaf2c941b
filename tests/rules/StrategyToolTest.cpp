// The vp-strategy tool as a program: ranked holds, a table's return and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tool's path: given by the build, else found beside this test program's build folder.
std::string toolPath() {
#ifdef VP_STRATEGY_PATH
    return VP_STRATEGY_PATH;
#else
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "vp-strategy";
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.rfind('/'));  // <build>/tests/rules
    return dir + "/../../tools/vp-strategy/vp-strategy";
#endif
}

struct RunResult {
    int status = -1;
    std::string out;
};

RunResult runTool(const std::string& args, const char* redirect = "2>/dev/null") {
    const std::string command = "'" + toolPath() + "' " + args + " " + redirect;
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(StrategyTool, HoldPrintsAllHoldsBestFirst) {
    const RunResult r = runTool("hold 1 5 Ah Kh 3c Qh Jh");
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> rows = lines(r.out);
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0], "Ah Kh Qh Jh 92.765957");  // (4000 + 8 x 30 + 3 x 20 + 12 x 5) / 47
    EXPECT_EQ(rows[1], "Kh Qh Jh 3.672525");
    int nothing = 0;
    for (const std::string& row : rows) nothing += row.rfind("- ", 0) == 0;
    EXPECT_EQ(nothing, 1);

    // On ten lines the value is that of all lines; the joker is written as it is read.
    EXPECT_EQ(lines(runTool("hold 9 5 2s 2h 2d 2c 7h").out)[0], "2s 2h 2d 2c 10000.000000");
    EXPECT_EQ(lines(runTool("hold 5 5 JK Ah Kh Qh Jh").out)[0], "JK Ah Kh Qh Jh 500.000000");
}

TEST(StrategyTool, ReturnPrintsThePercentThenEveryHandId) {
    const RunResult r = runTool("return 4 5 --progress", "2>&1 1>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("100%"), std::string::npos) << r.out;

    const std::vector<std::string> rows = lines(runTool("return 4 5").out);
    ASSERT_EQ(rows.size(), 12u);  // the percent, no pay and the ten paying hands
    EXPECT_EQ(rows[0], "100.7620");
    EXPECT_EQ(rows[1].rfind("-1 0.", 0), 0u) << rows[1];
    EXPECT_EQ(rows[2].rfind("1 0.0000", 0), 0u) << rows[2];
}

TEST(StrategyTool, RefusesBadInputWithStatusTwo) {
    const char* bad[] = {
        "",
        "advise 1 5",
        "return 1",
        "return 0 5",
        "return 10 5",
        "return 1 0",
        "return 1 6",
        "return 1 x",
        "hold 1 5 Ah Kh Qh Jh",
        "hold 1 5 Ah Kh Qh Jh 1h",
        "hold 1 5 Ah Kh Qh Jh JK",   // no joker outside Joker Wild
        "hold 1 5 Ah Ah Qh Jh 10h",  // the same card twice
        "hold 1 9 Ah Kh Qh Jh 10h",
    };
    for (const char* args : bad) {
        SCOPED_TRACE(args);
        const RunResult r = runTool(args, "2>&1");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("vp-strategy"), std::string::npos) << r.out;
    }
}

}  // namespace
