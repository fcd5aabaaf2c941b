// MyHelpers: files in the writable directory and gzip decompression.
#include "util/MyHelpers.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <zlib.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace MyHelpers {

namespace {

// Unpacks gzip files and deletes or deliberately damages files, with relative names resolved
// against the writable directory. ungzipFile opens both ends and owns the cleanup, while
// inflateStream moves the data through two buffers of this size, so memory use does not grow with
// the file. Success is decided in steps: the stream must end properly, both files must close
// without error, and only then does the temporary file take the destination's name.
constexpr size_t kGzipBlock = 256 * 1024;

// The two parts are joined as they are, with no separator added, so the writable path has to bring
// its own trailing slash.
std::string fullPathOf(const std::string& name) {
    if (engine::FileUtils::isAbsolutePath(name)) return name;
    return getWritablePath() + name;
}

// Closes the input on early returns. It drops the result of fclose, which is why ungzipFile
// releases the pointer and closes by hand where that result counts.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Inflates all of `in` (one or more gzip members) into `out`. False on damaged or cut input
// and on any read or write error.
bool inflateStream(std::FILE* in, std::FILE* out, const std::string& source) {
    // Zeroed fields give zlib its default allocator and an empty input, both of which inflateInit2
    // reads.
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK) return false;  // 15 + 16: gzip wrapper only
    std::vector<unsigned char> input(kGzipBlock), output(kGzipBlock);
    bool ok = true, ended = false, sawInput = false;
    while (ok) {
        size_t got = std::fread(input.data(), 1, input.size(), in);
        // Checked before the byte count, because a failed read can also return 0 and would
        // otherwise pass for the end of the file.
        if (std::ferror(in)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        sawInput = true;
        zs.next_in = input.data();
        zs.avail_in = static_cast<uInt>(got);
        // One block may need several rounds: the output buffer can fill up first, or a member can
        // end in mid-block with the next one behind it.
        while (ok && zs.avail_in > 0) {
            if (ended) {  // another member follows the one that ended
                // The reset keeps next_in and avail_in, so decoding goes on at the byte after the
                // finished member. Trailing bytes that are no gzip header therefore fail as
                // damaged data.
                inflateReset(&zs);
                ended = false;
            }
            zs.next_out = output.data();
            zs.avail_out = static_cast<uInt>(output.size());
            int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) {
                engine::logTagged("helpers", "ungzipFile: damaged data in %s (%s)", source.c_str(),
                                  zs.msg != nullptr ? zs.msg : "zlib error");
                ok = false;
                break;
            }
            size_t produced = output.size() - zs.avail_out;
            if (produced > 0 && std::fwrite(output.data(), 1, produced, out) != produced) {
                engine::logTagged("helpers", "ungzipFile: write failed");
                ok = false;
            }
            if (rc == Z_STREAM_END) ended = true;
        }
        if (std::feof(in)) break;
    }
    // Drain what inflate still holds once the input is exhausted.
    while (ok && sawInput && !ended) {
        zs.next_out = output.data();
        zs.avail_out = static_cast<uInt>(output.size());
        // No input is left here, so Z_BUF_ERROR just means nothing more can be produced; in the
        // loop above it counts as damage.
        int rc = inflate(&zs, Z_NO_FLUSH);
        size_t produced = output.size() - zs.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            engine::logTagged("helpers", "ungzipFile: damaged data in %s", source.c_str());
            ok = false;
        }
        if (produced > 0 && std::fwrite(output.data(), 1, produced, out) != produced) ok = false;
        if (rc == Z_STREAM_END)
            ended = true;
        else if (produced == 0)
            break;  // no progress: the stream is cut short
    }
    inflateEnd(&zs);
    if (ok && !ended) engine::logTagged("helpers", "ungzipFile: %s is cut short or empty", source.c_str());
    // An empty file never sets ended, so it fails too.
    return ok && ended;
}

}  // namespace

std::string getWritablePath() { return engine::FileUtils::getInstance()->getWritablePath(); }

// The destination keeps its old content until the rename; false means that some step failed.
bool ungzipFile(const std::string& source, const std::string& destination) {
    const std::string from = fullPathOf(source), to = fullPathOf(destination);
    FilePtr in(std::fopen(from.c_str(), "rb"));
    if (!in) {
        engine::logTagged("helpers", "ungzipFile: cannot open %s", from.c_str());
        return false;
    }
    // Written beside the destination and renamed at the end, so a failure leaves no half file.
    const std::string partial = to + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) {
        engine::logTagged("helpers", "ungzipFile: cannot create %s", partial.c_str());
        return false;
    }
    bool ok = inflateStream(in.get(), out, from);
    // fclose flushes buffered output, so a full disk may show up only here. It stands left of &&
    // so that the file is closed even after a failure.
    ok = (std::fclose(out) == 0) && ok;
    ok = (std::fclose(in.release()) == 0) && ok;
    auto* files = engine::FileUtils::getInstance();
    if (ok) ok = files->renameFile(partial, to);
    // Also covers a failed rename, which would leave the finished .part file behind.
    if (!ok) files->removeFile(partial);
    return ok;
}

void debugDestroyFile(const std::string& name) {
    const std::string path = fullPathOf(name);
    auto* files = engine::FileUtils::getInstance();
    engine::Data data = files->getDataFromFile(path);
    if (data.empty()) {
        engine::logTagged("helpers", "debugDestroyFile: nothing to damage at %s", path.c_str());
        return;
    }
    // Cuts the file to about half, 100 bytes to 51, but never to zero, so data[0] below exists.
    // Flipping that byte also spoils a gzip header.
    data.resize(data.size() / 2 + 1);
    data[0] ^= 0xff;
    files->writeDataToFile(data, path);
}

// Returns how many files were really deleted; missing ones are skipped and not counted.
int removeFiles(const std::vector<std::string>& names) {
    auto* files = engine::FileUtils::getInstance();
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = fullPathOf(name);
        if (files->isFileExist(path) && files->removeFile(path)) ++removed;
    }
    return removed;
}

}  // namespace MyHelpers
