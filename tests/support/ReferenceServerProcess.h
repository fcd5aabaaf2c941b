// The reference game server (vp-server) as a child process of the test: on a free loopback port
// over a SQLite file of the test, with the game's keys passed through the environment (flags would
// show them in the process list); it ends with the test process. Its standard error (the start-up
// line, then one JSON line per request, written once the request's storage is done) is read by a
// thread of its own.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

class ReferenceServerProcess {
public:
    struct Options {
        std::string program;
        std::string databasePath;
        std::string appParamsPath;  // "" for the document built into the server
        std::string contentsPath;   // "" serves no content files (designs, campaign pages)
        std::string appliId, accessKey, rankingAccessKey;
    };

    ReferenceServerProcess() = default;
    ReferenceServerProcess(const ReferenceServerProcess&) = delete;
    ReferenceServerProcess& operator=(const ReferenceServerProcess&) = delete;
    ~ReferenceServerProcess() { stop(); }

    // Starts the server and blocks until it listens (or exits). Answers the port, or 0 with the
    // server's output in output(). onLine runs on the reader thread for every later line.
    int start(const Options& options, std::function<void()> onLine) {
        _onLine = std::move(onLine);
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return 0;
        std::vector<std::string> env = {"VP_SERVER_APPLI_ID=" + options.appliId,
                                        "VP_SERVER_ACCESS_KEY=" + options.accessKey,
                                        "VP_SERVER_RANKING_ACCESS_KEY=" + options.rankingAccessKey};
        std::vector<char*> envp;
        for (char** e = environ; *e; ++e) envp.push_back(*e);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = {options.program,
                                         "--port",
                                         "0",
                                         "--database",
                                         "sqlite:" + options.databasePath,
                                         "--threads",
                                         "8",
                                         "--db-pool-size",
                                         "2",
                                         "--request-log",
                                         "on"};
        if (!options.appParamsPath.empty()) {
            args.push_back("--app-params");
            args.push_back(options.appParamsPath);
        }
        if (!options.contentsPath.empty()) {
            args.push_back("--contents");
            args.push_back(options.contentsPath);
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        _pid = fork();
        if (_pid == 0) {
            // Only async-signal-safe calls here. The server ends with the test process, even
            // when a test crashes before its teardown.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);
            dup2(fds[1], STDERR_FILENO);  // dup2 clears close-on-exec on the copy
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(fds[1]);
        if (_pid < 0) {
            _pid = -1;
            close(fds[0]);
            return 0;
        }
        _err = fdopen(fds[0], "r");
        const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
        char line[4096];
        while (std::fgets(line, sizeof line, _err)) {
            const std::string text = line;
            append(text);
            std::smatch match;
            if (std::regex_search(text, match, listening)) {
                _reader = std::thread([this] { drain(); });
                return std::stoi(match[1]);
            }
        }
        return 0;
    }

    // SIGTERM: the server finishes the requests in flight and exits; waits for it.
    void stop() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
        if (_reader.joinable()) _reader.join();
        if (_err) std::fclose(_err);
        _err = nullptr;
    }

    std::string output() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _output;
    }
    // The request lines, one per request the server answered.
    std::vector<std::string> requestLines() {
        std::vector<std::string> lines;
        std::stringstream text(output());
        std::string line;
        while (std::getline(text, line))
            if (line.find("\"path\":") != std::string::npos) lines.push_back(line);
        return lines;
    }
    // Requests answered on path.
    size_t served(const std::string& path) {
        size_t n = 0;
        for (const std::string& line : requestLines()) n += line.find("\"path\":\"" + path + "\"") != std::string::npos;
        return n;
    }

private:
    void drain() {
        char line[4096];
        while (std::fgets(line, sizeof line, _err)) {
            append(line);
            if (_onLine) _onLine();
        }
    }
    void append(const std::string& text) {
        std::lock_guard<std::mutex> lock(_mutex);
        _output += text;
    }

    pid_t _pid = -1;
    FILE* _err = nullptr;
    std::thread _reader;
    std::mutex _mutex;
    std::string _output;
    std::function<void()> _onLine;
};

}  // namespace test_support
