// Fuzz target: a body as the cloud backup's restore document, kept by the takeover and applied to a
// fresh device the way a completed takeover applies it: the store rebuilt from the document's
// backup members, the account and the options restarted, then the server's balance added and the
// rank announced. Whatever the document holds, only keys under a backup prefix reach the store,
// the balance is the server's and never the document's, and the id the backup popup showed for a
// numeric document id is one the id check accepts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FuzzGameWorld.h"

#include "account/BackupRestore.h"
#include "util/StoreKeys.h"

#include <picojson.h>

using fuzz_support::FuzzGameWorld;

namespace {

// What the server answers for the balance during a takeover.
constexpr int64_t kServerCoin = 250000;

bool hasBackupPrefix(const std::string& key) {
    return std::any_of(std::begin(StoreKeys::BACKUP_PREFIXES), std::end(StoreKeys::BACKUP_PREFIXES),
                       [&](const char* prefix) { return key.rfind(prefix, 0) == 0; });
}

bool allDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameWorld& world = FuzzGameWorld::get();
    const std::string body(reinterpret_cast<const char*>(data), size);
    world.freshAccount();
    MyUserDefault* store = MyUserDefault::getInstance();
    const std::vector<std::string> before = store->getKeysWithPrefix("");
    const std::set<std::string> keysBefore(before.begin(), before.end());

    BackupRestore* flow = BackupRestore::getInstance();
    flow->resetState();
    const bool kept = flow->setRestoreDocument(body);
    if (kept != flow->hasRestoreDocument()) __builtin_trap();
    if (!kept) {
        world.finishInput();
        return 0;
    }

    // The id as the document holds it, before the apply consumes the document.
    const picojson::object& document = flow->getRestoreDocument();
    std::string documentId;
    auto id = document.find(StoreKeys::USER_ID);
    if (id != document.end() && id->second.is<std::string>()) documentId = id->second.get<std::string>();

    flow->applyRestoreJson();
    if (flow->hasRestoreDocument()) __builtin_trap();
    // What the takeover does next: the server's balance, then the rank announced.
    GameUser* user = GameUser::getInstance();
    user->addCoin(nullptr, kServerCoin);
    if (user->getCoin() != kServerCoin) __builtin_trap();
    user->updateCoinDisplay();
    user->afterRankUp(user->getRank(), nullptr);

    for (const std::string& key : store->getKeysWithPrefix("")) {
        if (!hasBackupPrefix(key) && keysBefore.count(key) == 0) __builtin_trap();
    }

    // The backup's completion popup groups the id read as a number: a player who types what it
    // showed is let in.
    if (allDigits(documentId) && documentId.size() <= 18) {
        const std::string shown =
            MyHelpers::addNumberComma(MyHelpers::formatString("%lld", std::strtoll(documentId.c_str(), nullptr, 10)));
        if (!BackupRestore::isRestoreIdAccepted(shown, documentId)) __builtin_trap();
        if (!BackupRestore::isRestoreIdAccepted(documentId, documentId)) __builtin_trap();
    }

    world.finishInput();
    return 0;
}
