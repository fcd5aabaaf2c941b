// FuzzGameWorld: the headless game a fuzz target drives — the manual clock, a director with a
// running scene, the game's layouts on the search paths, a scratch folder and store of its own, and
// the account talking to a FuzzAnswerServer through the engine's real HTTP client. Each input gets
// a fresh store, account and scene; requests still in flight when an input ends are dropped.
#pragma once

#include "FuzzAnswerServer.h"

#include "account/GameUser.h"
#include "ui/ScreenFramework.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/UserDefault.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>

namespace fuzz_support {

class FuzzGameWorld {
public:
    // The game server's origin; the proxy brings it to the answer server.
    static constexpr const char* kOrigin = "http://game.fuzz";

    static FuzzGameWorld& get() {
        static FuzzGameWorld* world = new FuzzGameWorld();  // lives until the process ends
        return *world;
    }

    FuzzAnswerServer& server() { return _server; }
    // Answers handled on the frame thread since the last freshAccount.
    int answersRun() const { return _ran; }

    // A launch on an empty store; before(store) may write what that launch should read.
    GameUser* freshAccount(const std::function<void(MyUserDefault*)>& before = nullptr) {
        MyHelpers::cancelToastTop();
        MyHelpers::cancelPopupLayer();
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->runWithScene(engine::Scene::create());
        director->mainLoop();

        engine::UserDefault::destroyInstance();
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((_storePath + suffix).c_str());
        engine::UserDefault::setStorePath(_storePath);
        MyUserDefault::getInstance()->setBackupNotice([] {});
        if (before) before(MyUserDefault::getInstance());
        GameUser::sToday.clear();
        GameUser::sTime.clear();
        GameUser::restart();

        _ran = 0;
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> fn) {
            engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, fn = std::move(fn)] {
                fn();
                ++_ran;
            });
            std::lock_guard<std::mutex> lock(_mutex);
            ++_delivered;
            _arrived.notify_all();
        });
        return GameUser::getInstance();
    }

    // Runs frames until done() holds or no answer has arrived for a while; then a few more frames
    // for what follows at once. False when it gave up waiting.
    bool deliverUntil(const std::function<bool()>& done) {
        int seen;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            seen = _delivered;
        }
        bool reached = false;
        for (int frame = 0; frame < 200; ++frame) {
            step(1);
            if (done()) {
                reached = true;
                break;
            }
            std::unique_lock<std::mutex> lock(_mutex);
            if (!_arrived.wait_for(lock, std::chrono::seconds(3), [&] { return _delivered != seen; })) break;
            seen = _delivered;
        }
        step(3);
        return reached;
    }

    // Ends an input: drops the requests still in flight and what the frames left behind.
    void finishInput() {
        engine::HttpClient::destroyInstance();
        step(1);
        MyHelpers::cancelToastTop();
        MyHelpers::cancelPopupLayer();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::getInstance()->clear();
    }

private:
    FuzzGameWorld() {
        const int port = _server.start();
        if (port <= 0) {
            std::fprintf(stderr, "fuzz world: no answer server\n");
            std::abort();
        }
        // Every request, whatever host an answer names, goes through the answer server.
        const std::string proxy = "http://127.0.0.1:" + std::to_string(port);
        for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            setenv(name, proxy.c_str(), 1);
        for (const char* name : {"no_proxy", "NO_PROXY"}) unsetenv(name);

        engine::setLogSink([](const std::string&, const std::string&) {});
        engine::Clock::setManual();
        auto* files = engine::FileUtils::getInstance();
        const std::string work = VP_FUZZ_WORK_DIR "/";
        files->createDirectory(work);
        files->setWritablePath(work);
        files->setSearchPaths({VP_ASSETS_DIR "/layouts", VP_PUBLISHED_DIR, VP_PUBLISHED_DIR "/resources"});
        _storePath = work + "store.sqlite";

        Settings settings;
        settings.parse(std::string(R"({"server": {"wapiBaseUrl": ")") + kOrigin + R"(", "appliId": "1042",
                                      "accessKey": "fuzzKey1", "rankingBaseUrl": ")" +
                       kOrigin + R"(",
                                      "rankingAccessKey": "fuzzKey2"},
                           "campaign": {"downloadUrl": "http://contents.fuzz/base/"},
                           "salts": {"coin": "fuzzCoin", "userId": "fuzzUser", "ad": "fuzzAd"}})");
        Settings::set(settings);
    }

    static void step(int frames) { engine::Director::getInstance()->stepFrames(frames, 1.0 / 60.0); }

    FuzzAnswerServer _server;
    std::string _storePath;
    std::mutex _mutex;
    std::condition_variable _arrived;
    int _delivered = 0;
    int _ran = 0;  // frame thread only
};

}  // namespace fuzz_support
