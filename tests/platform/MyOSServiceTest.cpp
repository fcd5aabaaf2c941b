// The OS-service bridge against the real desktop Java component: what each call passes, the
// caches and throttles, the callback slots and their answers through the entry points.
#include <gtest/gtest.h>

#include <picojson.h>

#include <cmath>
#include <thread>

#include "JvmTestEnvironment.h"
#include "engine/UserDefault.h"
#include "platform/BridgeHooks.h"
#include "platform/JavaCall.h"
#include "platform/MyOSService.h"
#include "util/Settings.h"

namespace {

using jvm_test::BridgeFixture;
using jvm_test::callsOf;
using jvm_test::journalHas;
using jvm_test::journalText;
using jvm_test::osEntry;

class MyOSServiceBridge : public BridgeFixture {};

// The board goes over as text even at -1, while an extra of 0 or -1 becomes an empty string, so
// the Java side sees "no extra" as "".
TEST_F(MyOSServiceBridge, WorldRankingPassesTheBoardAndTheExtraOnlyWhenPositive) {
    struct Case {
        int board, extra;
        const char* expected;
    } cases[] = {
        {-1, -1, "startLeaderBoardActivity(\"-1\", \"\")"},
        {4, 0, "startLeaderBoardActivity(\"4\", \"\")"},
        {4, 12, "startLeaderBoardActivity(\"4\", \"12\")"},
    };
    for (const Case& c : cases) {
        // The journal is emptied for each case, so a match can come only from the call just made.
        jvm_test::clearJournal();
        MyOSService::showWorldRanking(c.board, c.extra);
        EXPECT_TRUE(journalHas(c.expected)) << c.expected << " not in\n" << journalText();
    }
}

// The journal keeps counting through the test: 99.9 adds nothing, then 100.0 and 150.0 add one
// call each. The second call for the same id is not filtered out.
TEST_F(MyOSServiceBridge, AchievementIsUnlockedOnlyAtAHundredPercent) {
    MyOSService::reportOSAchievementItem("ACH", 99.9);
    EXPECT_EQ(callsOf("unlockAchievementItem"), 0);
    MyOSService::reportOSAchievementItem("ACH", 100.0);
    MyOSService::reportOSAchievementItem("ACH", 150.0);
    EXPECT_EQ(callsOf("unlockAchievementItem"), 2);
}

// 1.2345 x 1000 is about 1234.5 and posts 1234; the negative case posts -1234, where rounding down
// would give -1235. The last case gives 5000000000000, far past 32 bits, so the score has to
// travel to Java as a 64-bit long.
TEST_F(MyOSServiceBridge, ScoreAsADoubleIsScaledByAThousandAndTruncatedTowardZero) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {1.2345, "postToGoogleLeaderBoard(\"B\", 1234)"},
        {0.0009, "postToGoogleLeaderBoard(\"B\", 0)"},
        {-1.2345, "postToGoogleLeaderBoard(\"B\", -1234)"},
        {5000000000.0, "postToGoogleLeaderBoard(\"B\", 5000000000000)"},
    };
    for (const Case& c : cases) {
        jvm_test::clearJournal();
        MyOSService::postScoreToOSRanking("B", c.value);
        EXPECT_TRUE(journalHas(c.expected)) << c.expected << " not in\n" << journalText();
    }
}

// A score past the 64-bit range (or not a number) has no integer form: nothing is posted.
TEST_F(MyOSServiceBridge, ScoreOutsideTheIntegerRangeIsNotPosted) {
    MyOSService::postScoreToOSRanking("B", 1e300);
    MyOSService::postScoreToOSRanking("B", -1e300);
    // NaN compares false with both limits, so a range check that only looks for "too large" or
    // "too small" would let it through. Converting it or 1e303 to an integer is undefined in C++,
    // hence the refusal before the conversion.
    MyOSService::postScoreToOSRanking("B", std::nan(""));
    EXPECT_EQ(callsOf("postToGoogleLeaderBoard"), 0) << journalText();
}

