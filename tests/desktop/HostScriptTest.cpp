// The host's step scripts: what a script line reads as, the refusals that name their line, and
// the runner's order and timing on the engine clock (with no screen, so the steps that need a
// button end the run, naming the line, and the optional ones are skipped).
#include "HostScript.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Kind = ScriptStep::Kind;

TEST(HostScriptTest, ReadsEveryStepWithItsArgumentsAndSkipsComments) {
    const std::string text =
        "# a whole-line comment\n"
        "\n"
        "wait 1.5\n"
        "  wait-for okButton 8   # after a step\n"
        "tap onClickButton#1\n"
        "tap? skipButton 3\n"
        "tap-at 160 280\n"
        "card 5\n"
        "card? 2\n"
        "type Taro Yamada\n"
        "back\n"
        "background\n"
        "foreground\n"
        "screenshot lobby\n"
        "screenshot table.png\r\n";
    HostScript script;
    std::string error;
    ASSERT_TRUE(HostScript::parse(text, script, error)) << error;
    const std::vector<ScriptStep>& s = script.steps();
    // An assertion, not an expectation, because the checks below index up to s[12] and a shorter
    // list would be read past its end.
    ASSERT_EQ(s.size(), 13u);

    EXPECT_EQ(s[0].kind, Kind::WAIT);
    EXPECT_DOUBLE_EQ(s[0].seconds, 1.5);
    EXPECT_EQ(s[0].line, 3);

    EXPECT_EQ(s[1].kind, Kind::WAIT_FOR);
    EXPECT_EQ(s[1].name, "okButton");
    EXPECT_DOUBLE_EQ(s[1].seconds, 8);
    // The text is the step as the runner's error message quotes it, so the indent and the blanks
    // before the comment are gone too.
    EXPECT_EQ(s[1].text, "wait-for okButton 8") << "the comment is not part of the step";

    EXPECT_EQ(s[2].kind, Kind::TAP);
    EXPECT_EQ(s[2].name, "onClickButton");
    EXPECT_EQ(s[2].tag, 1) << "NAME#TAG is a name and a tag, not a comment";
    EXPECT_FALSE(s[2].optional);
    // With no seconds on the line a plain tap gets kTapWait, while an optional card further down
    // gets kOptionalTapWait. A number on the line wins over either, as in "tap? skipButton 3".
    EXPECT_DOUBLE_EQ(s[2].seconds, HostScript::kTapWait);

    EXPECT_TRUE(s[3].optional);
    // A tag of -1 stands for a name written without #TAG.
    EXPECT_EQ(s[3].tag, -1);
    EXPECT_DOUBLE_EQ(s[3].seconds, 3);

    EXPECT_EQ(s[4].kind, Kind::TAP_AT);
    EXPECT_EQ(s[4].x, 160);
    EXPECT_EQ(s[4].y, 280);

    EXPECT_EQ(s[5].kind, Kind::CARD);
    // The slot is kept as the script writes it, counted from 1 and not turned into an index from
    // 0.
    EXPECT_EQ(s[5].slot, 5);
    EXPECT_FALSE(s[5].optional);
    EXPECT_TRUE(s[6].optional);
    EXPECT_DOUBLE_EQ(s[6].seconds, HostScript::kOptionalTapWait);

    EXPECT_EQ(s[7].kind, Kind::TYPE);
    EXPECT_EQ(s[7].value, "Taro Yamada") << "the rest of the line, inner blanks kept";

    EXPECT_EQ(s[8].kind, Kind::BACK);
    EXPECT_EQ(s[9].kind, Kind::BACKGROUND);
    EXPECT_EQ(s[10].kind, Kind::FOREGROUND);

    EXPECT_EQ(s[11].kind, Kind::SCREENSHOT);
    EXPECT_EQ(s[11].value, "lobby.png");
    EXPECT_EQ(s[12].value, "table.png") << "no second extension, no carriage return";
    EXPECT_EQ(s[12].line, 15);
}

