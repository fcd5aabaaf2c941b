// ContentsManager: the card-front, card-back and background designs on the device. The built-in
// designs ship with the app; the others (and the thumbnail sheet that previews them, and the
// campaign pictures) are downloaded into the writable directory, checked as pictures before they
// count, and recorded in the store so the next launch knows them.
//
// File numbers: a card-front or background design d lives in file number d + 1, a downloaded card
// back d in file number d; the thumbnail sheet is file number 0; the campaign design (98) of every
// kind is file number 99, which is saved but never recorded as a design (its own flow tracks it).
//
// Store record: "downloaded.<kind>.<position>" holds the file number at each position, dense from
// 0. A recorded design whose file has vanished is left out of the list but keeps its record, and a
// new download is recorded after the last stored position, so no other design's record is ever
// overwritten.
//
// Split in two: the lookups (ContentsManager.cpp) link only the engine, so the card classes can
// use them; the downloads (ContentsDownloads.cpp) need the game's HTTP wrapper and store.
// Frame thread only; download completions arrive on it.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class ContentsManager {
public:
    // Kinds; each also starts the file names and store keys of its designs.
    static const char* const CARD_KEY;        // "card"
    static const char* const CARD_BACK_KEY;   // "card_back_"
    static const char* const BACKGROUND_KEY;  // "background"
    static const char* const THUMBNAIL_KEY;   // "thumbnail"

    // The file number of every kind's campaign design (design number 98).
    static constexpr int CAMPAIGN_FILE_NO = 99;
    // The thumbnail sheet's file number (its files are renamed to "thumbnail.plist" / ".png").
    static constexpr int THUMBNAIL_FILE_NO = 0;

    using Callback = std::function<void(bool ok)>;

    // Created on first use, with checkFileContents() run.
    static ContentsManager* getInstance();

    // ---- lookups ---------------------------------------------------------------------------
    // Sprite sheet of design `designNo` of `kind`: "<kind><designNo + 1>.plist", under the
    // writable directory unless the design is built in.
    std::string getSpriteFrameName(const std::string& kind, int designNo) const;
    // Built-in designs of a kind: 3 for card fronts and backs, 0 otherwise.
    int getInternalContentsCount(const std::string& kind) const;

    // File number n is a recorded card front whose sheet exists.
    bool isDownloadedCard(int fileNo) const;
    // File number n is a recorded card back whose picture "card_back_<n>.png" exists.
    bool isDownloadedCardBack(int fileNo) const;
    // A thumbnail sheet is recorded and "thumbnail.plist" exists.
    bool isDownloadedThumbnail() const;
    // The file numbers of a kind on the device, in download order (empty for an unknown kind).
    const std::vector<int>& getDownloadedList(const std::string& kind) const;

    // Rebuilds the lists from the store and the writable directory (see the record rule above).
    void checkFileContents();
    // Kept for the platforms that move old downloads into place; nothing to do here.
    void moveDownloadContents() {}

    // One of the four kinds above.
    static bool isKnownKind(const std::string& kind);
    // A plain file name that stays in the folder it is joined to: not empty, not "." or "..",
    // no "/" or "\", no control characters.
    static bool isSafeFileName(const std::string& name);

    // ---- downloads (game library) ----------------------------------------------------------
    // The next download (and only that one) sends "Authorization: Basic <base64 user:password>".
    // The credentials are never logged.
    void setNextAuthorizationBasic(const std::string& user, const std::string& password);
    // Whether a header is waiting for the next download.
    bool hasPendingAuthorization() const { return !_pendingAuthorization.empty(); }

    // Downloads design file `fileNo` of `kind` from url: a single picture when url ends with
    // ".png", otherwise a sprite sheet (url + ".plist", then url + ".png"). On an old device the
    // first "/large/" of url becomes "/small/". The picture must load as a texture. A success is
    // recorded (except file number 99); a thumbnail sheet is renamed to "thumbnail.plist/.png".
    // callback(false) for a failed transfer, a broken picture or an unknown kind; failed files
    // stay on disk but do not count.
    void downloadSpriteFrame(const std::string& kind, int fileNo, const std::string& url, Callback callback);
    // Downloads url unchanged into localPath: a plain file name (joined to the writable
    // directory) or a full path directly inside the writable directory; anything else is
    // refused with callback(false). A ".png" / ".jpg" file must load as a texture or it is
    // deleted and the answer is false.
    void downloadFile(const std::string& url, const std::string& localPath, Callback callback);

    // "?dummy=<now in whole seconds>", appended to the URLs that must not come from a cache.
    static std::string cacheBustingQuery();

    ContentsManager(const ContentsManager&) = delete;
    ContentsManager& operator=(const ContentsManager&) = delete;

private:
    ContentsManager() = default;

    struct KindRecord {
        std::vector<int> list;  // on the device, download order
        std::set<int> stored;   // every number the store records, present or not
        int storedCount = 0;    // the store's first free position
    };
    KindRecord* recordOf(const std::string& kind);
    const KindRecord* recordOf(const std::string& kind) const;

    // Adds n to the kind's list and, when the store does not hold it yet, writes it at the first
    // free position and flushes the store.
    void recordDownloaded(const std::string& kind, int fileNo);
    // The header list of the next request; empties the pending header.
    std::vector<std::string> takeHeaders();
    // The file loads as a texture; the texture is dropped again either way.
    static bool loadsAsTexture(const std::string& path);
    void finishSheet(const std::string& kind, int fileNo, const Callback& callback);

    std::map<std::string, KindRecord> _records;
    std::string _pendingAuthorization;
};
