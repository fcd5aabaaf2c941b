// Fuzz target: bytes as a plist sprite sheet, through the sheet reader and into the frame cache
// (with a small stand-in texture, so the bounds checks against the texture run too).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/AtlasReader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Texture2D* texture = [] {
        engine::setLogSink([](const std::string&, const std::string&) {});
        auto* t = new engine::Texture2D();
        t->initWithPixels(std::vector<uint8_t>(64 * 32 * 4, 255), 64, 32);
        return t;
    }();
    const engine::ValueMap dict =
        engine::FileUtils::getInstance()->getValueMapFromData(reinterpret_cast<const char*>(data), size);
    engine::AtlasDescription atlas;
    if (engine::AtlasReader::read(dict, atlas)) {
        (void)engine::AtlasReader::isSafeRelativeName(atlas.textureFileName);
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        cache->addSpriteFramesWithDictionary(dict, texture, "fuzz.plist");
        for (const std::string& name : cache->getSpriteFrameNames()) (void)cache->findSpriteFrame(name);
        cache->removeSpriteFrames();
    }
    // The director drains the pool once a frame; here, once an input.
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
