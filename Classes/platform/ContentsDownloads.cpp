// ContentsManager's downloads: designs, the thumbnail sheet and single files into the writable
// directory, over the game's HTTP wrapper, each checked as a picture before it counts.
#include "platform/ContentsManager.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "platform/MyOSService.h"
#include "util/MyHelpers.h"
#include "util/MyHttpHelpers.h"
#include "util/MyUserDefault.h"
#include "util/StoreKeys.h"

namespace {

constexpr const char* kLogTag = "contents";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// The size test comes first because the subtraction is unsigned: a text shorter than the tail
// would wrap round to a huge position, and compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Old devices get the pictures made for small screens.
std::string deviceUrl(std::string url) {
    if (!MyOSService::isOldDevice()) return url;
    // Only the first "/large/" is swapped, its 7 characters for "/small/"; an address without that
    // part goes out unchanged.
    const std::string::size_type at = url.find("/large/");
    if (at != std::string::npos) url.replace(at, 7, "/small/");
    return url;
}

}  // namespace

// The changing time keeps a cache from answering with an older copy. The text starts with "?", so
// it can only follow an address that has no query yet.
std::string ContentsManager::cacheBustingQuery() {
    return "?dummy=" + std::to_string(static_cast<long long>(MyHelpers::getCurrentTime()));
}

// Holds for one download only: the next downloadSpriteFrame or downloadFile uses the header up,
// and a second call before that replaces it.
void ContentsManager::setNextAuthorizationBasic(const std::string& user, const std::string& password) {
    _pendingAuthorization = "Authorization: Basic " + MyHelpers::base64Encode(user + ":" + password);
}

std::vector<std::string> ContentsManager::takeHeaders() {
    std::vector<std::string> headers;
    // A moved-from string has no guaranteed content, so the clear below is what makes sure the
    // header is not sent twice.
    if (!_pendingAuthorization.empty()) headers.push_back(std::move(_pendingAuthorization));
    _pendingAuthorization.clear();
    return headers;
}

bool ContentsManager::loadsAsTexture(const std::string& path) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    engine::Texture2D* texture = MyHelpers::addTextureCache(path);
    if (!texture) return false;
    // Only the check needed it; the screens load it again when they show it.
    cache->removeTexture(texture);
    return true;
}

// The list holds what is usable now, while stored and storedCount mirror the store, including
// numbers whose file has vanished. With 4 and 7 stored and the file of 7 gone, the list is {4} and
// storedCount is 2: fetching 7 again only extends the list, while fetching 9 writes position 2.
// Positions must stay without gaps, since checkFileContents stops reading at the first negative
// value.
void ContentsManager::recordDownloaded(const std::string& kind, int fileNo) {
    KindRecord* record = recordOf(kind);
    if (!record) return;
    bool listed = false;
    for (int n : record->list) listed = listed || n == fileNo;
    if (!listed) record->list.push_back(fileNo);
    if (record->stored.count(fileNo)) return;  // its record is still in the store
    MyUserDefault* store = MyUserDefault::getInstance();
    store->setIntegerForKey(StoreKeys::DOWNLOADED(kind, record->storedCount), fileNo);
    ++record->storedCount;
    record->stored.insert(fileNo);
    store->synchronize();
}

