// The phone start hook: one debug line under the tag "main", then the one application object.
#include "AppStart.h"

#include "app/AppDelegate.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartHook, LogsUnderMainAndCreatesTheApplicationOnce) {
    std::vector<std::pair<std::string, std::string>> lines;
    engine::setLogSink([&](const std::string& tag, const std::string& line) { lines.emplace_back(tag, line); });
    vp_android_app_init(nullptr);
    AppDelegate* first = vpAndroidApplication();
    vp_android_app_init(nullptr);
    engine::setLogSink(nullptr);

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(vpAndroidApplication(), first) << "a second start keeps the application object";
    EXPECT_EQ(first->platform(), AppDelegate::Platform::Android);
    EXPECT_FALSE(first->isInBackground());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, "main");
}

}  // namespace
