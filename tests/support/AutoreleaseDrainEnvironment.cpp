// Releases what the tests left in the autorelease pool (there is no frame loop to drain it
// in most tests), so leak checks see only real leaks.
#include "engine/Ref.h"

#include <gtest/gtest.h>

namespace {

class AutoreleaseDrainEnvironment : public ::testing::Environment {
public:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

const ::testing::Environment* const kDrain = ::testing::AddGlobalTestEnvironment(new AutoreleaseDrainEnvironment);

}  // namespace
