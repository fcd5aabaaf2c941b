// Fuzz target: bytes as a layout document, parsed and built with no owner.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::LayoutLoader loader;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Node* root = loader.readNodeGraphFromString(text, "fuzz.layout");
    // Whatever was built must survive a walk and its release.
    if (root) (void)root->getBoundingBox();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
