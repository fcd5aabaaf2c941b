// The JNI utility with a real VM (when a JDK is installed): lookups, cleared exceptions after
// failed lookups, strings both ways and other threads.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "PlatformTestSupport.h"
#include "engine/JniHelper.h"

using engine::JniHelper;
using engine::JniMethodInfo;

#if VP_HAVE_JNI

namespace {

// libjvm of the installed JDK: from JAVA_HOME, else from the "java" found on PATH.
std::string findLibJvm() {
    std::vector<std::filesystem::path> homes;
    // A wrong JAVA_HOME does no harm: its entry fails the exists check below and the homes found
    // through PATH get their turn.
    if (const char* home = std::getenv("JAVA_HOME")) homes.emplace_back(home);
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            std::error_code ec;
            // canonical follows symlinks, so a /usr/bin/java that links to /opt/jdk/bin/java gives
            // /opt/jdk after two parent steps. A directory without java sets ec instead of
            // throwing and is skipped.
            auto java = std::filesystem::canonical(std::filesystem::path(dir) / "java", ec);
            if (!ec) homes.push_back(java.parent_path().parent_path());
        }
    }
    for (const auto& home : homes) {
        // The second path is where a Java 8 JDK keeps the library on 64-bit x86.
        for (const char* rel : {"lib/server/libjvm.so", "jre/lib/amd64/server/libjvm.so"}) {
            if (std::filesystem::exists(home / rel)) return (home / rel).string();
        }
    }
    return std::string();
}

// One VM for the whole test process (a VM cannot be created twice); reused if someone made one.
JavaVM* testVm() {
    // The lambda runs once, on the first call, and its result is kept even when it is null, so a
    // failed search is not repeated for each test.
    static JavaVM* vm = []() -> JavaVM* {
        std::string lib = findLibJvm();
        if (lib.empty()) return nullptr;
        // The handle is not closed on any path, since the VM pointer returned below needs the
        // library to stay loaded.
        void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!handle) return nullptr;
        using GetCreated = jint (*)(JavaVM**, jsize, jsize*);
        using Create = jint (*)(JavaVM**, void**, void*);
        auto getCreated = reinterpret_cast<GetCreated>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
        auto create = reinterpret_cast<Create>(dlsym(handle, "JNI_CreateJavaVM"));
        if (!getCreated || !create) return nullptr;
        JavaVM* existing = nullptr;
        jsize count = 0;
        // A VM that already exists keeps the options it was started with, so the checks asked for
        // below apply only to a VM created here.
        if (getCreated(&existing, 1, &count) == JNI_OK && count > 0) return existing;
        // -Xcheck:jni makes the VM abort on misuse, such as a call with an exception pending.
        JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        // Must equal the number of entries in options, because the VM reads that many.
        args.nOptions = 2;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The thread that creates the VM comes out attached to it.
        if (create(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        return created;
    }();
    return vm;
}

class PlatformJniHelperVm : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testVm()) GTEST_SKIP() << "no JDK found";
        previous = JniHelper::getJavaVM();
        JniHelper::setJavaVM(testVm());
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped the test. Without this check it would then
        // overwrite the helper's VM with null, as previous was never filled in.
        if (testVm()) JniHelper::setJavaVM(previous);
    }
    JavaVM* previous = nullptr;
};

}  // namespace

TEST_F(PlatformJniHelperVm, LooksUpAndCallsAStaticMethod) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/Integer", "parseInt", "(Ljava/lang/String;)I"));
    // The lookup hands over a local reference. No native method returns to Java here, which is
    // when such references are normally freed, so each one is wrapped or deleted by hand.
    engine::JniLocalRef<jclass> cls(info.env, info.classID);
    engine::JniLocalRef<jstring> text(info.env, JniHelper::newStringUTF(info.env, "12345"));
    EXPECT_EQ(12345, info.env->CallStaticIntMethod(info.classID, info.methodID, text.get()));
    // False means that nothing was pending, so parseInt did not throw.
    EXPECT_FALSE(JniHelper::clearException(info.env));
}

