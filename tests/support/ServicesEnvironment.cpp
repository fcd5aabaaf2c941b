// Connects the layers before the first test as the application entry does at start (the screens'
// presenter and navigation, the store's platform side, the bridge's hooks), so that what the
// model shows and opens reaches real screens in these programs.
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

namespace {

class ServicesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { AppDelegate::installServices(); }
};

const ::testing::Environment* const kScreens = ::testing::AddGlobalTestEnvironment(new ServicesEnvironment);

}  // namespace