TEST(HostScriptTest, RefusesABadLineNamingIt) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each entry pairs a bad line with a piece of the message it must give. They cover missing,
    // extra, non-numeric and out-of-range arguments, a mark of "?" on a step that can't have one,
    // and picture names with a folder, a leading dot or a blank in them.
    const Case cases[] = {
        {"jump 3", "unknown step \"jump\""},
        {"wait", "wait takes SECONDS"},
        {"wait soon", "wait takes SECONDS"},
        {"wait -1", "wait takes SECONDS"},
        {"wait-for okButton", "wait-for takes"},
        {"tap", "tap takes"},
        {"tap ok 1 2", "tap takes"},
        {"tap ok#x", "tap takes"},
        {"tap #3", "tap takes"},
        {"tap-at 10", "tap-at takes"},
        {"card 0", "slot 1..5"},
        {"card 6", "slot 1..5"},
        {"type", "type takes"},
        {"back now", "back takes nothing"},
        {"back?", "cannot be optional"},
        {"screenshot", "plain file name"},
        {"screenshot ../outside", "plain file name"},
        {"screenshot shots/x.png", "plain file name"},
        {"screenshot .hidden", "plain file name"},
        {"screenshot a b", "plain file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Fresh for each case, so neither steps nor a message from the case before can satisfy the
        // checks.
        HostScript script;
        std::string error;
        // The bad line is the third: the message names it.
        EXPECT_FALSE(HostScript::parse(std::string("# first\nwait 1\n") + c.line + "\nback\n", script, error));
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The good "wait 1" comes before the bad line, so a parser that stored steps as it went
        // would leave one here.
        EXPECT_TRUE(script.empty()) << "nothing of a refused script is kept";
    }
}

TEST(HostScriptTest, LoadNamesTheFileInItsErrors) {
    // The process id keeps test runs going on at the same time from sharing the file.
    const std::string path = ::testing::TempDir() + "host-script-" + std::to_string(::getpid()) + ".script";
    HostScript script;
    std::string error;
    // A file left by an earlier run would turn the unreadable case below into a successful load.
    std::remove(path.c_str());
    EXPECT_FALSE(HostScript::load(path, script, error));
    EXPECT_EQ(error, path + ": cannot read the script");

    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("wait 1\ntap\n", f);
    // Closing flushes the buffered text, which load needs since it opens the file by its path.
    std::fclose(f);
    EXPECT_FALSE(HostScript::load(path, script, error));
    // The file's path goes in front of the message parse gives, so the line number is still there.
    EXPECT_EQ(error.rfind(path + ": line 2: ", 0), 0u) << error;

    f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("wait 1\nback\n", f);
    std::fclose(f);
    EXPECT_TRUE(HostScript::load(path, script, error)) << error;
    // The same script object has been through two failed loads, so exactly two steps also shows
    // that nothing was left over from them.
    EXPECT_EQ(script.steps().size(), 2u);
    std::remove(path.c_str());
}

// The runner on a clock of its own, no scene: what it asks of the host, and when.
struct Recorder {
    // One list for all the actions, so a comparison checks their order across kinds as well as
    // within one.
    std::vector<std::string> calls;
    HostScriptRunner::Actions actions() {
        HostScriptRunner::Actions a;
        // The actions hold a pointer to this recorder, so it must stay alive and in place for as
        // long as a runner can call them.
        a.back = [this] { calls.push_back("back"); };
        a.toBackground = [this] { calls.push_back("background"); };
        a.toForeground = [this] { calls.push_back("foreground"); };
        a.screenshot = [this](const std::string& path) { calls.push_back("shot " + path); };
        a.touch = [this](float, float, bool down) { calls.push_back(down ? "press" : "release"); };
        return a;
    }
};

