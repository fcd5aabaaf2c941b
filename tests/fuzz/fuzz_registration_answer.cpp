// Fuzz target: a body as the game server's answer to the player's registration (and to the server
// time request that follows it), through the account's real request path. The registration must
// answer once; it succeeds exactly when an id was kept, and a kept id reads back at the next launch.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGameWorld.h"

#include "util/Constant.h"

using fuzz_support::FuzzGameWorld;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameWorld& world = FuzzGameWorld::get();
    const std::string body(reinterpret_cast<const char*>(data), size);
    world.server().clear();
    world.server().answer(Constant::WAPI::WAPI_REG_USER, 200, body);
    world.server().answer(Constant::WAPI::WAPI_GET_TIME, 200, body);
    GameUser* user = world.freshAccount();

    int calls = 0;
    bool registered = false;
    user->regUser("Fuzz", "JP", [&](bool ok) {
        ++calls;
        registered = ok;
    });
    if (!world.deliverUntil([&] { return calls > 0; }) || calls != 1) __builtin_trap();
    const std::string id = user->getUserId();
    if (registered == id.empty()) __builtin_trap();

    world.finishInput();
    if (registered) {
        GameUser::restart();
        if (GameUser::getInstance()->getUserId() != id) __builtin_trap();
    }
    return 0;
}
