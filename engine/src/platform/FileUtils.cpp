// FileUtils: path resolution, whole-file I/O with atomic writes, and the plist reader/writer.
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <tinyxml2.h>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Finds files through ordered search paths and resolution folders, reads and writes them whole,
// and turns plist XML into Value trees and back. Lookups by name go through fullPathForFilename(),
// whose cache of hits is cleared when the search settings change or something is removed or
// renamed. Writes take a full path, skip the search and end in atomicWrite(). Plist reading goes
// from bytes to a document, its root and the recursive parseNode(); writing mirrors it with
// writeNode() and plistText().
const char* kTag = "FileUtils";
FileUtils* sInstance = nullptr;

// Lets callers join folder and name by plain concatenation. An empty path stays empty, because a
// slash would turn it into the filesystem root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A variable that is set but empty is passed over. With only HOME=/home/u the result is
// /home/u/.local/share/videopoker/. The folder is not created here.
std::string defaultWritablePath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = fs::temp_directory_path().string();
    }
    return withTrailingSlash(base) + "videopoker/";
}

// Writes all bytes to a temporary file beside `fullPath`, flushes it to disk and renames it over
// the target, so that the target is either the old or the new content, never a mix.
bool atomicWrite(const unsigned char* bytes, size_t size, const std::string& fullPath) {
    if (fullPath.empty()) {
        logTagged(kTag, "write refused: empty path");
        return false;
    }
    // The temporary file sits in the target's folder because rename() cannot cross filesystems.
    // mkstemp() fills in the X characters in place, so it needs a writable, null-terminated copy.
    std::string tmpl = fullPath + ".tmp-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        logTagged(kTag, "cannot create a temporary file for %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    size_t written = 0;
    // write() may take fewer bytes than offered: if 6 of 10 are taken, the next round offers 4
    // from offset 6. With size 0 the loop is skipped and the target becomes an empty file.
    while (ok && written < size) {
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
        } else {
            written += static_cast<size_t>(n);
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content. close() runs even after a failure, to give the descriptor back.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // mkstemp() gives access to the owner only, so the mode is widened before the file appears
    // under its final name.
    if (ok) ::chmod(name.data(), 0644);
    if (ok && ::rename(name.data(), fullPath.c_str()) != 0) ok = false;
    if (!ok) {
        logTagged(kTag, "write of %s failed: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(name.data());
    }
    return ok;
}

// ---- plist reading ----

Value parseNode(const tinyxml2::XMLElement* element);

// Pairs a key with the element right after it. For key a, key b, integer 1, the first key is
// skipped and only b = 1 is stored. A repeated key keeps its last value, and a key at the very end
// is dropped.
ValueMap parseDict(const tinyxml2::XMLElement* dict) {
    ValueMap out;
    for (const tinyxml2::XMLElement* child = dict->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) continue;  // values without a key are skipped
        const char* keyText = child->GetText();
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (!valueElement) break;
        if (std::strcmp(valueElement->Name(), "key") == 0) continue;  // a key without a value
        out[keyText ? keyText : ""] = parseNode(valueElement);
        // Steps over the value just read; the loop's own step then reaches the next key.
        child = valueElement;
    }
    return out;
}

ValueVector parseArray(const tinyxml2::XMLElement* array) {
    ValueVector out;
    for (const tinyxml2::XMLElement* child = array->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // An element of unknown type still adds an empty Value, so positions match the XML.
        out.push_back(parseNode(child));
    }
    return out;
}

// The element's name chooses the Value type. Numbers without usable text become 0, and an unknown
// name gives an empty Value.
Value parseNode(const tinyxml2::XMLElement* element) {
    const char* name = element->Name();
    const char* text = element->GetText();
    std::string value = text ? text : "";
    if (std::strcmp(name, "dict") == 0) return Value(parseDict(element));
    if (std::strcmp(name, "array") == 0) return Value(parseArray(element));
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) return Value(std::move(value));
    if (std::strcmp(name, "integer") == 0) {
        // strtoll() sets errno only on failure, so it is cleared first. A number beyond 64 bits is
        // kept approximately as a double: 9223372036854775808 becomes about 9.22e18.
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(value.c_str(), &end, 10);
        if (errno == ERANGE) return Value(std::strtod(value.c_str(), nullptr));
        return Value(static_cast<int64_t>(v));
    }
    if (std::strcmp(name, "real") == 0) return Value(std::strtod(value.c_str(), nullptr));
    if (std::strcmp(name, "true") == 0) return Value(true);
    if (std::strcmp(name, "false") == 0) return Value(false);
    if (std::strcmp(name, "data") == 0) {
        // Kept as its base64 text without the line breaks.
        std::string compact;
        for (char c : value) {
            if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
        }
        return Value(std::move(compact));
    }
    return Value();
}

