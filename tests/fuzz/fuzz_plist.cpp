// Fuzz target: property-list bytes (atlases, particle files, downloaded sheets) into the reader.
#include <cstddef>
#include <cstdint>

#include "engine/FileUtils.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::ValueMap map =
        engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    // Whatever was read must also be writable back out.
    if (!map.empty()) (void)engine::FileUtils::valueMapToPlistString(map);
    return 0;
}
