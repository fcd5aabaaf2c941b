// TextureCache: one texture per image file, released when unused.
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <cstdio>

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// Different spellings of one file resolve to one key. A path that does not resolve is used as it
// stands.
std::string TextureCache::keyFor(const std::string& path) const {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

// The file is read only on a cache miss. The returned texture belongs to the cache, so a caller
// that keeps it must retain it.
Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        logTagged("texture", "empty image name");
        return nullptr;
    }
    const std::string key = keyFor(path);
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Image image;
    if (!image.initWithImageFile(key)) return nullptr;
    return addImage(image, key);
}

// If the key is already taken, the image is ignored and the cached texture returned. A failed init
// stores nothing, so the key stays free for another attempt.
Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->setCacheKey(key);
    _textures[key] = texture;  // the cache keeps the creation reference
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    // The literal key is tried first, which finds images stored under made-up names and avoids
    // resolving a path on a direct hit.
    if (it == _textures.end()) it = _textures.find(keyFor(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            // Other holders may keep the texture alive, so it must not go on carrying the key of
            // an entry that no longer exists.
            texture->setCacheKey("");
            texture->release();
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) it = _textures.find(keyFor(key));
    if (it == _textures.end()) return;
    it->second->setCacheKey("");
    it->second->release();
    _textures.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means that only the cache's own reference is left, so this release destroys
        // the texture. Sprites and frames hold references and keep theirs cached.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) {
        entry.second->setCacheKey("");
        entry.second->release();
    }
    _textures.clear();
}

std::vector<std::string> TextureCache::getCachedTextureInfo() const {
    std::vector<std::string> lines;
    for (const auto& entry : _textures) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, " (%dx%d) refs=%u", entry.second->getPixelsWide(),
                      entry.second->getPixelsHigh(), entry.second->getReferenceCount());
        lines.push_back(entry.first + buffer);
    }
    return lines;
}

}  // namespace engine
