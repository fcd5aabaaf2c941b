// SpriteFrameCache: loads sheets through AtlasReader and keeps their frames by name.
#include "engine/SpriteFrameCache.h"

#include "engine/AtlasReader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cstdio>

namespace engine {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

// Sheets are tracked by resolved path, so different spellings of one file share a key. A name that
// does not resolve is its own key.
std::string SpriteFrameCache::sheetKeyFor(const std::string& plist) const {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

// An explicit textureFile wins. Otherwise the name inside the sheet is used, and if that is empty
// or rejected, the sheet's own path with a .png ending. The sheet is marked as loaded only once
// its texture has loaded, so a failed call can be repeated.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        logTagged("sprite", "missing sprite sheet %s", plist.c_str());
        return false;
    }
    if (_loadedSheets.count(full)) return true;
    const ValueMap dict = files->getValueMapFromFile(full);
    AtlasDescription atlas;
    if (!AtlasReader::read(dict, atlas)) {
        logTagged("sprite", "not a sprite sheet: %s", full.c_str());
        return false;
    }
    std::string textureName = textureFile;
    if (textureName.empty()) {
        textureName = atlas.textureFileName;
        if (!textureName.empty() && !AtlasReader::isSafeRelativeName(textureName)) {
            logTagged("sprite", "sheet %s names an unsafe texture path; using the sheet's own name", full.c_str());
            textureName.clear();
        }
        if (textureName.empty()) {
            // The dot counts as an extension only after the last slash: ui/hero.plist gives
            // ui/hero.png, while art.v2/hero has no extension and gives art.v2/hero.png.
            const size_t dot = full.find_last_of('.');
            const size_t slash = full.find_last_of('/');
            textureName =
                (dot == std::string::npos || (slash != std::string::npos && dot < slash) ? full : full.substr(0, dot)) +
                ".png";
        }
        // The texture lies beside the sheet; fall back to the search paths.
        const std::string beside = files->fullPathFromRelativeFile(textureName, full);
        if (!beside.empty() && files->isFileExist(beside)) textureName = beside;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) {
        logTagged("sprite", "texture %s of sheet %s does not load", textureName.c_str(), full.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dict, texture, full);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) return false;
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(plist);
    if (full.empty()) {
        logTagged("sprite", "missing sprite sheet %s", plist.c_str());
        return false;
    }
    // For a sheet that is already loaded this reports success without looking at the texture
    // passed in; the frames keep the one they have.
    if (_loadedSheets.count(full)) return true;
    return addSpriteFramesWithDictionary(files->getValueMapFromFile(full), texture, full);
}

// Registers the sheet's frames and their aliases under sheetKey. Problems found by the reader and
// frames that do not fit the texture are logged and skipped, but the call still succeeds and the
// sheet counts as loaded. A name that is already present is replaced.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture,
                                                     const std::string& sheetKey) {
    AtlasDescription atlas;
    if (!texture || !AtlasReader::read(dict, atlas)) {
        logTagged("sprite", "not a sprite sheet: %s", sheetKey.c_str());
        return false;
    }
    for (const std::string& problem : atlas.problems)
        logTagged("sprite", "%s: skipped %s", sheetKey.c_str(), problem.c_str());
    const std::string textureName = texture->getCacheKey();
    for (const AtlasFrame& f : atlas.frames) {
        const Rect& r = f.rectInPixels;
        // The rect keeps the upright size of the picture, while a rotated piece lies on its side
        // in the texture. A rotated 30x50 piece therefore covers 50 pixels across and 30 down.
        const float spanX = f.rotated ? r.size.height : r.size.width;
        const float spanY = f.rotated ? r.size.width : r.size.height;
        if (r.origin.x + spanX > texture->getPixelsWide() || r.origin.y + spanY > texture->getPixelsHigh()) {
            logTagged("sprite", "%s: skipped %s: outside its %dx%d texture", sheetKey.c_str(), f.name.c_str(),
                      texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, f.rectInPixels, f.rotated, f.offsetInPixels,
                                                            f.originalSizeInPixels);
        frame->setTextureFilename(textureName);
        addSpriteFrame(frame, f.name);
        // Has to follow addSpriteFrame, which erases the sheet entry of the name.
        _frameSheet[f.name] = sheetKey;
        for (const std::string& alias : f.aliases) {
            // An alias shares the frame object, and the cache holds one more reference to it for
            // that name.
            addSpriteFrame(frame, alias);
            _frameSheet[alias] = sheetKey;
        }
    }
    _loadedSheets.insert(sheetKey);
    return true;
}

// Takes one reference per name. The new frame is retained before the old one is released, so
// adding the same frame again under its name does not destroy it.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
    // A frame added directly belongs to no sheet, so removing the sheet that once supplied this
    // name will leave the new frame in place.
    _frameSheet.erase(name);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedSheets.count(sheetKeyFor(plist)) != 0;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

// A miss is logged, counted and recorded before the handler runs, and a name asked for twice is
// recorded twice. The result is null even if the handler adds the frame; only the next lookup
// finds it. findSpriteFrame does the same search without these effects.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (SpriteFrame* frame = findSpriteFrame(name)) return frame;
    logTagged("sprite", "missing frame %s", name.c_str());
    ++_missingCount;
    _missingNames.push_back(name);
    if (_missingHandler) _missingHandler(name);
    return nullptr;
}

