// The JNI utility without a VM: every lookup fails cleanly (the VM tests are in JniHelperVmTest).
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

// Takes the process-wide VM pointer away, asks JniHelper for a method, an environment and strings,
// and expects false, null or empty answers; the old pointer is saved first and put back last
// because the setting outlives the test.
TEST(PlatformJniHelper, WithoutAVmEveryLookupFailsAndLogsOnce) {
    JavaVM* previous = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);
    {
        platform_test::LogCapture log;
        for (int i = 0; i < 3; ++i) {
            JniMethodInfo info;
            info.methodID = reinterpret_cast<jmethodID>(1);  // stale content must be cleared
            EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "velmora/util/OSServiceHelpers",
                                                        "isExistKeyMyUserDefault", "(Ljava/lang/String;)Z"));
            EXPECT_EQ(nullptr, info.env);
            EXPECT_EQ(nullptr, info.methodID);
        }
        EXPECT_EQ(nullptr, JniHelper::getEnv());
        EXPECT_EQ(nullptr, JniHelper::newStringUTF(nullptr, "x"));
        EXPECT_EQ("", JniHelper::jstring2string(nullptr));
        // Three failed lookups of the same method give one line between them, and the calls after
        // the loop add none.
        EXPECT_EQ(1u, log.lines.size());
        EXPECT_TRUE(log.contains("isExistKeyMyUserDefault"));
    }
    JniHelper::setJavaVM(previous);
}
