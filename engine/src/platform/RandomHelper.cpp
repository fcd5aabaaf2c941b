// RandomHelper: the shared engine, seeded once per run.
#include "engine/RandomHelper.h"

namespace engine {

namespace {
std::mt19937& sharedEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
}  // namespace

std::mt19937& RandomHelper::getEngine() { return sharedEngine(); }

void RandomHelper::seed(uint32_t value) { sharedEngine().seed(value); }

}  // namespace engine