// A run that posts no rankings (a seeded one): no score reaches the Java side; the board that
// would have registered one is still shown.
TEST_F(MyOSServiceBridge, NoScoreReachesJavaWhenTheRunPostsNoRankings) {
    // The switch is shared static state, not part of the fixture, so the test turns it back on
    // itself; otherwise later tests in this process would post no scores.
    Settings::setPostsRankings(false);
    MyOSService::postScoreToOSRanking("B", int64_t(12));
    MyOSService::postScoreToOSRanking("B", 1.5);
    // With posting off this falls back to the plain board call: board 4 is passed, the score "99"
    // is dropped and the extra is empty.
    MyOSService::showWorldRankingAndRegisterScore(4, "99");
    Settings::setPostsRankings(true);
    EXPECT_EQ(callsOf("postToGoogleLeaderBoard"), 0) << journalText();
    EXPECT_EQ(callsOf("startLeaderBoardActivityAndRegisterScore"), 0) << journalText();
    EXPECT_TRUE(journalHas("startLeaderBoardActivity(\"4\", \"\")")) << journalText();
    // The same post as at the start now goes through, which shows that the switch held it back and
    // not the arguments.
    MyOSService::postScoreToOSRanking("B", int64_t(12));
    EXPECT_TRUE(journalHas("postToGoogleLeaderBoard(\"B\", 12)")) << journalText();
}

// Sizes are cut to whole pixels, not rounded: 199.99 gives 199 and 0.5 gives 0. The delay keeps
// its fraction, and 86400.25 is exact in a float, so the journal text can be compared as it is.
TEST_F(MyOSServiceBridge, PickerSizeAndNotificationDelayArriveAsPassed) {
    MyOSService::imagePicker(engine::Size(199.99f, 0.5f), nullptr);
    MyOSService::sendLocalNotification(86400.25f, 7, "Your chips are waiting");
    EXPECT_TRUE(journalHas("imagePicker(199, 0)")) << journalText();
    EXPECT_TRUE(journalHas("sendLocalNotification(86400.25, 7, \"Your chips are waiting\")")) << journalText();
}

// --- Coordinates ----------------------------------------------------------------------------------

class CoordinateConversion : public BridgeFixture {
protected:
    // A height other than zero makes the status-bar term visible in the results; with the base
    // properties it is 0 and a forgotten addition would go unnoticed.
    std::string properties() const override { return BridgeFixture::properties() + "statusbar.height=24\n"; }
};

