// A small HTTP/1.1 server on 127.0.0.1 for tests: handlers by method and path, one thread per
// connection, every answer sent with Content-Length and "Connection: close".
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform_test {

// Lets a test answer real HTTP requests with callbacks in its own process. start() opens the
// socket and launches an acceptor thread, which gives each accepted connection a worker running
// serve(): it parses one request, finds the handler under the key "METHOD path", sends the answer
// and closes. Workers read the handler table without a lock, so it must be complete before
// start(). Handlers run on those worker threads, possibly several at once, so state they share
// with the test needs its own guard.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;
        std::string header(const std::string& lowerName) const {
            auto it = headers.find(lowerName);
            return it == headers.end() ? std::string() : it->second;
        }
    };
    struct Response {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra complete header lines
    };
    using Handler = std::function<void(const Request&, Response&)>;

    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Register before start().
    void on(const std::string& method, const std::string& path, Handler handler) {
        _handlers[method + " " + path] = std::move(handler);
    }

    // Listens on an ephemeral port (returned; 0 on failure). Connections made after this call
    // wait in the listen queue until accepted, so the server is ready as soon as it returns.
    int start() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_fd < 0) return 0;
        int one = 1;
        ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // The zeroed address leaves the port at 0, which asks the kernel for a free one;
        // getsockname() below writes the chosen port back into addr.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // On failure the descriptor stays in _fd for stop() to close, and no acceptor thread is
        // started.
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_fd, 16) != 0) return 0;
        socklen_t len = sizeof addr;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        _acceptor = std::thread([this, fd = _fd] { acceptLoop(fd); });
        return ntohs(addr.sin_port);
    }

    // Stops accepting and waits for the connections being served (their handlers must return).
    void stop() {
        if (_fd >= 0) ::shutdown(_fd, SHUT_RDWR);  // wakes the acceptor
        if (_acceptor.joinable()) _acceptor.join();
        // Closed only after the join: the acceptor uses this descriptor number until it returns,
        // and an earlier close would let the system give the number to another socket.
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Leaves _workers empty, so a second call, such as the destructor's after an explicit
            // stop(), has nothing to join.
            workers.swap(_workers);
        }
        for (auto& w : workers) w.join();
    }

private:
    void acceptLoop(int listenFd) {
        for (;;) {
            int client = ::accept(listenFd, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard<std::mutex> lock(_mutex);
            _workers.emplace_back([this, client] { serve(client); });
        }
    }

    static bool readRequest(int fd, Request& request) {
        std::string data;
        char buffer[4096];
        size_t headerEnd;
        // TCP may deliver the headers in pieces. Searching all the text again after each read also
        // finds a blank line split across two reads.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<size_t>(n));
        }
        size_t lineEnd = data.find("\r\n");
        std::string requestLine = data.substr(0, lineEnd);
        // The path lies between the first and the last space: in "GET /a HTTP/1.1" they are at 3
        // and 6, so two characters are taken from 4. Fewer than two spaces means a refused
        // request. A query string stays in the path and so in the handler key.
        size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
        if (sp1 == std::string::npos || sp2 <= sp1) return false;
        request.method = requestLine.substr(0, sp1);
        request.path = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t pos = lineEnd + 2;
        // headerEnd is where the last header line's own CRLF begins, so the find() below always
        // succeeds. Without headers pos starts at headerEnd + 2 and the loop is skipped.
        while (pos < headerEnd) {
            size_t end = data.find("\r\n", pos);
            std::string line = data.substr(pos, end - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                size_t v = line.find_first_not_of(' ', colon + 1);
                request.headers[name] = v == std::string::npos ? std::string() : line.substr(v);
            }
            pos = end + 2;
        }
        size_t length = static_cast<size_t>(std::strtoul(request.header("content-length").c_str(), nullptr, 10));
        // The header reads may already have taken some of the body. With Content-Length 10 and 4
        // bytes here, the loop waits for 6 more; without that header length is 0 and nothing more
        // is read.
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < length) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            request.body.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    void serve(int fd) {
        Request request;
        if (readRequest(fd, request)) {
            Response response;
            auto it = _handlers.find(request.method + " " + request.path);
            if (it != _handlers.end()) {
                it->second(request, response);
            } else {
                response.status = 404;
                response.body = "no handler";
            }
            std::string out = "HTTP/1.1 " + std::to_string(response.status) + " Status\r\n";
            out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
            for (const auto& h : response.headers) out += h + "\r\n";
            out += "\r\n" + response.body;
            size_t sent = 0;
            // send() may take only part of the data. MSG_NOSIGNAL turns a connection closed by the
            // client into an error return instead of a SIGPIPE that would end the test process.
            while (sent < out.size()) {
                ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        }
        ::close(fd);
    }

    std::map<std::string, Handler> _handlers;
    int _fd = -1;
    std::thread _acceptor;
    std::mutex _mutex;
    std::vector<std::thread> _workers;
};

}  // namespace platform_test
