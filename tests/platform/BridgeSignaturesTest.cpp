// Every static Java method of the bridge is reached from its native operation with the listed JNI
// signature and the arguments as passed, and every native entry point the Java side declares is
// connected. A method that is missing, or a signature that differs on either side, fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <tuple>

#include "JvmTestEnvironment.h"
#include "platform/AdService.h"
#include "platform/AnalyzeService.h"
#include "platform/GoogleAnalyticsService.h"
#include "platform/JavaEntryPoints.h"
#include "platform/MyOSService.h"

namespace {

using jvm_test::BridgeFixture;
using Method = std::tuple<std::string, std::string, std::string>;  // class path, name, signature

// Reads one method per line as class path, name and JNI signature, split at whitespace, in file
// order with duplicates kept. A path that cannot be opened gives an empty list and no error, so a
// caller that merely loops over the result would pass without checking a thing.
std::vector<Method> readList(const char* path) {
    std::vector<Method> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The comment mark counts at the first column alone. A line such as " # note" goes on to
        // the field split and would be read as a class path named "#".
        if (line.empty() || line[0] == '#') continue;
        std::stringstream fields(line);
        std::string cls, name, sig;
        // A line with fewer than three fields is dropped without a message, and text after the
        // third field is ignored.
        if (fields >> cls >> name >> sig) out.emplace_back(cls, name, sig);
    }
    return out;
}

// rfind with start position 0 can match nowhere but at index 0, which makes it a prefix test that
// does not scan the rest of the path.
bool isDesktopEntry(const Method& m) { return std::get<0>(m).rfind("velmora/desktop/", 0) == 0; }

// Class paths in the slash form that JNI lookups take. They are also compared as plain text with
// the first field of the signature list, so a renamed Java class has to change here and in that
// list together.
const char* const kOS = "velmora/util/OSServiceHelpers";
const char* const kHelpers = "velmora/util/MyHelpers";
const char* const kSns = "velmora/util/SNSHelpers";
const char* const kAgent = "velmora/tessaly/manager/MyBackupAgent";
const char* const kAds = "velmora/util/AdServiceHelpers";
const char* const kAnalyze = "velmora/util/AnalyzeServiceHelpers";
const char* const kGa = "velmora/util/GoogleAnalyticsServiceHelpers";

// One bridge operation with the evidence it must leave. The journal entry shows the method name
// and arguments but neither class nor signature, so the method field supplies those for the
// comparison with the signature list.
struct Row {
    // Overloads are told apart by signature: savePreference has one row for (String, String) and
    // one for (String, boolean), and both are needed for full coverage.
    Method method;                    // the Java method this operation must reach
    std::function<void()> operation;  // the native operation
    // Compared with the journal as text, so quotes, spacing and number format matter: strings
    // stand in quotes, 1.5f appears as 1.5 and booleans as true or false.
    std::string expected;             // the journal entry it must leave (the Java side's view)
};

// Design rectangles on the fixture's screen (1080 x 1920 frame, 640 x 1136 design, scale 1.6875,
// 1.5 px margin at the top): (0, 0, 640, 100) -> 0, 1749, 1080, 168 and
// (100, 200, 50, 50) -> 168, 1496, 84, 84 after truncation.
const engine::Vec2 kBannerPos(120, 0);
// Design y runs upwards from the bottom edge and the Java side counts down from the top, so the
// rectangle is flipped. Its height is 100 * 1.6875 = 168.75, and its top is 1920 - 1.5 - 168.75 =
// 1749.75; truncation gives 168 and 1749.
const engine::Size kBannerSize(640, 100);
// The expected x depends on the operation: createIconAdWall and showRectangleAd report 168 for
// this position (100 * 1.6875 = 168.75), while moveAd reports 0. In the same way createAd and
// createMyCorpAd report 0 for the banner's x of 120.
const engine::Vec2 kIconPos(100, 200);
// The upper edge lies at design y 200 + 50 = 250, or 421.875 px, so the top is 1920 - 1.5 -
// 421.875 = 1496.625, cut to 1496. The side is 50 * 1.6875 = 84.375, cut to 84.
const engine::Size kIconSize(50, 50);