// Points count up from the bottom, native pixels down from the top, so the top edge of a 100-point
// box at y = 0 lies 1136 - 0 - 100 = 1036 points down. With the scale of 1.6875 that is 1748.25,
// plus a margin of 1.5 and the status bar of 24.
TEST_F(CoordinateConversion, TallerFrameGetsTheTopMarginAndTheStatusBar) {
    engine::Rect r = MyOSService::convertKestraPointSize2NativeRect(engine::Vec2(0, 0), engine::Size(640, 100));
    // scale = min(1080 / 640, 1920 / 1136) = 1.6875; y = 1036 x 1.6875 + (1920 - 1136 x 1.6875) / 2 + 24.
    EXPECT_FLOAT_EQ(r.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(r.size.width, 1080.0f);
    EXPECT_FLOAT_EQ(r.size.height, 168.75f);
    EXPECT_FLOAT_EQ(r.origin.y, 1749.75f + 24.0f);
    EXPECT_EQ(MyOSService::cachedStatusbarHeight(), 24);

    // The height is asked once per process.
    MyOSService::convertKestraPointSize2NativeRect(engine::Vec2(10, 10), engine::Size(10, 10));
    EXPECT_EQ(callsOf("getStatusbarHeight"), 1);
}

// Here the height limits the scale: 1800 / 1136 is about 1.5845, less than 1080 / 640 = 1.6875.
// The content is about 1014.08 pixels wide, which leaves 32.96 on each side and no margin at the
// top. The scale has no exact binary form, so the checks allow a small tolerance.
TEST_F(CoordinateConversion, WiderFrameGetsTheSideMargin) {
    director()->setFrameSize(1080, 1800);
    engine::Rect r = MyOSService::convertKestraPointSize2NativeRect(engine::Vec2(0, 0), engine::Size(640, 100));
    const double scale = 1800.0 / 1136.0;
    EXPECT_NEAR(r.origin.x, (1080.0 - 640.0 * scale) * 0.5, 1e-3);
    EXPECT_NEAR(r.origin.y, 1036.0 * scale + 24.0, 1e-3);
    EXPECT_NEAR(r.size.width, 640.0 * scale, 1e-3);
}

// This is the rectangle of the first conversion test cut to integers: y 1773.75 becomes 1773 and
// height 168.75 becomes 168. The id must not be 0, the value createWebView gives when no view
// could be made.
TEST_F(CoordinateConversion, WebViewGetsTheTruncatedRectangleAndTheCallbackFlag) {
    unsigned long id =
        MyOSService::createWebView("http://example.test/page", engine::Vec2(0, 0), engine::Size(640, 100), true,
                                   [](unsigned long, const char*) { return true; });
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(journalHas("createWebView(\"http://example.test/page\", 0, 1773, 1080, 168, true, true)"))
        << journalText();
}

// --- Device facts and caches --------------------------------------------------------------------

TEST_F(MyOSServiceBridge, OldDeviceVerdictIsDecidedOnceFromFrameWidthAndLevel) {
    struct Case {
        float frameWidth;
        int level;
        bool old;
    } cases[] = {{540, 30, true}, {541, 30, false}, {1080, 16, true}, {1080, 17, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(jvm_test::configure(properties() + "os.apiLevel=" + std::to_string(c.level) + "\n"));
        // The verdict is cached, so it must be dropped before each case, or every case would
        // repeat the answer of the first one.
        MyOSService::resetState();
        director()->setFrameSize(c.frameWidth, 1920);
        EXPECT_EQ(MyOSService::isOldDevice(), c.old) << c.frameWidth << " / " << c.level;
        EXPECT_EQ(MyOSService::isUseRetinaImages(), c.level > 16);
    }
    // Cached: neither a new frame nor a new level changes it, and Java is not asked again.
    jvm_test::clearJournal();
    // The last case left the verdict at false. A width of 320 would count as old if it were judged
    // again, so a false here can only come from the cache.
    director()->setFrameSize(320, 480);
    EXPECT_FALSE(MyOSService::isOldDevice());
    EXPECT_EQ(callsOf("getAndroidOSVersion"), 0);
}

class CachedStrings : public BridgeFixture {
protected:
    std::string properties() const override { return BridgeFixture::properties() + "sim.country=jp\n"; }
};

// Two reads and one Java call for each string. The final read of the country comes after the
// version was fetched, so it would show "1.0.0" if the cache only pointed at the last answer.
TEST_F(CachedStrings, AnswerIsAskedOnceAndKept) {
    EXPECT_EQ(MyOSService::getSimCountry(), "jp");
    EXPECT_EQ(MyOSService::getSimCountry(), "jp");
    EXPECT_EQ(callsOf("getSimCountry"), 1);
    EXPECT_EQ(MyOSService::getAppVersion(), "1.0.0");
    EXPECT_EQ(MyOSService::getAppVersion(), "1.0.0");
    EXPECT_EQ(callsOf("getAppVersionVoid"), 1);
    // The two share the string slot; each answer went to its own cache.
    EXPECT_EQ(MyOSService::getSimCountry(), "jp");
}

TEST_F(CachedStrings, EmptyAnswerIsNotCachedSoTheNextCallAsksAgain) {
    // The properties already name "jp"; the line appended later for the same key wins, so Java
    // answers with an empty string.
    ASSERT_TRUE(jvm_test::configure(properties() + "sim.country=\n"));
    EXPECT_EQ(MyOSService::getSimCountry(), "");
    ASSERT_TRUE(jvm_test::configure(properties()));
    // The earlier, empty answer also left a call in the journal. Clearing it makes the count of 1
    // below stand for the repeated request alone.
    jvm_test::clearJournal();
    EXPECT_EQ(MyOSService::getSimCountry(), "jp");
    EXPECT_EQ(callsOf("getSimCountry"), 1);
}

// Only a notice that goes out restarts the thirty seconds. If the held one at T + 10 did so as
// well, T + 31 would be just 21 seconds later and would be held too, leaving a count of 1.
TEST_F(MyOSServiceBridge, BackupNoticeGoesOutAtMostOnceEveryThirtySeconds) {
    MyOSService::backupDataChanged();  // T: the first call after launch
    engine::Clock::advance(10.0);
    MyOSService::backupDataChanged();  // T + 10: throttled
    engine::Clock::advance(21.0);
    MyOSService::backupDataChanged();  // T + 31
    engine::Clock::advance(29.5);
    MyOSService::backupDataChanged();  // T + 60.5: 29.5 s after the last notice
    EXPECT_EQ(callsOf("dataChanged"), 2) << journalText();
}

TEST_F(MyOSServiceBridge, PreferenceMirrorSendsTheBackupNoticeToo) {
    MyOSService::setUserDefaultsString("rankingUserId", "12345678", false);
    MyOSService::setUserDefaultsBool("rankingAgreement", true, true);
    std::vector<std::string> j = jvm_test::journal();
    // The size has to hold before the entries are read by index, hence the assert. The notice
    // follows the first save, and the game clock does not move between the two calls, so both lie
    // within the same thirty seconds.
    ASSERT_EQ(j.size(), 3u) << journalText();
    EXPECT_EQ(j[0], "savePreference(\"rankingUserId\", \"12345678\")");
    EXPECT_EQ(j[1], "dataChanged()");
    EXPECT_EQ(j[2], "savePreference(\"rankingAgreement\", true)");
}

// --- Alerts -------------------------------------------------------------------------------------

class Alerts : public BridgeFixture {
protected:
    std::vector<std::string> answers;
    // The lambda holds the fixture's address and its own copy of the name. The callback slots are
    // static and can outlast a test, so a recorded callback must not run once the fixture is gone.
    MyOSService::BoolCallback record(const std::string& name) {
        return [this, name](bool yes) { answers.push_back(name + (yes ? ":yes" : ":no")); };
    }
};

// Java answers on the first frame; the game sees it one frame later, on the frame thread.
TEST_F(Alerts, AnswerArrivesOneFrameAfterJavaGivesIt) {
    const std::thread::id frameThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    MyOSService::showAlert("Title", "Continue?", "Yes", "No", [&](bool yes) {
        answeredOn = std::this_thread::get_id();
        answers.push_back(yes ? "yes" : "no");
    });
    // An alert takes two frames: in this one Java gives its answer through the entry point, and in
    // the next one the callback runs. Tests that step by less would see no answer yet.
    step();
    EXPECT_TRUE(journalHas("=> showAlertCallback(1)")) << journalText();
    EXPECT_TRUE(answers.empty());
    step();
    EXPECT_EQ(answers, std::vector<std::string>{"yes"});
    EXPECT_EQ(answeredOn, frameThread);
    EXPECT_FALSE(MyOSService::sAlertCallbackFunc);
    // Three more frames give a repeated answer the time to show up; the count must stay at 1.
    step(3);
    EXPECT_EQ(answers.size(), 1u);
}

// The component presses the positive button unless told otherwise, so the negative answer has to
// be configured. The confirm call is an ordinary alert with fixed "Yes" and "No" labels and uses
// the same two-frame path.
TEST_F(Alerts, NegativeButtonAnswersFalse) {
    ASSERT_TRUE(jvm_test::configure(properties() + "alert.answer=negative\n"));
    MyOSService::confirm("Title", "Sure?", record("confirm"));
    EXPECT_TRUE(journalHas("showAlert(\"Title\", \"Sure?\", \"Yes\", \"No\")")) << journalText();
    step(2);
    EXPECT_EQ(answers, std::vector<std::string>{"confirm:no"});
}

// There is one slot for all alerts, so parking the second callback overwrites the first, which is
// never told anything. Four frames leave room for a further answer, and the list must still have a
// single entry.
TEST_F(Alerts, SecondAlertReplacesTheFirstWhoseCallbackIsDropped) {
    MyOSService::showAlert("A", "first", "OK", "Cancel", record("first"));
    MyOSService::showAlert("B", "second", "OK", "Cancel", record("second"));
    step(4);
    EXPECT_EQ(answers, std::vector<std::string>{"second:yes"});
}

// The form without a callback has to clear the slot; otherwise the answer to this alert would run
// the callback left by the first one. Its only label goes over in the place of the negative
// button, with the positive label empty.
TEST_F(Alerts, SingleButtonAlertEmptiesTheSlotAndPassesANullTitle) {
    MyOSService::showAlert("A", "first", "OK", "Cancel", record("first"));
    MyOSService::showAlert(nullptr, "message", "OK");
    EXPECT_TRUE(journalHas("showAlert(null, \"message\", \"\", \"OK\")")) << journalText();
    EXPECT_FALSE(MyOSService::sAlertCallbackFunc);
    step(4);
    EXPECT_TRUE(answers.empty());
}

// 0x100 has a low byte of 0 and means no, though the whole number is not zero; 0x101 has a low
// byte of 1 and means yes. The slot is filled again in between because each answer empties it.
TEST_F(Alerts, OnlyTheLowByteOfTheButtonCounts) {
    MyOSService::sAlertCallbackFunc = record("alert");
    osEntry("showAlertCallback", 0x100);
    step(2);
    MyOSService::sAlertCallbackFunc = record("alert");
    osEntry("showAlertCallback", 0x101);
    step(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"alert:no", "alert:yes"}));
}

