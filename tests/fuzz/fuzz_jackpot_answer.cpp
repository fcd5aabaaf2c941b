// Fuzz target: a body as the game server's answer to the three jackpot requests — the pot fetch,
// the claim of a royal flush and a deal's contribution — through the account's real request path.
// Every request must answer its callback, and the account must keep what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGameWorld.h"

#include "account/Games.h"
#include "util/Constant.h"
#include "util/StoreKeys.h"

using fuzz_support::FuzzGameWorld;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameWorld& world = FuzzGameWorld::get();
    const std::string body(reinterpret_cast<const char*>(data), size);
    world.server().clear();
    world.server().answer(Constant::WAPI::WAPI_GET_P_JACKPOT, 200, body);
    world.server().answer(Constant::WAPI::WAPI_UPDATE_P_JACKPOT, 200, body);
    // Every deal's whole contribution is uploaded at once.
    GameUser* user =
        world.freshAccount([](MyUserDefault* store) { store->setFloatForKey(StoreKeys::JACKPOT_PERCENTAGE, 100); });
    const int table = Games::JACKS_OR_BETTER;

    int fetched = 0;
    user->getProgressiveJackpot(table, [&](bool ok, int64_t value) {
        ++fetched;
        // What the callback hears is what the account keeps.
        if (ok && value != user->getJackpotItem(table).value) __builtin_trap();
    });
    if (!world.deliverUntil([&] { return fetched > 0; }) || fetched != 1) __builtin_trap();

    int claims = 0;
    user->useProgressiveJackpot(table, [&](bool ok, int64_t won) {
        ++claims;
        if (!ok && won != 0) __builtin_trap();  // a failed claim wins nothing
    });
    if (!world.deliverUntil([&] { return claims > 0; }) || claims != 1) __builtin_trap();

    int contributions = 0;
    user->updateProgressiveJackpot(table, 100000, 1, [&](bool, int) { ++contributions; });
    // Once at once with the known pot, once more with the upload's answer.
    if (!world.deliverUntil([&] { return contributions > 1; }) || contributions != 2) __builtin_trap();
    if (user->getJackpotItem(table).uploading) __builtin_trap();

    world.finishInput();
    return 0;
}
