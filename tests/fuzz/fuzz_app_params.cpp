// Fuzz target: a body as the app-parameter document, through the account's real request path and
// the loader of every section (with the popups and downloads it starts). The loader must not fail
// on any document, and a roulette section always leaves a prize for every segment of the wheel.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGameWorld.h"

#include "util/Constant.h"

#include "engine/Json.h"

using fuzz_support::FuzzGameWorld;

namespace {
constexpr size_t kRouletteSegments = 11;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameWorld& world = FuzzGameWorld::get();
    const std::string body(reinterpret_cast<const char*>(data), size);
    world.server().clear();
    world.server().answer(Constant::WAPI::WAPI_LOAD_APP_PARAMS, 200, body);
    GameUser* user = world.freshAccount();

    int calls = 0;
    user->loadAppParams([&](bool) { ++calls; });
    // A message popup holds the callback until it is closed: the document's answer is enough.
    world.deliverUntil([&] { return calls > 0 || world.answersRun() > 0; });
    if (calls > 1) __builtin_trap();

    const auto tree = engine::Json::parseUnique(body);
    if (tree && tree->isObject() && tree->get("roulette") && user->getRouletteCoins().size() < kRouletteSegments)
        __builtin_trap();

    world.finishInput();
    return 0;
}
