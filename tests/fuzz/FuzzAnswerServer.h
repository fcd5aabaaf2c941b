// FuzzAnswerServer: the one HTTP server a fuzz target's account talks to. It listens on 127.0.0.1
// and is also the process's HTTP proxy, so that every URL the game builds — the game server's and
// any address an answer names — ends here and nothing leaves the machine. Connections are served
// one at a time on a single thread; each answer closes its connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace fuzz_support {

class FuzzAnswerServer {
public:
    struct Answer {
        int status = 404;
        std::string body = "no answer";
    };

    FuzzAnswerServer() = default;
    ~FuzzAnswerServer() { stop(); }
    FuzzAnswerServer(const FuzzAnswerServer&) = delete;
    FuzzAnswerServer& operator=(const FuzzAnswerServer&) = delete;

    // Listens on an ephemeral port (returned; 0 on failure).
    int start() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_fd < 0) return 0;
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_fd, 64) != 0) return 0;
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _thread = std::thread([this] { serveLoop(); });
        return ntohs(addr.sin_port);
    }

    void stop() {
        if (_fd >= 0) ::shutdown(_fd, SHUT_RDWR);
        if (_thread.joinable()) _thread.join();
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }

    // What a path (without query) is answered with from now on; unset paths get 404.
    void answer(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(_mutex);
        _answers[path] = Answer{status, body};
    }
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _answers.clear();
    }

private:
    void serveLoop() {
        for (;;) {
            const int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) return;
            // A client that stops talking cannot hold the server.
            timeval timeout{2, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            serve(client);
            ::close(client);
        }
    }

    // The request line's path: an absolute target (a proxied request) loses its scheme and host,
    // any target its query.
    static std::string pathOf(std::string target) {
        const std::string::size_type scheme = target.find("://");
        if (scheme != std::string::npos && scheme < target.find('/')) {
            const std::string::size_type slash = target.find('/', scheme + 3);
            target = slash == std::string::npos ? "/" : target.substr(slash);
        }
        return target.substr(0, target.find('?'));
    }

    void serve(int fd) {
        std::string data;
        char buffer[4096];
        std::string::size_type headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0 || data.size() > (1u << 20)) return;
            data.append(buffer, size_t(n));
        }
        const std::string line = data.substr(0, data.find("\r\n"));
        const std::string::size_type sp1 = line.find(' '), sp2 = line.rfind(' ');
        if (sp1 == std::string::npos || sp2 <= sp1) return;
        const std::string method = line.substr(0, sp1);
        // The body is read whole before answering, so the client never sees a reset.
        size_t length = 0;
        std::string headers = data.substr(0, headerEnd);
        for (char& c : headers) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::string::size_type at = headers.find("\r\ncontent-length:");
        if (at != std::string::npos) length = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
        size_t have = data.size() - (headerEnd + 4);
        while (have < length && length < (1u << 20)) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            have += size_t(n);
        }
        Answer reply;
        if (method == "CONNECT") {
            reply = Answer{405, "no tunnels"};
        } else {
            std::lock_guard<std::mutex> lock(_mutex);
            const auto it = _answers.find(pathOf(line.substr(sp1 + 1, sp2 - sp1 - 1)));
            if (it != _answers.end()) reply = it->second;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                          " Status\r\nContent-Length: " + std::to_string(reply.body.size()) +
                          "\r\nConnection: close\r\n\r\n" + reply.body;
        size_t sent = 0;
        while (sent < out.size()) {
            const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
    }

    int _fd = -1;
    std::thread _thread;
    std::mutex _mutex;
    std::map<std::string, Answer> _answers;
};

}  // namespace fuzz_support