// Root element of the plist (the first element inside <plist>, or the document's first element).
const tinyxml2::XMLElement* plistRoot(const tinyxml2::XMLDocument& doc) {
    const tinyxml2::XMLElement* root = doc.RootElement();
    // Gives null for an empty plist element, so callers check before using it. The element belongs
    // to the document, which must outlive it.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    return root;
}

bool parseDocument(tinyxml2::XMLDocument& doc, const char* bytes, size_t size, const std::string& what) {
    if (!bytes || size == 0) {
        logTagged(kTag, "plist %s is empty or missing", what.c_str());
        return false;
    }
    if (doc.Parse(bytes, size) != tinyxml2::XML_SUCCESS) {
        logTagged(kTag, "plist %s is malformed: %s", what.c_str(), doc.ErrorStr());
        return false;
    }
    return true;
}

// Missing, malformed or wrongly rooted input gives an empty map, which only the log tells apart
// from an empty dict. The result holds its own copies of the text, so the document may go.
ValueMap mapFromBytes(const char* bytes, size_t size, const std::string& what) {
    tinyxml2::XMLDocument doc;
    if (!parseDocument(doc, bytes, size, what)) return ValueMap();
    const tinyxml2::XMLElement* root = plistRoot(doc);
    if (!root || std::strcmp(root->Name(), "dict") != 0) {
        logTagged(kTag, "plist %s has no dict at its root", what.c_str());
        return ValueMap();
    }
    return parseDict(root);
}

ValueVector vectorFromBytes(const char* bytes, size_t size, const std::string& what) {
    tinyxml2::XMLDocument doc;
    if (!parseDocument(doc, bytes, size, what)) return ValueVector();
    const tinyxml2::XMLElement* root = plistRoot(doc);
    if (!root || std::strcmp(root->Name(), "array") != 0) {
        logTagged(kTag, "plist %s has no array at its root", what.c_str());
        return ValueVector();
    }
    return parseArray(root);
}

// ---- plist writing ----

void writeNode(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const Value& value);

// Leaving out an empty value together with its key keeps keys and values in pairs, as parseDict()
// expects them.
void writeDict(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const ValueMap& dict) {
    tinyxml2::XMLElement* element = parent->InsertNewChildElement("dict");
    for (const auto& entry : dict) {
        if (entry.second.isNull()) continue;  // nothing to write for an empty value
        element->InsertNewChildElement("key")->SetText(entry.first.c_str());
        writeNode(doc, element, entry.second);
    }
}

void writeNode(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::NONE: break;
        case Value::Type::INTEGER: parent->InsertNewChildElement("integer")->SetText(value.asInt()); break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: parent->InsertNewChildElement("real")->SetText(value.asString().c_str()); break;
        case Value::Type::BOOLEAN: parent->InsertNewChildElement(value.asBool() ? "true" : "false"); break;
        case Value::Type::STRING: {
            tinyxml2::XMLElement* s = parent->InsertNewChildElement("string");
            s->SetText(value.asString().c_str());
            break;
        }
        case Value::Type::VECTOR: {
            tinyxml2::XMLElement* array = parent->InsertNewChildElement("array");
            for (const auto& e : value.asValueVector()) writeNode(doc, array, e);
            break;
        }
        case Value::Type::MAP: writeDict(doc, parent, value.asValueMap()); break;
        case Value::Type::INT_KEY_MAP: {
            ValueMap asText;
            // Plist keys are text, so the integer key 7 is written as "7" and comes back as a
            // string key.
            for (const auto& e : value.asIntKeyMap()) asText[std::to_string(e.first)] = e.second;
            writeDict(doc, parent, asText);
            break;
        }
    }
}