void SpriteFrameCache::resetMissingFrameCount() {
    _missingCount = 0;
    _missingNames.clear();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
    forgetSheetOf(name);
}

// A sheet that lost a frame counts as unloaded, so that adding it again restores the frame.
void SpriteFrameCache::forgetSheetOf(const std::string& frameName) {
    auto sheet = _frameSheet.find(frameName);
    if (sheet == _frameSheet.end()) return;
    // The sheet's other frames stay cached and keep their sheet entries; only the loaded mark
    // goes.
    _loadedSheets.erase(sheet->second);
    _frameSheet.erase(sheet);
}

// Goes by the sheet recorded for each name, not by the sheet's contents. A name that was later
// taken over by another sheet, or replaced through addSpriteFrame, is kept. The file need not
// exist any more if the name given still leads to the same key.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string key = sheetKeyFor(plist);
    for (auto it = _frameSheet.begin(); it != _frameSheet.end();) {
        if (it->second == key) {
            auto frame = _frames.find(it->first);
            if (frame != _frames.end()) {
                frame->second->release();
                _frames.erase(frame);
            }
            it = _frameSheet.erase(it);
        } else {
            ++it;
        }
    }
    _loadedSheets.erase(key);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second->getTexture() == texture) {
            // Done before the erase, because the name is stored in the entry that is about to go.
            forgetSheetOf(it->first);
            it->second->release();
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame held under several names (aliases) counts one reference per name.
    std::map<SpriteFrame*, unsigned> namesPerFrame;
    for (const auto& entry : _frames) ++namesPerFrame[entry.second];
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second->getReferenceCount() == namesPerFrame[it->second]) {
            forgetSheetOf(it->first);
            it->second->release();
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) entry.second->release();
    _frames.clear();
    // Both records are cleared with the frames; a leftover loaded mark would make a later load of
    // that sheet return early without restoring anything.
    _frameSheet.clear();
    _loadedSheets.clear();
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(_frames.size());
    for (const auto& entry : _frames) names.push_back(entry.first);
    return names;
}

// Gives one line per name: the name, its sheet or a dash if it has none, the size in pixels and
// the rotation.
std::vector<std::string> SpriteFrameCache::dump() const {
    std::vector<std::string> lines;
    for (const auto& entry : _frames) {
        auto sheet = _frameSheet.find(entry.first);
        const Rect& r = entry.second->getRectInPixels();
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " %gx%g%s", r.size.width, r.size.height,
                      entry.second->isRotated() ? " rotated" : "");
        lines.push_back(entry.first + " " + (sheet == _frameSheet.end() ? std::string("-") : sheet->second) + buffer);
    }
    return lines;
}

}  // namespace engine
