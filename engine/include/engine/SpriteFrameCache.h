// SpriteFrameCache: every named sprite frame of the loaded sprite sheets. Sheets are Apple-plist
// atlases ("p01_Common.plist") whose texture lies beside them. Reached through getInstance().
#pragma once

#include "engine/Value.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the frames of a sheet (resolved through FileUtils) once; the texture is the metadata's
    // file beside the plist, else the plist's name with ".png". False (with a log line) when the
    // sheet or its texture does not load; a frame name already known is replaced.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with a given texture (file or object) instead of the one the sheet names.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames from an already parsed sheet, under the name `sheetKey`.
    bool addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture, const std::string& sheetKey);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // The frame, or null. A missing name is logged as "missing frame <name>", counted, and
    // handed to the missing-frame handler (tests make it fail loudly).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The frame or null, quietly (for probing).
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops frames that nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();  // everything

    // Called with the name on every missing frame lookup (on the frame thread); empty to reset.
    using MissingFrameHandler = std::function<void(const std::string& name)>;
    void setMissingFrameHandler(MissingFrameHandler handler) { _missingHandler = std::move(handler); }
    int getMissingFrameCount() const { return _missingCount; }
    const std::vector<std::string>& getMissingFrameNames() const { return _missingNames; }
    void resetMissingFrameCount();

    size_t getSpriteFrameCount() const { return _frames.size(); }
    // Every frame name in order, and "name sheet WxH" lines for logs.
    std::vector<std::string> getSpriteFrameNames() const;
    std::vector<std::string> dump() const;

private:
    SpriteFrameCache() = default;
    void forgetSheetOf(const std::string& frameName);
    // Releases what it holds, so that leak checks at exit see only real leaks.
    ~SpriteFrameCache() { removeSpriteFrames(); }
    std::string sheetKeyFor(const std::string& plist) const;

    std::map<std::string, SpriteFrame*> _frames;     // each retained by the cache
    std::map<std::string, std::string> _frameSheet;  // frame name -> sheet key
    std::set<std::string> _loadedSheets;
    MissingFrameHandler _missingHandler;
    int _missingCount = 0;
    std::vector<std::string> _missingNames;
};

}  // namespace engine