// With no running scene to time it on, the answer still comes, on the next frame.
TEST_F(Alerts, AnswerWithoutARunningSceneComesOnTheNextFrame) {
    // The reset takes away the running scene that the delay would otherwise be timed on.
    director()->reset();
    MyOSService::sAlertCallbackFunc = record("alert");
    osEntry("showAlertCallback", 1);
    EXPECT_TRUE(answers.empty());
    step();
    EXPECT_EQ(answers, std::vector<std::string>{"alert:yes"});
}

// Unlike the plain alert, the review answer runs inside the entry point, so no frame is stepped
// here. The slot is empty afterwards and a second answer finds nobody to call.
TEST_F(Alerts, ReviewAnswerIsDeliveredAtOnce) {
    MyOSService::showReviewAlert("Enjoying the game?", record("review"));
    osEntry("showReviewCallback", 1);
    EXPECT_EQ(answers, std::vector<std::string>{"review:yes"});
    osEntry("showReviewCallback", 1);  // nothing pending any more
    EXPECT_EQ(answers.size(), 1u);
}

// The share answers through the alert entry point and takes the same two frames, so the flag is
// still unset right after the call. The arguments left out reach Java as null, not as empty
// strings.
TEST_F(Alerts, SuccessfulShareStoresTheSharedFlag) {
    MyOSService::postSNS(1, "Royal flush!");
    EXPECT_TRUE(journalHas("postSNS(1, \"Royal flush!\", null, null)")) << journalText();
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("shared", false));
    step(2);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("shared", false));
    EXPECT_TRUE(journalHas("log(\"sssssssssssshare\")")) << journalText();
}

