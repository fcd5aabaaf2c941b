/*
 * Turns a request path into the bytes and content type of one regular file below a fixed root
 * folder. The constructor resolves the root once; an unusable one leaves root_ empty, and find()
 * then refuses everything. find() checks the path as text first, then its type, then where each
 * step really leads on disk, and opens the file only after all three.
 */
#include "ContentFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "ServerLog.h"

namespace vpserver {
namespace {

// The top folders of the contents folder that are reachable over HTTP.
const char* const kServedFolders[] = {"design", "campaign"};

// Designs and pages are small; anything bigger is not what the folder is for.
constexpr off_t kMaxFileBytes = 32 * 1024 * 1024;

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool isPlainSegment(const std::string& segment) {
    // The ban on a leading dot covers "." and ".." as well as hidden names; the ban on empty
    // segments covers "//" and a trailing slash.
    if (segment.empty() || segment.size() > 128 || segment[0] == '.') return false;
    for (char c : segment) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string realPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    // realpath resolves only what exists, so "" also stands for a missing file or folder.
    if (!::realpath(path.c_str(), resolved)) return "";
    return resolved;
}

}  // namespace

ContentFiles::ContentFiles(const std::string& root) {
    if (root.empty()) return;
    root_ = realPathOf(root);
    struct stat st {};
    if (root_.empty() || ::stat(root_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        ServerLog::write("contents: " + root + " is not a folder; no content files are served");
        root_.clear();
    }
    if (root_ == "/") root_.clear();  // the whole file system is never a contents folder
}

std::string ContentFiles::contentTypeOf(const std::string& name) {
    if (endsWith(name, ".png")) return "image/png";
    if (endsWith(name, ".jpg")) return "image/jpeg";
    if (endsWith(name, ".plist")) return "application/xml";
    if (endsWith(name, ".html")) return "text/html; charset=utf-8";
    if (endsWith(name, ".json")) return "application/json";
    if (endsWith(name, ".css")) return "text/css";
    return "";
}

bool ContentFiles::isServedPath(const std::string& requestPath) {
    if (requestPath.size() < 2 || requestPath[0] != '/') return false;
    std::string::size_type start = 1;
    bool first = true;
    bool servedTop = false;
    while (true) {
        std::string::size_type slash = requestPath.find('/', start);
        std::string segment = requestPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!isPlainSegment(segment)) return false;
        if (first) {
            for (const char* folder : kServedFolders) servedTop = servedTop || segment == folder;
            if (!servedTop) return false;
            first = false;
        }
        if (slash == std::string::npos) break;
        // After a trailing slash start equals the path's size; substr then gives "" and the next
        // round refuses it.
        start = slash + 1;
    }
    // The top folder alone is not enough: "/design" fails here, "/design/a.png" passes.
    return !first && requestPath.find('/', 1) != std::string::npos;
}

std::optional<ContentFiles::File> ContentFiles::find(const std::string& requestPath) const {
    if (root_.empty() || !isServedPath(requestPath)) return std::nullopt;
    const std::string type = contentTypeOf(requestPath);
    if (type.empty()) return std::nullopt;
    // A symbolic link inside the folder may point to another file inside it, never outside: every
    // step of the path must stay inside, so no detour through a linked outside folder either.
    const std::string inside = root_ + "/";
    std::string real;
    // For "/design/large/a.png" the rounds resolve "/design", "/design/large" and then, with at as
    // npos, the whole path; real ends as the file itself.
    for (std::string::size_type at = requestPath.find('/', 1);; at = requestPath.find('/', at + 1)) {
        real = realPathOf(root_ + requestPath.substr(0, at));
        // The slash at the end of inside matters: without it a root of /srv/data would also accept
        // /srv/data2.
        if (real.empty() || real.compare(0, inside.size(), inside) != 0) return std::nullopt;
        if (at == std::string::npos) break;
    }
    // O_NOFOLLOW fails if the last component has become a link since it was resolved, and
    // O_NONBLOCK keeps a FIFO from blocking the open. Type and size are then read from the
    // descriptor, so they describe the file that was opened.
    int fd = ::open(real.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    File file;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxFileBytes;
    if (ok) {
        file.body.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < file.body.size()) {
            ssize_t n = ::read(fd, &file.body[done], file.body.size() - done);
            // Zero means the file ended before the size fstat gave; the file is refused rather
            // than sent short.
            if (n <= 0)
                ok = false;
            else
                done += static_cast<size_t>(n);
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    file.contentType = type;
    return file;
}

}  // namespace vpserver
