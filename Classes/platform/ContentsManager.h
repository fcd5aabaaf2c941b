// ContentsManager: which file holds a card, card-back or background design. The built-in
// designs ship with the app; the others are downloaded into the writable directory.
#pragma once

#include <string>

class ContentsManager {
public:
    // Kinds; each also starts the file names and store keys of its designs.
    static const char* const CARD_KEY;         // "card"
    static const char* const CARD_BACK_KEY;    // "card_back_"
    static const char* const BACKGROUND_KEY;   // "background"
    static const char* const THUMBNAIL_KEY;    // "thumbnail"

    static ContentsManager* getInstance();

    // Sprite sheet of design `designNo` of `kind`: "<kind><designNo + 1>.plist", under the
    // writable directory unless the design is built in.
    std::string getSpriteFrameName(const std::string& kind, int designNo) const;
    // Built-in designs of a kind: 3 for card fronts and backs, 0 otherwise.
    int getInternalContentsCount(const std::string& kind) const;

private:
    ContentsManager() = default;
};