TEST_F(Alerts, FailedShareStoresNothing) {
    ASSERT_TRUE(jvm_test::configure(properties() + "sns.posted=false\n"));
    MyOSService::postSNS(3, "text", "http://example.test/");
    step(2);
    EXPECT_TRUE(journalHas("=> showAlertCallback(0)")) << journalText();
    // Asking for the key is stricter than reading the flag: a stored false would read the same as
    // no entry, but would fail this check.
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("shared"));
}

// --- One-shot slots through their entry points ----------------------------------------------------

TEST_F(MyOSServiceBridge, OneShotAnswersFireOnceAndEmptyTheirSlot) {
    std::vector<std::string> seen;
    MyOSService::imagePicker(engine::Size(64, 64), [&](bool ok, const std::string& path) {
        seen.push_back("picker " + std::to_string(ok) + " " + path);
    });
    osEntry("imagePickerCallback", 1, "/tmp/picked.png");
    osEntry("imagePickerCallback", 1, "/tmp/again.png");

    MyOSService::sBackupCallback = [&](bool ok) { seen.push_back("backup " + std::to_string(ok)); };
    osEntry("afterBackup", 1);
    osEntry("afterBackup", 0);

    MyOSService::sRestoreCallback = [&](bool ok, const std::string& doc) {
        seen.push_back("restore " + std::to_string(ok) + " " + doc);
    };
    osEntry("afterRestore", 1, "{\"Coin\":1}");
    osEntry("afterRestore", 1, "{}");

    MyOSService::sStringCallback = [&](bool ok, const std::string& text) {
        seen.push_back("string " + std::to_string(ok) + " " + text);
    };
    osEntry("stringCallback", 0, "NG");
    osEntry("stringCallback", 1, "late");

    EXPECT_EQ(seen, (std::vector<std::string>{"picker 1 /tmp/picked.png", "backup 1", "restore 1 {\"Coin\":1}",
                                              "string 0 NG"}));
    EXPECT_TRUE(journalHas("log(\"Google+ sBackupCallback 1\")")) << journalText();
    EXPECT_TRUE(journalHas("log(\"Google+ sBackupCallback 0\")")) << journalText();
    // The restore document is logged by its size only: it carries the whole store.
    EXPECT_TRUE(journalHas("log(\"Google+ sRestoreCallback 1,1,[10 bytes]\")")) << journalText();
    EXPECT_TRUE(journalHas("log(\"Google+ sRestoreCallback 1,0,[2 bytes]\")")) << journalText();
    // The journal escapes the quotes inside a logged string, so the document would appear in this
    // form if it were written between the brackets.
    EXPECT_FALSE(journalHas("Coin\\\":1}]")) << journalText();
}