// Frames of 1/60 s until the runner stops running (or a bound); answers the seconds it took.
double runFrames(HostScriptRunner& runner, double start = 100.0) {
    double now = start;
    // The bound is 7200 frames, or 120 s of engine time, so a runner that never ends fails the
    // test instead of hanging it. The clock moves only after a step that is still running, so the
    // result is the time of the last step counted from the first.
    for (int frame = 0; frame < 60 * 120 && runner.step(now) == HostScriptRunner::State::RUNNING; ++frame)
        now += 1.0 / 60;
    return now - start;
}

TEST(HostScriptTest, RunsStepsInOrderOnTheEngineClockAndEndsAtAStepThatCannotBeDone) {
    HostScript script;
    std::string error;
    ASSERT_TRUE(
        HostScript::parse("wait 2\n"
                          "back\n"
                          "background\n"
                          "foreground\n"
                          "screenshot first\n"
                          "tap? nowhere 0.5\n"
                          "card? 3\n"
                          "type? Taro\n"
                          "screenshot second\n"
                          "tap missingButton 1\n"
                          "back\n",
                          script, error))
        << error;
    Recorder recorder;
    HostScriptRunner runner(script, "/shots", recorder.actions());
    const double took = runFrames(runner);
    ASSERT_EQ(runner.state(), HostScriptRunner::State::FAILED);
    // The message is made of the step's line, its text, what was missing and the seconds waited.
    EXPECT_EQ(runner.error(),
              "line 10 (tap missingButton 1): no button \"missingButton\" on the screen in front after 1 s");
    // No "press" or "release" appears, as no button was found to touch. The folder is given
    // without a closing slash here and the runner puts one in.
    const std::vector<std::string> expected = {"back", "background", "foreground", "shot /shots/first.png",
                                               "shot /shots/second.png"};
    EXPECT_EQ(recorder.calls, expected) << "the optional steps did nothing; the failed tap ends it before the back";
    EXPECT_EQ(runner.screenshots(), (std::vector<std::string>{"/shots/first.png", "/shots/second.png"}));
    // 2 s of waiting, then the optional waits (0.5 + 2 + 2) and the failed tap's 1 s, give or
    // take the frames between steps.
    EXPECT_GE(took, 2 + 0.5 + 2 + 2 + 1);
    // The sum is 7.5 s, and the extra half second leaves room for 30 frames spent between steps.
    EXPECT_LT(took, 2 + 0.5 + 2 + 2 + 1 + 0.5);
}

TEST(HostScriptTest, AFinishedScriptIsDoneAndAnEmptyOneAtOnce) {
    Recorder recorder;
    HostScript script;
    std::string error;
    ASSERT_TRUE(HostScript::parse("wait 0.5\nback\n", script, error));
    // This folder ends in a slash, unlike the others, but the script takes no picture.
    HostScriptRunner runner(script, "/shots/", recorder.actions());
    // Before the wait is over, the back key is not pressed.
    EXPECT_EQ(runner.step(10.0), HostScriptRunner::State::RUNNING);
    // The wait is measured from the first step at 10.0, not from zero, so only 0.25 s of its 0.5 s
    // have passed.
    EXPECT_EQ(runner.step(10.25), HostScriptRunner::State::RUNNING);
    EXPECT_TRUE(recorder.calls.empty());
    // The wait ends and the back key is pressed within this one call. The runner still answers
    // RUNNING, and DONE comes only with the next step.
    EXPECT_EQ(runner.step(10.5), HostScriptRunner::State::RUNNING) << "the key gets its frame";
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"back"});
    EXPECT_EQ(runner.step(10.52), HostScriptRunner::State::DONE);

    HostScriptRunner empty(HostScript(), "/shots", recorder.actions());
    // With no steps there is nothing to wait for, so the first call already answers DONE, even at
    // time 0.
    EXPECT_EQ(empty.step(0), HostScriptRunner::State::DONE);
}

}  // namespace
