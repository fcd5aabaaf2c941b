// The JVM test environment: one Java VM per test process with the desktop Java component on its
// class path and the game's entry points registered, plus a fixture that gives every test a
// fresh component, an empty journal, a manual clock and a running scene whose frames drain the
// component's queue, as the desktop host's frames do.
//
// Header-only so any test program linking `game` can include it. It needs VP_JAVA_JAR (the
// component's jar) and VP_TEST_WORK_DIR (a scratch folder) defined, as tests/platform's
// CMakeLists does. With VP_VIDEOPOKER_LIBRARY (the path of the game's shared library, which the
// program then links instead of the archive) the component loads the game with System.load
// instead of having its native methods registered.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/JniHelper.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "platform/AdService.h"
#include "platform/BridgeHooks.h"
#include "platform/JavaCall.h"
#include "platform/JavaHost.h"
#include "platform/MyOSService.h"
#include "screens/AdprofitAlert.h"
#include "screens/ScreenSession.h"

namespace jvm_test {

inline std::filesystem::path workDir() { return std::filesystem::path(VP_TEST_WORK_DIR); }

// A folder of the running test's own ("Suite.Name"), so tests run in parallel processes never
// share files; outside a test, the VM's start-up folder.
inline std::filesystem::path testDir() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return workDir() / "vm";
    return workDir() / (std::string(test->test_suite_name()) + "." + test->name());
}

// The component's writable directory for the running test.
inline std::string javaDir() { return (testDir() / "java").string(); }

// Starts the process's VM once (a process can hold only one); answers whether it runs.
// -Xcheck:jni makes the VM stop on JNI misuse (a call with an exception pending, a wrong
// reference), so such faults fail the tests instead of passing unseen.
inline bool startVm() {
    static const bool started = [] {
        std::filesystem::create_directories(workDir() / "vm");
        JavaHost::Options options;
        options.classPath = VP_JAVA_JAR;
        options.writableDir = (workDir() / "vm").string();
        options.vmOptions = {"-Xcheck:jni", "-Xrs"};
#ifdef VP_VIDEOPOKER_LIBRARY
        // The program runs on the game's shared library, which the component loads as a phone's
        // Java side does: the entry points are then found by their exported names.
        options.nativeLibrary = VP_VIDEOPOKER_LIBRARY;
#endif
        return JavaHost::start(options);
    }();
    return started;
}

// Configures the component afresh (its services start empty); properties as "key=value" lines.
inline bool configure(const std::string& properties) {
    JavaCall call("velmora/desktop/Host", "configure", "(Ljava/lang/String;Ljava/lang/String;)Z");
    return call.callBool(call.string(javaDir()), call.string(properties));
}

// --- The component's journal: every call that reached Java, every answer it sent back -------------

inline std::vector<std::string> journal() {
    JavaCall call("velmora/desktop/Journal", "dump", "()Ljava/lang/String;");
    std::vector<std::string> entries;
    std::stringstream lines(call.callString());
    std::string line;
    while (std::getline(lines, line)) entries.push_back(line);
    return entries;
}

inline void clearJournal() {
    JavaCall call("velmora/desktop/Journal", "clear", "()V");
    call.callVoid();
}

inline bool journalHas(const std::string& entry) {
    for (const std::string& e : journal()) {
        if (e == entry) return true;
    }
    return false;
}

// Entries for calls of method (any arguments).
inline int callsOf(const std::string& method) {
    int n = 0;
    for (const std::string& e : journal()) {
        if (e.compare(0, method.size() + 1, method + "(") == 0) ++n;
    }
    return n;
}

// Prints the journal when an expectation about it fails.
inline std::string journalText() {
    std::string text;
    for (const std::string& e : journal()) text += "  " + e + "\n";
    return text.empty() ? "  (empty journal)\n" : text;
}

// --- Entry points, called the way the Java side calls them (through the VM) --------------------------

inline const char* const kOSServiceHelpers = "velmora/util/OSServiceHelpers";
inline const char* const kAdServiceHelpers = "velmora/util/AdServiceHelpers";