// The slot is emptied before the call, so a callback may park the next request of its kind.
TEST_F(MyOSServiceBridge, CallbackMayStartTheNextRequestOfItsKind) {
    int second = 0;
    MyOSService::sBackupCallback = [&](bool) { MyOSService::backupGoogle("", "{}", [&](bool) { ++second; }); };
    osEntry("afterBackup", 1);
    // If the slot were emptied only after the callback had returned, the request parked inside it
    // would be wiped and this check would fail.
    ASSERT_TRUE(MyOSService::sBackupCallback);
    osEntry("afterBackup", 1);
    EXPECT_EQ(second, 1);
}

// These two slots are kept after a call, since one view may follow many links and load many pages.
// The view number is a jint because the "I" in the signature takes exactly that type through the
// variable arguments.
TEST_F(MyOSServiceBridge, WebViewCallbacksAnswerTheViewAndStayParked) {
    const jint view = 3;
    {
        jvm_test::JavaString url("http://example.test/");
        EXPECT_FALSE(jvm_test::callStatic<jboolean>(jvm_test::kOSServiceHelpers, "shouldOverrideUrlLoadingNative",
                                                    "(ILjava/lang/String;)Z", view, url.get()))
            << "with no callback the view loads the link";
    }
    std::vector<std::string> asked;
    MyOSService::sWebViewCallbackFunc = [&](unsigned long id, const char* url) {
        asked.push_back(std::to_string(id) + " " + url);
        // The callback and the entry point answer opposite questions: true here means that the
        // view may load the link, while true from the entry point means that the game has taken
        // it. So "native:play" gives false here and true to Java.
        return std::string(url).find("native:") != 0;  // the game takes "native:" links itself
    };
    auto overrides = [&](const char* link) {
        jvm_test::JavaString url(link);
        return jvm_test::callStatic<jboolean>(jvm_test::kOSServiceHelpers, "shouldOverrideUrlLoadingNative",
                                              "(ILjava/lang/String;)Z", view, url.get()) == JNI_TRUE;
    };
    EXPECT_FALSE(overrides("http://example.test/next"));
    EXPECT_TRUE(overrides("native:play"));
    EXPECT_EQ(asked, (std::vector<std::string>{"3 http://example.test/next", "3 native:play"}));

    int loads = 0;
    MyOSService::sWebViewLoadEndCallbackFunc = [&](unsigned long id, bool loaded) {
        EXPECT_EQ(id, 3u);
        EXPECT_TRUE(loaded);
        ++loads;
    };
    osEntry("webViewLoadEndNative", 3, 1);
    osEntry("webViewLoadEndNative", 3, 1);
    EXPECT_EQ(loads, 2);
}

// A web view made through the bridge reports its load and asks before following a link, all on
// frames of the game.
TEST_F(MyOSServiceBridge, WebViewFlowThroughTheComponent) {
    std::vector<std::string> events;
    unsigned long id = MyOSService::createWebView("http://example.test/", engine::Vec2(0, 0), engine::Size(640, 1136),
                                                  true, [&](unsigned long, const char* url) {
                                                      events.push_back(std::string("ask ") + url);
                                                      return false;  // the game handles every link
                                                  });
    ASSERT_NE(id, 0u);
    MyOSService::setWebViewLoadEndCallback(id, [&](unsigned long view, bool loaded) {
        events.push_back("loaded " + std::to_string(view == id && loaded));
    });
    // Nothing may be reported from within createWebView: the load-end callback is only set after
    // it returns, with the id it gave.
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, std::vector<std::string>{"loaded 1"});

    jvm_test::JavaString url("http://example.test/other");
    ASSERT_TRUE(jvm_test::callStatic<jboolean>("velmora/desktop/DesktopEvents", "navigateWebView",
                                               "(ILjava/lang/String;)Z", static_cast<jint>(id), url.get()));
    // Had the view loaded the link, a second "loaded 1" would have been added within these frames.
    step(2);
    // The game took the link, so the view did not load it.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded 1", "ask http://example.test/other"}));
}

