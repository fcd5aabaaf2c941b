// TextureCache: textures loaded from image files, kept by the file's full path so that every
// sprite of one picture shares one texture. Reached through TextureCache::getInstance().
#pragma once

#include "engine/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file (resolved through FileUtils), decoded on first use. Null and a
    // log line when the file is missing or does not decode (nothing is cached then).
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from an already decoded image under `key`.
    Texture2D* addImage(const Image& image, const std::string& key);
    // The cached texture for a path or key, null when not loaded. Never loads.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that nobody but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return _textures.size(); }
    // "key (WxH) refs=N" lines, for logs.
    std::vector<std::string> getCachedTextureInfo() const;

private:
    TextureCache() = default;
    // Releases what it holds, so that leak checks at exit see only real leaks.
    ~TextureCache() { removeAllTextures(); }
    std::string keyFor(const std::string& path) const;

    std::map<std::string, Texture2D*> _textures;  // each retained once by the cache
};

}  // namespace engine
