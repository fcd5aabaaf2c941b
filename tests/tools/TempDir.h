// TempDir: a fresh directory under the system temp dir, removed with everything in it at scope end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    // Writes `text` to path()/name and answers the full path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string _path;
};

// Runs a program with arguments (no shell); answers its exit status and what it wrote to stderr.
struct ProgramRun {
    int status = -1;
    std::string errors;
};
ProgramRun runProgram(const std::vector<std::string>& argv, const TempDir& scratch);

}  // namespace tools_test