TEST_F(MyOSServiceBridge, EntryPointsReachTheirHooksAndFlags) {
    std::vector<std::string> seen;
    BridgeHooks::get().openedURL = [&](const std::string& url) { seen.push_back("url " + url); };
    BridgeHooks::get().signInGoogle = [&](bool ok, const std::string& mail) {
        seen.push_back("signIn " + std::to_string(ok) + " " + mail);
    };
    BridgeHooks::get().activeController = [&](engine::Scene* running) {
        // The hook gets the running scene itself, which is compared by address with the one the
        // fixture set up.
        seen.push_back(std::string("controller ") + (running == scene ? "running scene" : "other"));
    };
    osEntry("openedURL", "velmora://play?game=4");
    osEntry("afterSignIn", 1, "player@example.test");
    jvm_test::callStatic(jvm_test::kOSServiceHelpers, "sendActiveController", "()V");
    EXPECT_EQ(seen, (std::vector<std::string>{"url velmora://play?game=4", "signIn 1 player@example.test",
                                              "controller running scene"}));

    EXPECT_FALSE(MyOSService::isUrlPlayStart());
    // A 2 counts as set, so the flag must not be compared with 1.
    osEntry("setUrlPlayStart", 2);
    EXPECT_TRUE(MyOSService::isUrlPlayStart());
    osEntry("setUrlPlayStart", 0);
    EXPECT_FALSE(MyOSService::isUrlPlayStart());

    EXPECT_TRUE(jvm_test::callStatic<jboolean>(jvm_test::kOSServiceHelpers, "isExistScene", "()Z"));
    // This has to stay at the end, because the active-controller check above needs the running
    // scene that the reset removes.
    director()->reset();
    EXPECT_FALSE(jvm_test::callStatic<jboolean>(jvm_test::kOSServiceHelpers, "isExistScene", "()Z"));
}

class SignIn : public BridgeFixture {
protected:
    std::string properties() const override {
        return BridgeFixture::properties() + "google.account=player@example.test\n";
    }
};

TEST_F(SignIn, SignInAnswersOnTheNextFrame) {
    std::vector<std::string> seen;
    BridgeHooks::get().signInGoogle = [&](bool ok, const std::string& mail) {
        seen.push_back(std::to_string(ok) + " " + mail);
    };
    MyOSService::signInGoogle();
    EXPECT_TRUE(seen.empty());
    step();
    EXPECT_EQ(seen, std::vector<std::string>{"1 player@example.test"});
}

// Backup round trip: the document of the store's backup keys, stored in the cloud folder and read
// back by a restore.
TEST_F(SignIn, BackupDocumentHoldsOnlyTheBackupKeysAndComesBackOnRestore) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey("Coin", "123456");
    store->setBoolForKey("options.soundEnabled", true);
    store->setIntegerForKey("rank", 12);
    store->setStringForKey("unrelated.key", "not in the backup");
    EXPECT_TRUE(MyOSService::isExistKeyMyUserDefault("rank"));
    // Keys are matched whole, so a name that merely starts with the stored "rank" is not found.
    EXPECT_FALSE(MyOSService::isExistKeyMyUserDefault("ranking"));

    std::string document;
    // The callback runs before the call returns, so the document can be used below without
    // stepping a frame.
    MyOSService::myUserDefault2json([&](bool ok, const std::string& text) {
        EXPECT_TRUE(ok);
        document = text;
    });
    picojson::value parsed;
    ASSERT_TRUE(picojson::parse(parsed, document).empty()) << document;
    const auto& object = parsed.get<picojson::object>();
    EXPECT_EQ(object.size(), 3u) << document;
    EXPECT_EQ(parsed.get("Coin").get<std::string>(), "123456");
    EXPECT_TRUE(parsed.get("options.soundEnabled").get<bool>());
    EXPECT_EQ(parsed.get("rank").get<double>(), 12.0);

    MyOSService::signInGoogle();
    step();
    bool backedUp = false;
    // The sign-in, the backup and the restore each get a frame of their own before the next
    // begins, as their answers do not come within the call.
    MyOSService::backupGoogle("", document, [&](bool ok) { backedUp = ok; });
    step();
    EXPECT_TRUE(backedUp) << journalText();
    std::string restored;
    MyOSService::restoreGoogle([&](bool ok, const std::string& text) {
        EXPECT_TRUE(ok);
        restored = text;
    });
    step();
    // The text must come back character for character, not just as equal JSON.
    EXPECT_EQ(restored, document);
}

