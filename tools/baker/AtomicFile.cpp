/*
 * Writes a file by filling a `.part` file beside the target and renaming it to the final path once
 * all bytes are written, so a failed write leaves an existing target as it was.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace baker {

bool AtomicFile::write(const std::string& path, const std::string& bytes, std::string& problem) {
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        // Tested after close(), whose flush can still fail. A directory that could not be created
        // also surfaces here.
        if (!out) {
            problem = "cannot write " + temporary;
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "cannot rename " + temporary + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace baker