std::string plistText(const Value& root) {
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
    doc.InsertEndChild(doc.NewUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
    tinyxml2::XMLElement* plist = doc.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    doc.InsertEndChild(plist);
    writeNode(doc, plist, root);
    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    // CStrSize() counts the terminating null, so a size of 120 gives 119 characters.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}

}  // namespace

// Created on first use and owned here. After destroyInstance() earlier pointers are dead, and the
// next call builds a new object without the old settings.
FileUtils* FileUtils::getInstance() {
    if (!sInstance) sInstance = new FileUtils();
    return sInstance;
}

void FileUtils::destroyInstance() {
    delete sInstance;
    sInstance = nullptr;
}

FileUtils::FileUtils() = default;

// The order given is the search priority. The cache is cleared because a remembered hit may come
// from a path no longer listed.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths) _searchPaths.push_back(withTrailingSlash(p));
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withTrailingSlash(path);
    for (const auto& existing : _searchPaths) {
        // A listed path keeps its place even when `front` is set. Slashes are added before
        // comparing, so "res" and "res/" are the same path.
        if (existing == p) return;
    }
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), p);
    } else {
        _searchPaths.push_back(p);
    }
    purgeCachedEntries();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
    _resolutions.clear();
    for (const auto& r : order) {
        if (!r.empty()) _resolutions.push_back(withTrailingSlash(r));
    }
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_cacheMutex);
    _fullPathCache.clear();
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::resolveInSearchPaths(const std::string& filename) const {
    for (const auto& searchPath : _searchPaths) {
        for (const auto& resolution : _resolutions) {
            std::string candidate = searchPath + resolution + filename;
            if (isRegularFile(candidate)) return candidate;
        }
        std::string candidate = searchPath + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    for (const auto& resolution : _resolutions) {
        if (isRegularFile(resolution + filename)) return resolution + filename;
    }
    return isRegularFile(filename) ? filename : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
    {
        std::lock_guard<std::mutex> lock(_cacheMutex);
        auto it = _fullPathCache.find(filename);
        if (it != _fullPathCache.end()) return it->second;
    }
    // The search runs without the lock, so disk access does not hold up other lookups. Two threads
    // may search for the same name; the later store replaces the earlier one.
    std::string found = resolveInSearchPaths(filename);
    if (!found.empty()) {
        // Only hits are cached, so that a file that appears later is still found.
        std::lock_guard<std::mutex> lock(_cacheMutex);
        _fullPathCache[filename] = found;
    }
    return found;
}

// Keeps the folder part of `relativeTo`: ui/menu.plist with a.png gives ui/a.png. Nothing is
// checked on disk.
std::string FileUtils::fullPathFromRelativeFile(const std::string& filename, const std::string& relativeTo) const {
    size_t slash = relativeTo.rfind('/');
    return (slash == std::string::npos ? std::string() : relativeTo.substr(0, slash + 1)) + filename;
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

// Nothing is cached here. The error_code overloads turn failures such as denied access into false
// instead of an exception.
bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    if (dirPath.empty()) return false;
    std::error_code ec;
    if (isAbsolutePath(dirPath)) return fs::is_directory(dirPath, ec);
    for (const auto& searchPath : _searchPaths) {
        for (const auto& resolution : _resolutions) {
            if (fs::is_directory(searchPath + resolution + dirPath, ec)) return true;
        }
        if (fs::is_directory(searchPath + dirPath, ec)) return true;
    }
    return fs::is_directory(dirPath, ec);
}

long FileUtils::getFileSize(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

// A missing file, one that cannot be opened and one without content all give empty data; only the
// failed open is logged.
Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return Data();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logTagged(kTag, "cannot open %s", path.c_str());
        return Data();
    }
    return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    Data data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return atomicWrite(reinterpret_cast<const unsigned char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) const {
    return atomicWrite(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const unsigned char* bytes, size_t size, const std::string& fullPath) const {
    // Null is accepted only with size 0, which writes an empty file.
    if (!bytes && size > 0) return false;
    return atomicWrite(bytes, size, fullPath);
}

// Cached paths are dropped so that later lookups do not return the removed file. If there was no
// such file, the result is false without a log line.
bool FileUtils::removeFile(const std::string& fullPath) const {
    const_cast<FileUtils*>(this)->purgeCachedEntries();
    if (::unlink(fullPath.c_str()) != 0) {
        if (errno != ENOENT) logTagged(kTag, "cannot remove %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
    const_cast<FileUtils*>(this)->purgeCachedEntries();
    if (::rename(oldFullPath.c_str(), newFullPath.c_str()) != 0) {
        logTagged(kTag, "cannot rename %s to %s: %s", oldFullPath.c_str(), newFullPath.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName) const {
    std::string dir = withTrailingSlash(dirPath);
    return renameFile(dir + oldName, dir + newName);
}

bool FileUtils::createDirectory(const std::string& dirPath) const {
    std::error_code ec;
    // This call's error is not used; the check below decides. A folder that already existed is a
    // success, a plain file at that path is not.
    fs::create_directories(dirPath, ec);
    if (fs::is_directory(dirPath, ec)) return true;
    logTagged(kTag, "cannot create directory %s", dirPath.c_str());
    return false;
}

// Deletes the whole tree. A folder that does not exist counts as success, since remove_all()
// reports no error for it.
bool FileUtils::removeDirectory(const std::string& dirPath) const {
    const_cast<FileUtils*>(this)->purgeCachedEntries();
    std::error_code ec;
    fs::remove_all(dirPath, ec);
    return !ec && !fs::exists(dirPath, ec);
}

// Lists one level only, with a slash after folder names. The result is sorted because directory
// iteration has no defined order; a missing folder gives an empty list.
std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dirPath, ec), end; !ec && it != end; it.increment(ec)) {
        std::string path = it->path().string();
        if (it->is_directory(ec)) path += '/';
        out.push_back(std::move(path));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The first call without a path set picks and creates the default. If creating it fails, that is
// logged and the path is still returned.
std::string FileUtils::getWritablePath() const {
    if (_writablePath.empty()) {
        auto* self = const_cast<FileUtils*>(this);
        self->_writablePath = defaultWritablePath();
        createDirectory(_writablePath);
    }
    return _writablePath;
}

// An empty path clears the setting, so the next getWritablePath() goes back to the default.
void FileUtils::setWritablePath(const std::string& path) {
    _writablePath = withTrailingSlash(path);
    if (!_writablePath.empty()) createDirectory(_writablePath);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logTagged(kTag, "plist %s not found", filename.c_str());
        return ValueMap();
    }
    std::string text = getStringFromFile(path);
    return mapFromBytes(text.data(), text.size(), path);
}

// The bytes have no file name, so log messages call them "(data)".
ValueMap FileUtils::getValueMapFromData(const char* bytes, size_t size) const {
    return mapFromBytes(bytes, size, "(data)");
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logTagged(kTag, "plist %s not found", filename.c_str());
        return ValueVector();
    }
    std::string text = getStringFromFile(path);
    return vectorFromBytes(text.data(), text.size(), path);
}

std::string FileUtils::valueMapToPlistString(const ValueMap& dict) { return plistText(Value(dict)); }

// The complete text is built before the disk is touched. The parent folder must already exist,
// since nothing here creates it.
bool FileUtils::writeValueMapToFile(const ValueMap& dict, const std::string& fullPath) const {
    return writeStringToFile(valueMapToPlistString(dict), fullPath);
}

// Writes an array at the root, the form getValueVectorFromFile() requires; getValueMapFromFile()
// would answer it with an empty map.
bool FileUtils::writeValueVectorToFile(const ValueVector& array, const std::string& fullPath) const {
    return writeStringToFile(plistText(Value(array)), fullPath);
}

}  // namespace engine
