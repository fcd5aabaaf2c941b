// FileUtils: the engine's file services — search paths and resolution directories for assets,
// the writable directory, whole-file reads and atomic writes, and dictionary files (XML plists).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Bytes read from or written to a file.
using Data = std::vector<unsigned char>;

// Process-wide file service, built on first use. Configure it (search paths, writable path) from
// the frame thread; lookups and file operations may also run on other threads.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Drops the instance (tests); the next getInstance() builds a fresh one.
    static void destroyInstance();

    // --- Resolving asset names ---
    // Directories searched in order. Relative entries are taken relative to the current directory.
    // A trailing "/" is added when missing.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }
    // Subdirectories tried inside every search path, in order ("resources-hd", "resources").
    void setSearchResolutionsOrder(const std::vector<std::string>& order);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return _resolutions; }

    // The full path of an asset: for each search path, each resolution directory then the search
    // path itself; an absolute name passes through unchanged when it exists. Missing -> "".
    // Answers are cached until the search paths or resolution order change.
    std::string fullPathForFilename(const std::string& filename) const;
    // The full path of `filename` taken relative to the directory of the file `relativeTo`.
    std::string fullPathFromRelativeFile(const std::string& filename, const std::string& relativeTo) const;
    void purgeCachedEntries();

    // --- Queries (names are resolved through fullPathForFilename unless absolute) ---
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirPath) const;
    static bool isAbsolutePath(const std::string& path);
    // Size in bytes, -1 when missing.
    long getFileSize(const std::string& filename) const;

    // --- Whole-file reads: "" / empty when the file is missing or unreadable ---
    std::string getStringFromFile(const std::string& filename) const;
    Data getDataFromFile(const std::string& filename) const;

    // --- Writes to full paths. Each write goes to a temporary file beside the target, then is
    // renamed over it, so a reader never sees half a file. Answers false (with a log line) on
    // failure, leaving any old file in place. ---
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const Data& data, const std::string& fullPath) const;
    bool writeDataToFile(const unsigned char* bytes, size_t size, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    // Renames oldName to newName inside dirPath (replacing newName).
    bool renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName) const;
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    // Creates the directory and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& dirPath) const;
    bool removeDirectory(const std::string& dirPath) const;
    // Full paths of the entries of a directory, sorted (directories end with "/"); empty when
    // the directory is missing.
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    // --- The writable directory: always ends with "/". Defaults to $XDG_DATA_HOME/<app> or
    // ~/.local/share/<app> on desktop; tests point it at a temporary directory. ---
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // --- Dictionary files (XML property lists: dict, array, key, string, integer, real, true,
    // false, date as string, data as its base64 text). A missing or malformed file gives an empty
    // container and a log line. ---
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* bytes, size_t size) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    // Writes a plist with a dict (or array) root; false on failure.
    bool writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& array, const std::string& fullPath) const;
    // The plist text for a dict (shared by the writers and tests).
    static std::string valueMapToPlistString(const ValueMap& dict);

private:
    FileUtils();
    std::string resolveInSearchPaths(const std::string& filename) const;

    std::vector<std::string> _searchPaths;
    std::vector<std::string> _resolutions;
    std::string _writablePath;
    mutable std::mutex _cacheMutex;  // the cache may be filled from more than one thread
    mutable std::map<std::string, std::string> _fullPathCache;
};

}  // namespace engine
