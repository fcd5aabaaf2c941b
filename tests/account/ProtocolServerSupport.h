// A scripted loopback game server for the protocol audit: every route of the game server and the
// ranking server records the exact body it received and answers from its queue (the last answer
// repeats; an unscripted route answers 500). The origins can be pointed at a port nobody listens
// on (a refused connection) and the server can be told to stay silent (a timeout). Answers travel
// the real path: engine network thread -> scheduler -> a frame.
#pragma once

#include "AccountTestSupport.h"

#include "engine/LoopbackHttpServer.h"

#include "util/LocalizedString.h"
#include "util/MyHelpers.h"

#include "engine/HttpClient.h"
#include "engine/Scheduler.h"
#include "support/LoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace protocol_test {

using Req = platform_test::LoopbackHttpServer::Request;
using Res = platform_test::LoopbackHttpServer::Response;

inline constexpr const char* REGIST = "/rest/wapi/ranking/@regist_user/";
inline constexpr const char* TIME = "/wapi_gamedata/getServerTime/";
inline constexpr const char* STORE = "/wapi_gamedata/storeGameUserData/";
inline constexpr const char* LOAD = "/wapi_gamedata/getGameUserData/";
inline constexpr const char* GET_POT = "/wapi_gamedata/getPJackpot/";
inline constexpr const char* UPDATE_POT = "/wapi_gamedata/updatePJackpot/";
inline constexpr const char* PARAMS = "/common_contents/videopoker/app_data/videopoker.json";
inline constexpr const char* PAY = "/wapi_pay/payCallback/";
inline constexpr const char* PROFILE = "/ranking/en/555/profile_edit/";
inline constexpr const char* MESSAGE_IMAGE = "/img/message.png";
inline constexpr const char* THUMBNAIL_PLIST = "/design/thumb.plist";
inline constexpr const char* THUMBNAIL_PNG = "/design/thumb.png";
inline constexpr const char* USER_ID = "12345678";

// A 1 x 1 picture: downloaded pictures count only when they load as textures.
inline std::string tinyPng() {
    return MyHelpers::base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
}

// The ranking page of USER_ID on board 7.
inline std::string rankingPath() { return "/ranking/" + MyHelpers::getLangJaEn() + "/12345678/7/5/leader_board_f/"; }

// A server answer: the clock members, "ret" unless ret is below -1, then extra members.
inline std::string answer(const std::string& extra = "", int ret = 0, const std::string& date = "2026-12-31") {
    std::string body = "{\"date\":\"" + date + "\",\"time\":\"10:00:00\"";
    if (ret >= -1) body += ",\"ret\":" + std::to_string(ret);
    if (!extra.empty()) body += "," + extra;
    return body + "}";
}
inline constexpr int NO_RET = -2;

// A loopback port nobody listens on.
inline int closedPort() { return test_support::closedLoopbackPort(); }