// --- Without the Java side ------------------------------------------------------------------------

// A failed lookup makes no call, answers the neutral value and leaves no exception pending.
TEST_F(MyOSServiceBridge, MissingMethodGivesTheNeutralResult) {
    {
        JavaCall missing("velmora/util/OSServiceHelpers", "noSuchMethod", "()I");
        EXPECT_FALSE(missing);
        EXPECT_EQ(missing.callInt(), 0);
        JavaCall wrongSignature("velmora/util/OSServiceHelpers", "openURL", "(Ljava/lang/String;)I");
        EXPECT_FALSE(wrongSignature);
        JavaCall missingClass("velmora/util/NoSuchHelpers", "openURL", "(Ljava/lang/String;)Z");
        // The string made from a failed lookup is null, and the call has to accept it without
        // reaching Java.
        EXPECT_FALSE(missingClass.callBool(missingClass.string("http://example.test/")));
        EXPECT_EQ(missingClass.string("text"), nullptr);
    }
    EXPECT_FALSE(engine::JniHelper::getEnv()->ExceptionCheck());
    EXPECT_EQ(MyOSService::getOSVersion(), 30.0f);  // the next call goes through
}

class NoJavaVm : public BridgeFixture {
protected:
    void SetUp() override {
        // The base set-up runs while the VM is still registered, and the pointer is kept because
        // it could not be put back otherwise. TearDown goes the other way round: first the VM,
        // then the base clean-up.
        BridgeFixture::SetUp();
        vm = engine::JniHelper::getJavaVM();
        engine::JniHelper::setJavaVM(nullptr);
    }
    void TearDown() override {
        engine::JniHelper::setJavaVM(vm);
        BridgeFixture::TearDown();
    }
    JavaVM* vm = nullptr;
};

TEST_F(NoJavaVm, EveryCallAnswersItsNeutralResultAndCallbacksStayParked) {
    EXPECT_FALSE(MyOSService::openURL("http://example.test/"));
    EXPECT_EQ(MyOSService::createWebView("http://example.test/", engine::Vec2(), engine::Size(10, 10)), 0u);
    EXPECT_EQ(MyOSService::getOSVersion(), 0.0f);
    // With no VM the level reads as 0, which is not above 16, so the device counts as old and gets
    // no retina images.
    EXPECT_TRUE(MyOSService::isOldDevice());
    EXPECT_FALSE(MyOSService::isUseRetinaImages());
    EXPECT_EQ(MyOSService::getSimCountry(), "");
    EXPECT_EQ(MyOSService::getAppVersion(), "");
    EXPECT_FALSE(MyOSService::isExistKeyMyUserDefault("rank"));

    // The conversion still works; the status-bar height stays unknown and is asked again later.
    engine::Rect r = MyOSService::convertKestraPointSize2NativeRect(engine::Vec2(0, 0), engine::Size(640, 100));
    // The unknown height is kept as -1 but must not enter the sum, or y would be 1748.75.
    EXPECT_FLOAT_EQ(r.origin.y, 1749.75f);
    EXPECT_EQ(MyOSService::cachedStatusbarHeight(), -1);

    bool called = false;
    MyOSService::showAlert("T", "M", "OK", "Cancel", [&](bool) { called = true; });
    MyOSService::restoreGoogle([&](bool, const std::string&) { called = true; });
    // No answer can arrive, so the callbacks neither run with a made-up result nor leave their
    // slots.
    step(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(MyOSService::sAlertCallbackFunc);
    EXPECT_TRUE(MyOSService::sRestoreCallback);

    // Back with a VM, the next request asks the height.
    engine::JniHelper::setJavaVM(vm);
    MyOSService::convertKestraPointSize2NativeRect(engine::Vec2(0, 0), engine::Size(640, 100));
    // 0 is a real answer from the base properties and differs from the -1 that stands for "not yet
    // known".
    EXPECT_EQ(MyOSService::cachedStatusbarHeight(), 0);
}

}  // namespace
