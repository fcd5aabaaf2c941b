// ContentsManager: design numbers to file names.
#include "platform/ContentsManager.h"

#include "engine/FileUtils.h"

const char* const ContentsManager::CARD_KEY = "card";
const char* const ContentsManager::CARD_BACK_KEY = "card_back_";
const char* const ContentsManager::BACKGROUND_KEY = "background";
const char* const ContentsManager::THUMBNAIL_KEY = "thumbnail";

ContentsManager* ContentsManager::getInstance() {
    static ContentsManager instance;  // process-wide, never destroyed before exit
    return &instance;
}

std::string ContentsManager::getSpriteFrameName(const std::string& kind, int designNo) const {
    std::string name = kind + std::to_string(designNo + 1) + ".plist";
    if (designNo < getInternalContentsCount(kind)) return name;
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

int ContentsManager::getInternalContentsCount(const std::string& kind) const {
    return kind == CARD_KEY || kind == CARD_BACK_KEY ? 3 : 0;
}