// In JNI a failed class or method lookup leaves a Java exception pending, and few calls are
// allowed until it is cleared. The cases fail at the class, at the method name and at the
// signature; classID must come back null even in the last two, where the class itself exists.
TEST_F(PlatformJniHelperVm, FailedLookupsLeaveNoExceptionPending) {
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
    };
    const Case cases[] = {
        {"velmora/util/NoSuchHelpers", "log", "(Ljava/lang/String;)V"},
        {"java/lang/Integer", "noSuchMethod", "()V"},
        {"java/lang/Integer", "parseInt", "(I)I"},  // right name, wrong signature
    };
    for (const auto& c : cases) {
        platform_test::LogCapture log;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.cls, c.method, c.sig)) << c.method;
        EXPECT_EQ(nullptr, info.classID);
        JNIEnv* env = JniHelper::getEnv();
        ASSERT_NE(nullptr, env);
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        EXPECT_FALSE(log.lines.empty());
    }
    // And the next call works (the VM aborts under -Xcheck:jni otherwise).
    JniMethodInfo info;
    EXPECT_TRUE(JniHelper::getStaticMethodInfo(info, "java/lang/System", "currentTimeMillis", "()J"));
    info.env->DeleteLocalRef(info.classID);
}

// JNI's own string functions use modified UTF-8, which writes NUL as two bytes and characters
// outside the BMP as two encoded surrogates. The NUL and smile cases would not survive a plain use
// of them.
TEST_F(PlatformJniHelperVm, StringsRoundTripAsUtf8) {
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(nullptr, env);
    // Each pair is the input and the text expected back. A byte that fits no valid sequence
    // becomes one U+FFFD of its own, so the cut e3 81 gives two of them, and so does the overlong
    // c0 af.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain ascii", "plain ascii"},
        {"\xe3\x81\x82\xe3\x81\x84", "\xe3\x81\x82\xe3\x81\x84"},  // Japanese
        {"\xf0\x9f\x98\x80 smile", "\xf0\x9f\x98\x80 smile"},      // outside the BMP
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"bad \xff byte", "bad \xef\xbf\xbd byte"},  // becomes U+FFFD
        {"cut \xe3\x81", "cut \xef\xbf\xbd\xef\xbf\xbd"},
        {"\xc0\xaf overlong", "\xef\xbf\xbd\xef\xbf\xbd overlong"},
    };
    for (const auto& c : cases) {
        engine::JniLocalRef<jstring> s(env, JniHelper::newStringUTF(env, c.first));
        // Holds for the empty string too: it gives a real Java string, not null.
        ASSERT_TRUE(s);
        EXPECT_EQ(c.second, JniHelper::jstring2string(s.get()));
    }
    engine::JniLocalRef<jstring> smile(env, JniHelper::newStringUTF(env, "\xf0\x9f\x98\x80"));
    // GetStringLength counts UTF-16 units, and U+1F600 is stored as D83D DE00.
    EXPECT_EQ(2, env->GetStringLength(smile.get()));  // one surrogate pair
}

TEST_F(PlatformJniHelperVm, OtherThreadsAreAttachedOnDemand) {
    bool found = false, guarded = false;
    std::thread worker([&] {
        JniMethodInfo info;
        found = JniHelper::getStaticMethodInfo(info, "java/lang/System", "nanoTime", "()J");
        // A local reference is valid only in the thread that got it, so it has to be deleted here
        // and not after the join.
        if (found) info.env->DeleteLocalRef(info.classID);
    });
    // The flags are plain bools; joining the threads is what makes their writes visible to the
    // checks below.
    worker.join();
    std::thread scoped([&] {
        engine::JniEnvGuard guard;
        guarded = guard.env() != nullptr && guard.attached();
    });
    scoped.join();
    EXPECT_TRUE(found);
    EXPECT_TRUE(guarded);
    // On a thread that is already attached the guard leaves the attachment alone.
    engine::JniEnvGuard onMain;
    EXPECT_NE(nullptr, onMain.env());
    // attached() tells whether this guard did the attaching, not whether the thread is attached.
    EXPECT_FALSE(onMain.attached());
}

#endif  // VP_HAVE_JNI