// Calls the static method cls.name of JNI signature sig; a Java exception it raises (such as an
// entry point that is not connected) fails the test. R is void or jboolean.
template <class R = void, class... Args>
R callStatic(const char* cls, const char* name, const char* sig, Args... args) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, cls, name, sig)) {
        ADD_FAILURE() << cls << "." << name << " " << sig << " not found";
        return R();
    }
    engine::JniLocalRef<jclass> owner(info.env, info.classID);
    auto failed = [&] {
        if (!info.env->ExceptionCheck()) return false;
        info.env->ExceptionDescribe();
        info.env->ExceptionClear();
        ADD_FAILURE() << cls << "." << name << " threw";
        return true;
    };
    if constexpr (std::is_void_v<R>) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        failed();
    } else {
        jboolean result = info.env->CallStaticBooleanMethod(info.classID, info.methodID, args...);
        return failed() ? R() : result;
    }
}

// A Java string for the duration of one entry-point call.
class JavaString {
public:
    explicit JavaString(const std::string& text)
        : _env(engine::JniHelper::getEnv()), _ref(engine::JniHelper::newStringUTF(_env, text)) {}
    ~JavaString() {
        if (_env && _ref) _env->DeleteLocalRef(_ref);
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    jstring get() const { return _ref; }

private:
    JNIEnv* _env;
    jstring _ref;
};

// OSServiceHelpers entry points by argument shape: (I)V, (ILjava/lang/String;)V,
// (Ljava/lang/String;)V, (II)V.
inline void osEntry(const char* name, jint flag) { callStatic(kOSServiceHelpers, name, "(I)V", flag); }
inline void osEntry(const char* name, jint flag, const std::string& text) {
    JavaString s(text);
    callStatic(kOSServiceHelpers, name, "(ILjava/lang/String;)V", flag, s.get());
}
inline void osEntry(const char* name, const std::string& text) {
    JavaString s(text);
    callStatic(kOSServiceHelpers, name, "(Ljava/lang/String;)V", s.get());
}
inline void osEntry(const char* name, jint a, jint b) { callStatic(kOSServiceHelpers, name, "(II)V", a, b); }

// --- Fixture ----------------------------------------------------------------------------------------

// A phone-like screen: a 1080 x 1920 frame showing a 640 x 1136 design.
class BridgeFixture : public ::testing::Test {
protected:
    // What the screens carry from one to the next starts afresh with every test.
    ScopedScreenSession screenSession;

    // The component's settings for this test (override to change them). The link opener is the
    // harmless "true" program, so mails and links never reach a real browser.
    virtual std::string properties() const { return "url.opener=true\nvideo.delayFrames=2\n"; }

    void SetUp() override {
        ASSERT_TRUE(startVm()) << "the Java VM with the desktop component could not be started";
        engine::Clock::setManual();
        director()->reset();
        director()->setFrameSize(1080, 1920);
        director()->setDesignResolutionSize(640, 1136);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop();
        JavaHost::scheduleDrain();

        resetBridge();
        engine::UserDefault::setStorePath("");
        std::filesystem::remove_all(testDir());
        std::filesystem::create_directories(testDir());
        engine::UserDefault::setStorePath((testDir() / "UserDefault.sqlite").string());

        JavaCall clear("velmora/desktop/MainThread", "clear", "()V");
        clear.callVoid();
        ASSERT_TRUE(configure(properties()));
        clearJournal();
    }

    void TearDown() override {
        director()->reset();
        engine::Clock::setSystem();
        resetBridge();
        engine::UserDefault::setStorePath("");
    }

    static void resetBridge() {
        MyOSService::resetState();
        AdService::resetState();
        AdprofitAlert::sAdHandle = 0;
        BridgeHooks::get() = BridgeHooks();
        AppDelegate::connectBridge();  // the bridge's hooks as the application wires them
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Frames of 1/60 s; each drains the component's queue once.
    static void step(int frames = 1, double dt = 1.0 / 60.0) { director()->stepFrames(frames, dt); }

    engine::Scene* scene = nullptr;
};

}  // namespace jvm_test
