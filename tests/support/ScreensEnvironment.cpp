// Installs the screens' presenter and navigation before the first test, as the application entry
// does at start, so that what the model shows and opens reaches real screens in these programs.
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

namespace {

class ScreensEnvironment : public ::testing::Environment {
public:
    void SetUp() override { AppDelegate::installScreens(); }
};

const ::testing::Environment* const kScreens = ::testing::AddGlobalTestEnvironment(new ScreensEnvironment);

}  // namespace
