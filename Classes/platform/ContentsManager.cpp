// ContentsManager: design numbers to file names, and what the store and the writable directory say
// is on the device. Links only the engine (the card classes use it); downloads live in
// ContentsDownloads.cpp.
#include "platform/ContentsManager.h"

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "util/StoreKeys.h"

namespace {

const char* const kKinds[] = {"card", "card_back_", "background", "thumbnail"};

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

}  // namespace

const char* const ContentsManager::CARD_KEY = kKinds[0];
const char* const ContentsManager::CARD_BACK_KEY = kKinds[1];
const char* const ContentsManager::BACKGROUND_KEY = kKinds[2];
const char* const ContentsManager::THUMBNAIL_KEY = kKinds[3];

ContentsManager* ContentsManager::getInstance() {
    static ContentsManager* instance = [] {
        auto* manager = new ContentsManager();  // process-wide, never destroyed
        manager->checkFileContents();
        return manager;
    }();
    return instance;
}

std::string ContentsManager::getSpriteFrameName(const std::string& kind, int designNo) const {
    // Design numbers come from the store (a restored backup among them): 64-bit, so the largest
    // int cannot overflow.
    std::string name = kind + std::to_string(static_cast<long long>(designNo) + 1) + ".plist";
    if (designNo < getInternalContentsCount(kind)) return name;
    return files()->getWritablePath() + name;
}

int ContentsManager::getInternalContentsCount(const std::string& kind) const {
    return kind == CARD_KEY || kind == CARD_BACK_KEY ? 3 : 0;
}

bool ContentsManager::isKnownKind(const std::string& kind) {
    for (const char* known : kKinds)
        if (kind == known) return true;
    return false;
}

bool ContentsManager::isSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

ContentsManager::KindRecord* ContentsManager::recordOf(const std::string& kind) {
    if (!isKnownKind(kind)) return nullptr;
    return &_records[kind];
}

const ContentsManager::KindRecord* ContentsManager::recordOf(const std::string& kind) const {
    auto it = _records.find(kind);
    return it == _records.end() ? nullptr : &it->second;
}

const std::vector<int>& ContentsManager::getDownloadedList(const std::string& kind) const {
    static const std::vector<int> none;
    const KindRecord* record = recordOf(kind);
    return record ? record->list : none;
}

namespace {

bool contains(const std::vector<int>& list, int n) {
    for (int value : list)
        if (value == n) return true;
    return false;
}

}  // namespace

bool ContentsManager::isDownloadedCard(int fileNo) const {
    return contains(getDownloadedList(CARD_KEY), fileNo) &&
           files()->isFileExist(getSpriteFrameName(CARD_KEY, fileNo - 1));
}

bool ContentsManager::isDownloadedCardBack(int fileNo) const {
    return contains(getDownloadedList(CARD_BACK_KEY), fileNo) &&
           files()->isFileExist(files()->getWritablePath() + CARD_BACK_KEY + std::to_string(fileNo) + ".png");
}

bool ContentsManager::isDownloadedThumbnail() const {
    return !getDownloadedList(THUMBNAIL_KEY).empty() &&
           files()->isFileExist(files()->getWritablePath() + THUMBNAIL_KEY + ".plist");
}

void ContentsManager::checkFileContents() {
    moveDownloadContents();
    _records.clear();
    // Read through the engine's store directly: this library cannot reach the game's wrapper,
    // and reading sends no backup notice anyway.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const char* kind : kKinds) {
        KindRecord& record = _records[kind];
        const bool needsFile = std::string(kind) != THUMBNAIL_KEY;
        for (int position = 0;; ++position) {
            const int n = store->getIntegerForKey(StoreKeys::DOWNLOADED(kind, position), StoreKeys::DOWNLOADED_DEFAULT);
            if (n < 0) break;
            record.storedCount = position + 1;
            record.stored.insert(n);
            if (needsFile) {
                const std::string file = std::string(kind) == CARD_BACK_KEY
                                             ? files()->getWritablePath() + kind + std::to_string(n) + ".png"
                                             : getSpriteFrameName(kind, n - 1);
                if (!files()->isFileExist(file)) continue;  // vanished: the record stays in the store
            }
            if (!contains(record.list, n)) record.list.push_back(n);
        }
    }
}
