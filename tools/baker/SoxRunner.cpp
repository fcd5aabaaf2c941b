/*
 * Runs sox as a child process, waits for it and publishes the result under its final name. Sox
 * writes to a ".part" file beside the target, which is renamed only after a zero exit status.
 * Failures are described in `problem`, and the ".part" file is removed when sox fails or the
 * rename does.
 */
#include "SoxRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace baker {

bool SoxRunner::synthesize(const std::string& soxPath, const std::string& outputPath,
                           const std::vector<std::string>& args, std::string& problem) {
    std::error_code ec;
    std::filesystem::path target(outputPath);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = outputPath + ".part";

    // "-t ogg" states the format because the ".part" suffix does not tell sox. The effect
    // arguments must come after the output file.
    std::vector<std::string> words = {soxPath, "-R", "-V1", "-n", "-t", "ogg", temporary};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // `argv` points into the strings of `words`, so `words` must not change until the spawn is
    // done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, and it does not search PATH
    // for `soxPath`.
    int spawned = posix_spawn(&pid, soxPath.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        problem = "cannot run " + soxPath + ": " + std::strerror(spawned);
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while sox is still running, so EINTR just waits again.
        if (errno != EINTR) {
            problem = "lost the sox process: " + std::string(std::strerror(errno));
            return false;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // A child ended by a signal has no exit status and is reported as -1.
        problem = "sox failed (status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    // Both names share a directory, so the rename swaps in the finished file and replaces an older
    // one.
    if (std::rename(temporary.c_str(), outputPath.c_str()) != 0) {
        problem = "cannot rename " + temporary + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace baker
