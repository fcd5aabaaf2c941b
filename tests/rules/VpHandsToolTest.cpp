// The vp-hands tool as a program: one-hand evaluation, full-deck counts against the known
// combinatorics, and its refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs vp-hands with `args`; stderr is folded into the output when `withStderr`.
RunResult runTool(const std::string& args, bool withStderr = false) {
    const std::string command =
        std::string("'") + VP_HANDS_PATH + "' " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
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

TEST(PokerVpHands, EvalPrintsHandIdAndPayoutsAtEveryBet) {
    struct Case {
        const char* args;
        const char* expected;
    };
    const Case cases[] = {
        {"eval 1 Ah Kh Qh Jh 10h", "1 250 500 750 1000 4000\n"},
        {"eval 1 10s 10h 3d 5c 8s", "-1 0 0 0 0 0\n"},
        {"eval 1 Js 3h Jd 5c 8s", "11 1 2 3 4 5\n"},
        {"eval 2 As Ah 7d Ac Ad", "4 80 160 240 320 400\n"},
        {"eval 3 2s 3h 2d 3c 8s", "10 1 2 3 4 5\n"},
        {"eval 4 2s 2h 2d 2c Ah", "12 200 400 600 800 1000\n"},
        {"eval 5 JK Ah Kh Qh Jh", "15 100 200 300 400 500\n"},
        {"eval 6 As Ah 7d Ac Ad", "3 25 50 75 100 125\n"},  // multi-line tables use the base
        {"eval 9 2s Kh Qh Jh 10h", "13 25 50 75 100 125\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = runTool(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.expected);
    }
}

TEST(PokerVpHands, CountsMatchTheKnownCombinatorics) {
    // Jacks or Better and the Bonus split of its fours of a kind.
    EXPECT_EQ(runTool("count 1").out,
              "-1 2062860\n1 4\n2 36\n3 624\n6 3744\n7 5108\n8 10200\n9 54912\n10 123552\n11 337920\n");
    EXPECT_EQ(runTool("count 2").out,
              "-1 2062860\n1 4\n2 36\n3 432\n4 48\n5 144\n6 3744\n7 5108\n8 10200\n9 54912\n10 123552\n"
              "11 337920\n");
    // Deuces Wild: the standard full-pay counts.
    EXPECT_EQ(runTool("count 4").out,
              "-1 2119728\n1 4\n2 2068\n3 31552\n6 12672\n7 14472\n8 62232\n9 355080\n12 48\n13 480\n"
              "14 624\n");
    // Joker Wild on 53 cards (2,869,685 hands), kings or better.
    EXPECT_EQ(runTool("count 5").out,
              "-1 2307672\n1 4\n2 180\n3 3120\n6 6552\n7 7804\n8 20532\n9 137280\n10 123552\n"
              "11 262956\n14 13\n15 20\n");
}

TEST(PokerVpHands, RefusesBadInputWithStatusTwo) {
    const char* bad[] = {
        "",
        "deal 1",
        "count 0",
        "count 10",
        "count x",
        "eval 12 Ah Kh Qh Jh 10h",
        "eval 1 Ah Kh Qh Jh",  // four cards
        "eval 1 Ah Kh Qh Jh 1h",
        "eval 1 Ah Kh Qh Jh 10x",
        "eval 1 Ah Kh Qh Jh 11h",
        "eval 1 Ah Kh Qh Jh JK",   // no joker outside Joker Wild
        "eval 1 Ah Ah Qh Jh 10h",  // the same card twice
    };
    for (const char* args : bad) {
        SCOPED_TRACE(args);
        const RunResult r = runTool(args, true);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.out.find("vp-hands"), std::string::npos) << r.out;
    }
}

}  // namespace
