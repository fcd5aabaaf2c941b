// Helpers shared by the platform-service tests: a scratch directory and a log capture.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace platform_test {

// A fresh directory under the system temp dir, removed with everything in it at scope end.
class ScratchDir {
public:
    ScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vp-platform-XXXXXX").string();
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (::mkdtemp(name.data())) _path = name.data();
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    // With a trailing "/".
    std::string path() const { return _path + "/"; }

private:
    std::string _path;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink(
            [this](const std::string& tag, const std::string& line) { lines.push_back(tag + ": " + line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace platform_test
