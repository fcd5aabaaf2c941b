/*
 * Gives tests a scratch directory and runs child programs with their stderr captured in it. A run
 * redirects descriptor 2 into a file there, waits for the child, then reads the file back and
 * deletes it, so the TempDir must outlive the call.
 */
#include "TempDir.h"

#include "AtlasFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

// The renderer tests load fonts in this process; fontconfig's caches live until exit by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace tools_test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vp-tools-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern has to be a writable buffer; on failure
    // _path stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data())) _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    const std::string full = _path + "/" + name;
    std::ofstream(full, std::ios::binary) << text;
    return full;
}

ProgramRun runProgram(const std::vector<std::string>& argv, const TempDir& scratch) {
    ProgramRun run;
    const std::string errorsPath = scratch.path() + "/.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words = argv;
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        // A failed spawn or a child killed by a signal leaves status at its initial -1.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.errors = readBytes(errorsPath);
    std::filesystem::remove(errorsPath);
    return run;
}

}  // namespace tools_test