class ProtocolFixture : public account_test::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        silence = release.get_future().share();
        std::vector<std::pair<std::string, std::string>> routes;  // (request target, scripted path)
        for (const std::string& path :
             {std::string(REGIST), std::string(TIME), std::string(STORE), std::string(LOAD), std::string(GET_POT),
              std::string(UPDATE_POT), std::string(PARAMS), std::string(PAY), std::string(PROFILE), rankingPath(),
              std::string(MESSAGE_IMAGE), std::string(THUMBNAIL_PNG)}) {
            routes.emplace_back(path, path);
        }
        // The sheet's cache-busting query is the current second; a test's frames move the manual
        // clock by well under three seconds.
        const long long second = static_cast<long long>(MyHelpers::getCurrentTime());
        for (long long s = second; s < second + 3; ++s) {
            routes.emplace_back(std::string(THUMBNAIL_PLIST) + "?dummy=" + std::to_string(s), THUMBNAIL_PLIST);
        }
        for (const auto& [target, path] : routes) {
            server.on("POST", target, [this, path = path](const Req& req, Res& res) { serve(path, req, res); });
        }
        port = server.start();
        ASSERT_GT(port, 0);
        pointAt(port);

        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> fn) {
            director()->getScheduler()->performFunctionInMainThread(std::move(fn));
            std::lock_guard<std::mutex> lock(mutex);
            ++queued;
            arrived.notify_all();
        });
        MyUserDefault::getInstance()->synchronize();
    }

    void TearDown() override {
        if (!released) release.set_value();
        engine::HttpClient::destroyInstance();  // nothing may still be talking to the server
        server.stop();
        AccountFixture::TearDown();
    }

    // Both origins (game server and ranking server) on 127.0.0.1:p.
    static void pointAt(int p) {
        const std::string origin = "http://127.0.0.1:" + std::to_string(p);
        Settings settings;
        settings.parse(R"({"server": {"wapiBaseUrl": ")" + origin + R"(", "appliId": "1042", "accessKey": "sEcrEtKey77",
                                      "rankingBaseUrl": ")" +
                       origin + R"(", "rankingAccessKey": "rAnkKey5"},
                           "salts": {"coin": "tEstCoin1", "userId": "tEstUser1", "ad": "tEstAdPl1"}})");
        Settings::set(settings);
    }

    // From now on every route holds its answer back until the test ends.
    void beSilent() {
        std::lock_guard<std::mutex> lock(mutex);
        silent = true;
    }

    void script(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex);
        answers[path].clear();
        Res res;
        res.status = status;
        res.body = body;
        answers[path].push_back(res);
    }
    void clearScripts() {
        std::lock_guard<std::mutex> lock(mutex);
        answers.clear();
    }

    // Runs frames until n answers (since clearRequests) have reached the frame thread and run,
    // waiting (bounded by `seconds`) for the network thread in between.
    bool deliverAnswers(int n, int seconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            int seen;
            {
                std::lock_guard<std::mutex> lock(mutex);
                seen = queued;
            }
            step(1);
            if (seen - queuedBase >= n) break;
            std::unique_lock<std::mutex> lock(mutex);
            if (!arrived.wait_until(lock, deadline, [&] { return queued != seen; })) return false;
        }
        step(3);  // anything that follows at once, and a late duplicate
        return true;
    }
    // Waits (bounded by `seconds`, for the network thread) until n requests (since clearRequests)
    // have reached the server.
    bool receiveRequests(size_t n, int seconds = 15) {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(seconds), [&] { return requests.size() >= n; });
    }
    void clearRequests() {
        std::lock_guard<std::mutex> lock(mutex);
        requests.clear();
        queuedBase = queued;
    }
    std::vector<std::pair<std::string, std::string>> sent() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    // A registered account with a balance, as a launch builds it.
    GameUser* registered(long long coin = 100000) {
        store()->setStringForKey(StoreKeys::USER_ID, USER_ID);
        store()->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5(USER_ID));
        storeBalance(coin);
        return relaunch();
    }

    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port); }

    platform_test::LoopbackHttpServer server;
    int port = 0;

private:
    void serve(const std::string& path, const Req& req, Res& res) {
        std::shared_future<void> wait;
        {
            std::lock_guard<std::mutex> lock(mutex);
            requests.emplace_back(path, req.body);
            if (silent) wait = silence;
            arrived.notify_all();
        }
        if (wait.valid()) {
            wait.wait_for(std::chrono::seconds(60));
            return;
        }
        std::lock_guard<std::mutex> lock(mutex);
        std::deque<Res>& queue = answers[path];
        if (queue.empty()) {
            res.status = 500;
            res.body = "unscripted";
            return;
        }
        res = queue.front();
        if (queue.size() > 1) queue.pop_front();
    }

    std::mutex mutex;
    std::condition_variable arrived;  // an answer queued for the frame thread, or a request served
    int queued = 0;
    int queuedBase = 0;
    bool silent = false;
    std::promise<void> release;
    bool released = false;
    std::shared_future<void> silence;
    std::vector<std::pair<std::string, std::string>> requests;  // (path, body)
    std::map<std::string, std::deque<Res>> answers;
};

}  // namespace protocol_test
