// The HTTP front of the game server: the routes the game calls (registration, server time, data
// slots, jackpots, purchase reports, app parameters, ranking and profile), a health check and
// the static content files (designs, campaign pages),
// on cpp-httplib with a thread pool and keep-alive. Each route checks the keys, validates every
// parameter, then talks to GameStore; answers are JSON with "ret", "date" and "time".
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "AppParams.h"
#include "ContentFiles.h"
#include "GameStore.h"
#include "Settings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace vpserver {

class FormBody;

class GameServer {
public:
    GameServer(Settings settings, GameStore& store, AppParams& params);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the listening socket (port 0 picks a free one). False when the address is unusable.
    bool bind();
    // The bound port, after bind().
    int port() const { return port_; }
    // Serves until stop(); blocks. Requests being handled when stop() is called are finished and
    // answered before it returns.
    bool serve();
    // Stops accepting; safe from any thread, also before serve() has started.
    void stop();

    // What a route answers.
    struct Reply {
        int status = 200;
        int ret = 0;
        std::string body;
        std::string contentType = "application/json";
    };

private:
    using Route = Reply (GameServer::*)(const FormBody&, const httplib::Request&);
    void addRoute(const std::string& pattern, Route route);
    void handle(Route route, const httplib::Request& req, httplib::Response& res);

    Reply registerUser(const FormBody& form, const httplib::Request& req);
    Reply serverTime(const FormBody& form, const httplib::Request& req);
    Reply storeUserData(const FormBody& form, const httplib::Request& req);
    Reply loadUserData(const FormBody& form, const httplib::Request& req);
    Reply getJackpot(const FormBody& form, const httplib::Request& req);
    Reply updateJackpot(const FormBody& form, const httplib::Request& req);
    Reply purchase(const FormBody& form, const httplib::Request& req);
    Reply appParams(const FormBody& form, const httplib::Request& req);
    Reply ranking(const FormBody& form, const httplib::Request& req);
    Reply profile(const FormBody& form, const httplib::Request& req);
    // GET, HEAD and POST of a static content file.
    void serveContent(const httplib::Request& req, httplib::Response& res);

    // Checks "appli_id" and "access_key"; an error reply when they do not match the settings.
    bool keysMatch(const FormBody& form) const;
    // Checks "user_id" names a known user: sets *userId, or answers the error reply to send.
    bool knownUser(const FormBody& form, int64_t* userId, Reply* error);
    bool jackpotGame(const FormBody& form, int* game, Reply* error) const;

    Settings settings_;
    GameStore& store_;
    AppParams& params_;
    ContentFiles contents_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    int listenSocket_ = -1;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> serveEntered_{false};
    std::atomic<bool> serveDone_{false};
};

}  // namespace vpserver
