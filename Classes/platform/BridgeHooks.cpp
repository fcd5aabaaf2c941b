// BridgeHooks: the process's one set of hooks.
#include "platform/BridgeHooks.h"

BridgeHooks& BridgeHooks::get() {
    static BridgeHooks hooks;
    return hooks;
}