void ContentsManager::downloadSpriteFrame(const std::string& kind, int fileNo, const std::string& url,
                                          Callback callback) {
    // Taken before the checks, so that a refused download does not leave its authorization to the
    // next one.
    std::vector<std::string> headers = takeHeaders();
    // A negative number in the store would end the list for checkFileContents and hide the records
    // after it.
    if (!isKnownKind(kind) || fileNo < 0) {
        engine::logTagged(kLogTag, "refused download of unknown design kind \"%s\" %d", kind.c_str(), fileNo);
        if (callback) callback(false);
        return;
    }
    const std::string source = deviceUrl(url);
    const std::string base = files()->getWritablePath() + kind + std::to_string(fileNo);

    // An address ending in ".png" is a single picture; any other is the common stem of a sheet's
    // ".plist" and ".png". Kind "card" with number 5 is saved as card5.png, for a sheet next to
    // card5.plist.
    if (endsWith(source, ".png")) {
        const std::string path = base + ".png";
        // The callback may use this later because the object from getInstance is never destroyed.
        MyHelpers::download(source + cacheBustingQuery(), headers, {}, path,
                            [this, kind, fileNo, path, callback](int, bool saved) {
                                const bool ok = saved && loadsAsTexture(path);
                                if (ok) recordDownloaded(kind, fileNo);
                                if (callback) callback(ok);
                            });
        return;
    }

    // The two requests run one after the other, and the design is recorded only once both files
    // are saved and the picture loads. The headers are captured for the second request, as
    // takeHeaders has already emptied the pending one.
    MyHelpers::download(source + ".plist" + cacheBustingQuery(), headers, {}, base + ".plist",
                        [this, kind, fileNo, source, base, headers, callback](int, bool saved) {
                            if (!saved) {
                                if (callback) callback(false);
                                return;
                            }
                            const std::string picture = base + ".png";
                            MyHelpers::download(source + ".png", headers, {}, picture,
                                                [this, kind, fileNo, picture, callback](int, bool pictureSaved) {
                                                    if (!pictureSaved || !loadsAsTexture(picture)) {
                                                        if (callback) callback(false);
                                                        return;
                                                    }
                                                    finishSheet(kind, fileNo, callback);
                                                });
                        });
}

void ContentsManager::finishSheet(const std::string& kind, int fileNo, const Callback& callback) {
    // The campaign sheet is fetched like the others but never enters the list or the store.
    if (fileNo != CAMPAIGN_FILE_NO) recordDownloaded(kind, fileNo);
    if (kind == THUMBNAIL_KEY) {
        // The screens read the sheet under its fixed name.
        const std::string dir = files()->getWritablePath();
        // Number 3 turns thumbnail3.plist and thumbnail3.png into thumbnail.plist and
        // thumbnail.png. No numbered file remains, which is why checkFileContents does not look
        // for one with this kind.
        const std::string from = dir + THUMBNAIL_KEY + std::to_string(fileNo);
        const std::string to = dir + THUMBNAIL_KEY;
        files()->removeFile(to + ".plist");
        files()->removeFile(to + ".png");
        files()->renameFile(from + ".plist", to + ".plist");
        files()->renameFile(from + ".png", to + ".png");
    }
    if (callback) callback(true);
}

void ContentsManager::downloadFile(const std::string& url, const std::string& localPath, Callback callback) {
    std::vector<std::string> headers = takeHeaders();
    const std::string dir = files()->getWritablePath();
    std::string name = localPath;
    if (engine::FileUtils::isAbsolutePath(localPath)) {
        // An absolute path must begin with the writable directory, which is cut off; any other
        // becomes the empty name that isSafeFileName refuses. A subfolder is refused as well,
        // because the rest then still holds a slash.
        name = localPath.compare(0, dir.size(), dir) == 0 ? localPath.substr(dir.size()) : std::string();
    }
    if (!isSafeFileName(name)) {
        engine::logTagged(kLogTag, "refused download outside the download folder: %s", localPath.c_str());
        if (callback) callback(false);
        return;
    }
    const std::string path = dir + name;
    MyHelpers::download(url + cacheBustingQuery(), headers, {}, path, [path, callback](int, bool saved) {
        const bool picture = endsWith(path, ".png") || endsWith(path, ".jpg");
        // Only names ending in ".png" or ".jpg" are test-loaded; for other files a successful save
        // is enough. Nothing is recorded here, so the caller has to keep track of the file.
        const bool ok = saved && (!picture || loadsAsTexture(path));
        // The wrapper writes whatever came back, an error page or nothing at all; a picture that
        // failed must not be found in its place afterwards.
        if (!ok && picture) files()->removeFile(path);
        if (callback) callback(ok);
    });
}