// Builds the table of operations. Nothing runs here; each lambda is called later by the test loop,
// and some also check the value that comes back. A new bridge method needs a row here as well as a
// line in the signature list, or the coverage test fails.
std::vector<Row> rows() {
    using namespace MyOSService;
    // Placeholder callbacks for operations that report back later. The rows check the outgoing
    // call and not the answer, and since these capture nothing, an answer that arrives late
    // touches no test state.
    auto noBool = [](bool) {};
    auto noBoolString = [](bool, const std::string&) {};
    // Native and Java names often differ, as with hideAd(6), which must arrive as removeAd(6).
    // Arguments may change form too: showWorldRanking(3, 2) arrives as the strings "3" and "2",
    // and the image size 100.9 x 50.2 arrives as 100 and 50.
    return {
        {{kHelpers, "getOSVersion", "()I"}, [] { EXPECT_EQ(getOSVersion(), 30.0f); }, "getOSVersion()"},
        {{kOS, "getAndroidOSVersion", "()I"}, [] { EXPECT_FALSE(isOldDevice()); }, "getAndroidOSVersion()"},
        {{kOS, "getSimCountry", "()V"}, [] { EXPECT_EQ(getSimCountry(), "jp"); }, "getSimCountry()"},
        {{kHelpers, "getAppVersionVoid", "()V"}, [] { EXPECT_EQ(getAppVersion(), "2.5.1"); }, "getAppVersionVoid()"},
        {{kOS, "onStartedApp", "()V"}, [] { onStartedApp(); }, "onStartedApp()"},
        {{kOS, "log", "(Ljava/lang/String;)V"}, [] { log("a line"); }, "log(\"a line\")"},
        {{kHelpers, "setStatusbarVisible", "(Z)V"}, [] { showStatusbar(false); }, "setStatusbarVisible(false)"},
        {{kHelpers, "getStatusbarHeight", "()I"},
         [] { convertKestraPointSize2NativeRect(kBannerPos, kBannerSize); },
         "getStatusbarHeight()"},
        {{kHelpers, "showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
         [=] { showAlert("Title", "message", "OK", "Cancel", noBool); },
         "showAlert(\"Title\", \"message\", \"OK\", \"Cancel\")"},
        {{kHelpers, "showReviewAlert", "(Ljava/lang/String;)V"},
         [=] { showReviewAlert("rate us", noBool); },
         "showReviewAlert(\"rate us\")"},
        {{kHelpers, "showSupportReviewAlert", "(Ljava/lang/String;)V"},
         [] { showSupportReviewAlert("market://details?id=velmora.videopoker"); },
         "showSupportReviewAlert(\"market://details?id=velmora.videopoker\")"},
        {{kHelpers, "openSupportMail", "()V"}, [] { openSupportMail(); }, "openSupportMail()"},
        {{kOS, "openURL", "(Ljava/lang/String;)Z"},
         [] { EXPECT_FALSE(openURL("ftp://example.test/")); },
         "openURL(\"ftp://example.test/\")"},
        {{kOS, "createWebView", "(Ljava/lang/String;IIIIZZ)I"},
         [] { EXPECT_NE(createWebView("http://example.test/", engine::Vec2(0, 0), kBannerSize), 0u); },
         "createWebView(\"http://example.test/\", 0, 1749, 1080, 168, false, false)"},
        {{kOS, "setWebViewLoadEnd", "(I)V"}, [] { setWebViewLoadEndCallback(7, nullptr); }, "setWebViewLoadEnd(7)"},
        {{kOS, "removeFromSuperview", "(I)V"}, [] { removeFromSuperview(7); }, "removeFromSuperview(7)"},
        {{kOS, "setWebViewUserAgent", "(Ljava/lang/String;)V"},
         [] { setWebViewUserAgent("VelmoraApp/VideoPoker"); },
         "setWebViewUserAgent(\"VelmoraApp/VideoPoker\")"},
        {{kOS, "startLeaderBoardActivity", "(Ljava/lang/String;Ljava/lang/String;)V"},
         [] { showWorldRanking(3, 2); },
         "startLeaderBoardActivity(\"3\", \"2\")"},
        {{kOS, "startLeaderBoardActivityAndRegisterScore", "(Ljava/lang/String;Ljava/lang/String;)V"},
         [] { showWorldRankingAndRegisterScore(1, "123456"); },
         "startLeaderBoardActivityAndRegisterScore(\"1\", \"123456\")"},
        {{kOS, "postToGoogleLeaderBoard", "(Ljava/lang/String;J)V"},
         [] { postScoreToOSRanking("BOARD", int64_t(1234567890123)); },
         "postToGoogleLeaderBoard(\"BOARD\", 1234567890123)"},
        {{kOS, "showGoogleLeaderBoard", "(Ljava/lang/String;)V"},
         [] { showOSLeaderBoard("BOARD"); },
         "showGoogleLeaderBoard(\"BOARD\")"},
        {{kOS, "showGoogleAchivement", "()V"}, [] { showOSAchivementList(); }, "showGoogleAchivement()"},
        {{kOS, "unlockAchievementItem", "(Ljava/lang/String;)V"},
         [] { reportOSAchievementItem("ACH", 100.0); },
         "unlockAchievementItem(\"ACH\")"},
        {{kOS, "sendLocalNotification", "(FILjava/lang/String;)V"},
         [] { sendLocalNotification(1.5f, 3, "chips"); },
         "sendLocalNotification(1.5, 3, \"chips\")"},
        {{kOS, "cancelAllLocalNotification", "(II)V"},
         [] { cancelAllLocalNotification(1, 10); },
         "cancelAllLocalNotification(1, 10)"},
        {{kSns, "postMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
         [] { postMail("subject", "body", "http://example.test/"); },
         "postMail(\"subject\", \"body\", \"http://example.test/\")"},
        {{kSns, "postSNS", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
         [] { postSNS(2, "text", "http://example.test/", "/tmp/shot.png"); },
         "postSNS(2, \"text\", \"http://example.test/\", \"/tmp/shot.png\")"},
        {{kOS, "imagePicker", "(II)V"},
         [=] { imagePicker(engine::Size(100.9f, 50.2f), noBoolString); },
         "imagePicker(100, 50)"},
        {{kOS, "uploadRankingImageFile", "(Ljava/lang/String;Ljava/lang/String;)V"},
         [] { uploadRankingImageFile("/tmp/me.png", "me"); },
         "uploadRankingImageFile(\"/tmp/me.png\", \"me\")"},
        {{kOS, "signInGoogle", "()V"}, [] { signInGoogle(); }, "signInGoogle()"},
        {{kOS, "signOutGoogle", "()V"}, [] { signOutGoogle(); }, "signOutGoogle()"},
        {{kOS, "myUserDefault2json", "(Ljava/lang/String;)V"},
         [=] { myUserDefault2json(noBoolString); },
         "myUserDefault2json(\"rank,ranking,worldRanking,jackpot,Coin,userId,digit,play,poker.,options.,shared,"
         "myr.,daily.present.day\")"},
        {{kOS, "backupGoogle", "(Ljava/lang/String;Ljava/lang/String;)V"},
         [=] { backupGoogle("/tmp/cover.png", "{}", noBool); },
         "backupGoogle(\"/tmp/cover.png\", \"{}\")"},
        {{kOS, "restoreGoogle", "()V"}, [=] { restoreGoogle(noBoolString); }, "restoreGoogle()"},
        {{kAgent, "dataChanged", "()V"}, [] { backupDataChanged(); }, "dataChanged()"},
        {{kHelpers, "savePreference", "(Ljava/lang/String;Ljava/lang/String;)V"},
         [] { setUserDefaultsString("rankingUserId", "12345678", true); },
         "savePreference(\"rankingUserId\", \"12345678\")"},
        {{kHelpers, "savePreference", "(Ljava/lang/String;Z)V"},
         [] { setUserDefaultsBool("rankingAgreement", true, false); },
         "savePreference(\"rankingAgreement\", true)"},
        {{kOS, "isExistKeyMyUserDefault", "(Ljava/lang/String;)Z"},
         [] { EXPECT_FALSE(isExistKeyMyUserDefault("no.such.key")); },
         "isExistKeyMyUserDefault(\"no.such.key\")"},

        {{kAds, "createAd", "(Ljava/lang/String;IIII)I"},
         [] { EXPECT_NE(AdService::createAd(AdService::AD_BANNER, kBannerPos, kBannerSize), 0); },
         "createAd(\"\", 0, 1749, 1080, 168)"},
        {{kAds, "moveAd", "(IIIII)V"}, [] { AdService::moveAd(5, kIconPos, kIconSize); }, "moveAd(5, 0, 1496, 84, 84)"},
        {{kAds, "showAd", "(IZ)V"}, [] { AdService::showAd(5, true); }, "showAd(5, true)"},
        {{kAds, "removeAd", "(I)V"}, [] { AdService::hideAd(6); }, "removeAd(6)"},
        {{kAds, "createMyCorpAd", "(Ljava/lang/String;IIII)I"},
         [] { AdService::createMyCorpAd("SPOT", kBannerPos, kBannerSize); },
         "createMyCorpAd(\"SPOT\", 0, 1749, 1080, 168)"},
        {{kAds, "createIconAdAdd", "(Ljava/lang/String;IIIIII)I"},
         [] { AdService::createIconAd("SPOT", {engine::Rect(kIconPos, kIconSize)}, true); },
         "createIconAdAdd(\"SPOT\", 168, 1496, 84, 84, 1, 1)"},
        {{kAds, "createIconAdWall", "(Ljava/lang/String;IIII)I"},
         [] { AdService::createIconAdWall("SPOT", kIconPos, kIconSize); },
         "createIconAdWall(\"SPOT\", 168, 1496, 84, 84)"},
        {{kAds, "startWall", "()I"}, [] { EXPECT_NE(AdService::startWall(), 0); }, "startWall()"},
        {{kAds, "showWall", "(I)V"}, [] { AdService::showWall(9); }, "showWall(9)"},
        {{kAds, "startBannerAd", "()V"}, [] { AdService::startBannerAd(); }, "startBannerAd()"},
        {{kAds, "setBannerAdUse", "(Z)V"}, [] { AdService::setBannerAdUse(true); }, "setBannerAdUse(true)"},
        {{kAds, "showInterstitial", "(Z)V"}, [] { AdService::showInterstitialAd(true); }, "showInterstitial(true)"},
        {{kAds, "resetInterstitial", "()V"}, [] { AdService::resetInterstitial(); }, "resetInterstitial()"},
        {{kAds, "createRectangleAd", "()I"},
         [] { EXPECT_NE(AdService::startRectangleAd(), 0); },
         "createRectangleAd()"},
        {{kAds, "showRectangleAd", "(IIIII)V"},
         [] { AdService::showRectangleAd(4, kIconPos, kIconSize); },
         "showRectangleAd(4, 168, 1496, 84, 84)"},
        {{kAds, "startInterstitialVideo", "(Z)V"},
         [] { AdService::startInterstitialVideo(); },
         "startInterstitialVideo(false)"},
        {{kAds, "isReadyInterstitialVideo", "()Z"},
         [] { EXPECT_TRUE(AdService::isReadyInterstitialVideo()); },
         "isReadyInterstitialVideo()"},
        {{kAds, "showInterstitialVideo", "(I)V"},
         [] { AdService::showInterstitialVideo(0); },
         "showInterstitialVideo(0)"},
        {{kAds, "setRakutenSDK", "()V"}, [] { AdService::setRakutenSDK(); }, "setRakutenSDK()"},
        {{kAds, "callRakutenMission", "(I)V"}, [] { AdService::callRakutenMission(1); }, "callRakutenMission(1)"},
        {{kAds, "toRakutenRewardCenter", "()V"}, [] { AdService::toRakutenRewardCenter(); }, "toRakutenRewardCenter()"},
        {{kAds, "rakutenConnecting", "()Z"},
         [] { EXPECT_TRUE(AdService::rakutenConnecting()); },
         "rakutenConnecting()"},

        {{kAnalyze, "addEventPlayGame", "(III)V"},
         [] { AnalyzeService::addEventPlayGame(4, 2, 0); },
         "addEventPlayGame(4, 2, 0)"},
        {{kAnalyze, "save", "()V"}, [] { AnalyzeService::save(); }, "save()"},
        {{kAnalyze, "activeEventIf0", "()V"}, [] { AnalyzeService::activeEventIf0(); }, "activeEventIf0()"},
        {{kAnalyze, "addEventAppForeground", "()V"},
         [] { AnalyzeService::addEventAppForeground(); },
         "addEventAppForeground()"},
        {{kAnalyze, "addEventViewChange", "(Ljava/lang/String;)V"},
         [] { AnalyzeService::addEventViewChange("Top"); },
         "addEventViewChange(\"Top\")"},
        {{kAnalyze, "addEventButton", "(Ljava/lang/String;Ljava/lang/String;)V"},
         [] { AnalyzeService::addEventButton("Top", "Play"); },
         "addEventButton(\"Top\", \"Play\")"},
        {{kGa, "sendScreenName", "(Ljava/lang/String;)V"},
         [] { GoogleAnalyticsService::sendScreenName(GoogleAnalyticsService::SCREEN_NAME_PLAY); },
         "sendScreenName(\"Game\")"},
        {{kGa, "sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
         [] {
             // The expected entry spells out "Campaign" and "OpenURL" instead of using these
             // constants, so a changed constant shows up as a failure.
             GoogleAnalyticsService::sendEvent(GoogleAnalyticsService::EVENT_NAME_CATEGORY,
                                               GoogleAnalyticsService::EVENT_NAME_OPENURL, "http://example.test/");
         },
         "sendEvent(\"Campaign\", \"OpenURL\", \"http://example.test/\")"},
    };
}

class BridgeSignatures : public BridgeFixture {
protected:
    // These values feed the expectations in rows(): getSimCountry must give "jp", getAppVersion
    // "2.5.1" and rakutenConnecting true. Change both places together. The lines are appended to
    // the base text, one key=value per line.
    std::string properties() const override {
        return BridgeFixture::properties() + "sim.country=jp\napp.version=2.5.1\nreward.connecting=true\n";
    }
};

// Every listed method exists in the component with exactly its descriptor, and a failed lookup
// leaves nothing pending for the next call.
TEST_F(BridgeSignatures, EveryListedJavaMethodResolves) {
    std::vector<Method> listed = readList(VP_JAVA_SIGNATURES);
    // Guards the loop below against an empty or badly cut list, with which it would pass without
    // looking up a single method.
    ASSERT_GT(listed.size(), 60u);
    for (const auto& [cls, name, sig] : listed) {
        engine::JniMethodInfo info;
        EXPECT_TRUE(engine::JniHelper::getStaticMethodInfo(info, cls.c_str(), name.c_str(), sig.c_str()))
            << cls << "." << name << " " << sig;
        // The loop stays in one native call, so local references would pile up in the VM's table
        // if each class were not released in its own turn.
        if (info.classID) info.env->DeleteLocalRef(info.classID);
    }
}

// Each operation reaches its method with the arguments as passed, and together the operations
// reach every bridge method of the list.
TEST_F(BridgeSignatures, EveryOperationReachesItsJavaMethodWithItsArguments) {
    std::set<Method> reached;
    for (const Row& row : rows()) {
        // Without this, an entry left by an earlier row could satisfy the check of a later one.
        jvm_test::clearJournal();
        // Gives each row a freshly reset MyOSService, so that the outcome does not hang on the
        // order of the table.
        MyOSService::resetState();
        row.operation();
        EXPECT_TRUE(jvm_test::journalHas(row.expected))
            << std::get<1>(row.method) << ": expected " << row.expected << " in\n"
            << jvm_test::journalText();
        // Recorded whether or not the check above held. A failing row is thus reported once, and
        // the coverage check below speaks up just for methods that have no row.
        reached.insert(row.method);
    }
    for (const Method& m : readList(VP_JAVA_SIGNATURES)) {
        // Methods under the desktop prefix need no row, though the lookup test above still has to
        // find them.
        if (isDesktopEntry(m)) continue;
        // In a set the count is 0 or 1, so this is a membership test on class, name and signature
        // together.
        EXPECT_EQ(reached.count(m), 1u) << "no operation covers " << std::get<0>(m) << "." << std::get<1>(m) << " "
                                        << std::get<2>(m);
    }
    // The opposite direction: a row whose class, name or signature is mistyped, or whose method
    // has left the list, is caught here even if its journal entry matched.
    for (const Method& m : reached) {
        std::vector<Method> listed = readList(VP_JAVA_SIGNATURES);
        EXPECT_NE(std::find(listed.begin(), listed.end(), m), listed.end())
            << std::get<0>(m) << "." << std::get<1>(m) << " " << std::get<2>(m) << " is not in signatures.txt";
    }
}

// The entry points the library connects are exactly those the component declares native.
TEST_F(BridgeSignatures, EntryPointsMatchTheDeclaredNativeMethods) {
    std::set<Method> declared;
    // Sets make the comparison independent of file order and repeated lines.
    for (const Method& m : readList(VP_JAVA_NATIVES)) declared.insert(m);
    std::set<Method> connected;
    for (const JavaEntryPoints::Method& m : JavaEntryPoints::methods())
        connected.emplace(m.classPath, m.name, m.signature);
    // Equality fails in both directions: for a declared native method without an entry point, and
    // for an entry point that the Java side does not declare.
    EXPECT_EQ(connected, declared);
#ifndef VP_VIDEOPOKER_LIBRARY
    // Equal names and signatures do not show that the VM accepts the functions, so the
    // registration itself must also report success. The library build leaves this step out.
    EXPECT_TRUE(JavaEntryPoints::registerNatives(engine::JniHelper::getEnv()));
#endif
}

// Each declared native method answers a call from Java with neutral arguments (0, ""): none is
// left unconnected, whichever way the program connects them.
TEST_F(BridgeSignatures, EveryDeclaredNativeMethodIsConnected) {
    JNIEnv* env = engine::JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    for (const auto& [cls, name, sig] : readList(VP_JAVA_NATIVES)) {
        // Adds the method to the message of any failure in this turn, including the fatal checks
        // whose own text does not name it.
        SCOPED_TRACE(cls + "." + name + " " + sig);
        engine::JniMethodInfo info;
        // Fatal, because calling through an unresolved method ID is undefined behaviour in JNI. It
        // ends the whole test, so later methods in the list are not tried.
        ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, cls.c_str(), name.c_str(), sig.c_str()));
        // Keeps the class reference for the whole turn, as info.classID is still used by the calls
        // below. A plain DeleteLocalRef at the end would be skipped when a fatal check returns
        // early.
        engine::JniLocalRef<jclass> owner(env, info.classID);
        // One string serves every String parameter of the call. The argument array holds just its
        // raw handle, so it must outlive the call.
        jvm_test::JavaString empty("");
        std::vector<jvalue> args;
        // The text between the parentheses. For "(ILjava/lang/String;)V" the closing one is at
        // index 20, so 19 characters are taken: "I" and the 18 of the String type. "()V" gives an
        // empty text and no arguments.
        const std::string params = sig.substr(1, sig.find(')') - 1);
        // The loop header has no step because parameter types differ in length; each branch must
        // advance i itself or the loop never ends. In "ILjava/lang/String;" i goes from 0 to 1 to
        // 19.
        for (size_t i = 0; i < params.size();) {
            jvalue v{};
            if (params[i] == 'I') {
                v.i = 0;
                ++i;
            } else {
                // 18 is the length of "Ljava/lang/String;". Another type, such as J or Z, stops
                // the test here instead of shifting the arguments that follow; a native method
                // that uses one needs its own branch.
                ASSERT_EQ(params.compare(i, 18, "Ljava/lang/String;"), 0) << "unexpected parameter type";
                v.l = empty.get();
                i += 18;
            }
            args.push_back(v);
        }
        const std::string result = sig.substr(sig.find(')') + 1);
        // JNI requires the call variant to fit the return type. Whatever is neither V nor Z is
        // called as returning an object, whose local reference is released at once, so another
        // primitive return type would need a branch of its own.
        if (result == "V")
            env->CallStaticVoidMethodA(info.classID, info.methodID, args.data());
        else if (result == "Z")
            env->CallStaticBooleanMethodA(info.classID, info.methodID, args.data());
        else
            env->DeleteLocalRef(env->CallStaticObjectMethodA(info.classID, info.methodID, args.data()));
        // A native method with no function behind it throws UnsatisfiedLinkError when called. The
        // exception stays pending in the environment and must be cleared before the next turn's
        // lookup, since most JNI functions may not be called while one is pending.
        if (env->ExceptionCheck()) {
            // Prints the exception while it is still there; after the clear its text would be
            // lost.
            env->ExceptionDescribe();
            env->ExceptionClear();
            // Not fatal, so the remaining methods are still called and one run names each one that
            // threw.
            ADD_FAILURE() << "the call threw (not connected?)";
        }
    }
}

}  // namespace
