// Fixture of the cloud backup, campaign and share tests: the JVM environment with the real Java
// component (signed in as PLAYER, so its cloud folder is live), the baked assets on the search
// paths, a fresh store and account per test, a scripted loopback game server (data slots,
// parameters, profile page) whose answers travel the engine's real HTTP path, a recording audio
// backend and empty popup and toast queues. Missing sprite frames fail the test.
#pragma once

#include "JvmTestEnvironment.h"

#include "../engine/LoopbackHttpServer.h"

#include "account/BackupRestore.h"
#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "engine/AudioBackend.h"
#include "engine/AudioEngine.h"
#include "engine/ControlButton.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "screens/BackupFlow.h"
#include "screens/PopupMenuCCB.h"
#include "support/TestNavigation.h"
#include "ui/MyBaseScene.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace backup_test {

using Req = platform_test::LoopbackHttpServer::Request;
using Res = platform_test::LoopbackHttpServer::Response;

inline constexpr const char* PLAYER = "player@example.com";
inline constexpr const char* APPLI = "1042";
inline constexpr const char* KEY = "sEcrEtKey77";
inline constexpr const char* STORE = "/wapi_gamedata/storeGameUserData/";
inline constexpr const char* LOAD = "/wapi_gamedata/getGameUserData/";
inline constexpr const char* PARAMS = "/common_contents/videopoker/app_data/videopoker.json";

// A server answer with the clock members every answer carries.
inline std::string ok(const std::string& extra = "") {
    return "{\"ret\":0,\"date\":\"2026-12-31\",\"time\":\"10:00:00\"" + (extra.empty() ? "" : "," + extra) + "}";
}
// The data-slot answer of the reference server.
inline std::string slot(const std::string& key, const std::string& data) {
    return ok("\"list\":[{\"gameUserDatas\":{\"user_id\":\"12345678\",\"game_key\":\"" + key + "\",\"gameData\":\"" +
              data + "\"}}]");
}

// The effects the game played (the engine's own recorder is not part of the shared library the
// library build of these tests runs on).
class EffectRecorder : public engine::AudioBackend {
public:
    bool playEffect(int, const std::string& path, bool, float, float, float) override {
        played.push_back(path);
        return true;
    }
    void stopEffect(int) override {}
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}

    std::vector<std::string> played;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BackupFixture : public jvm_test::BridgeFixture {
protected:
    // A registration on a device of the test opens no lobby: the flows run over the test's screen.
    test_support::TestNavigation navigation;

    std::string properties() const override {
        return jvm_test::BridgeFixture::properties() + "google.account=" + PLAYER + "\n";
    }

    void SetUp() override {
        jvm_test::BridgeFixture::SetUp();
        if (HasFatalFailure()) return;
        files = engine::FileUtils::getInstance();
        savedPaths = files->getSearchPaths();
        files->setSearchPaths({VP_PUBLISHED_DIR});
        files->setSearchResolutionsOrder({"resources"});
        gameDir = (jvm_test::testDir() / "game").string() + "/";
        files->createDirectory(gameDir);
        files->setWritablePath(gameDir);
        useStore("device-a.sqlite");

        server.on("POST", STORE, [this](const Req& req, Res& res) { answer(STORE, req, res); });
        server.on("POST", LOAD, [this](const Req& req, Res& res) {
            answer(std::string(LOAD) + "#" + formValue(req.body, "game_key"), req, res);
        });
        server.on("POST", PARAMS, [this](const Req& req, Res& res) { answer(PARAMS, req, res); });
        server.on("POST", profilePath("12345678"), [this](const Req& req, Res& res) { answer("profile", req, res); });
        addRoutes();
        port = server.start();
        ASSERT_GT(port, 0);
        const std::string origin = "http://127.0.0.1:" + std::to_string(port);
        Settings settings;
        settings.parse(R"({"server": {"wapiBaseUrl": ")" + origin + R"(", "rankingBaseUrl": ")" + origin +
                       R"(", "appliId": "1042", "accessKey": "sEcrEtKey77"},
                           "salts": {"coin": "tEstCoin1", "userId": "tEstUser1", "ad": "tEstAdPl1"},
                           "campaign": {"baseUrl": "https://campaign.test/cp", "downloadUrl": ")" +
                       origin + R"(/designs/", "basicAuthUser": "cpUser", "basicAuthPassword": "cpPass9"}})");
        Settings::set(settings);

        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> fn) {
            director()->getScheduler()->performFunctionInMainThread(std::move(fn));
            std::lock_guard<std::mutex> lock(mutex);
            ++queued;
            arrived.notify_all();
        });

        auto recorder = std::make_unique<EffectRecorder>();
        audio = recorder.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(recorder));
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->setMissingFrameHandler([](const std::string& name) { ADD_FAILURE() << "missing frame " << name; });
        engine::setLogSink([this](const std::string& tag, const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            logged += tag + ": " + line + "\n";
        });

        clearQueues();
        screen = MyBaseScene::create();
        scene->addChild(screen);
        step(1);
        GameUser::sToday = "2026-12-31";
        GameUser::sPrevRestoreCheckSec = 0;
        BackupRestore::getInstance()->resetState();
    }

    void TearDown() override {
        engine::HttpClient::destroyInstance();
        server.stop();
        clearQueues();
        BackupRestore::getInstance()->resetState();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::SpriteFrameCache::getInstance()->setMissingFrameHandler(nullptr);
        engine::setLogSink(nullptr);
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        if (files) files->setSearchPaths(savedPaths);
        // The access key never reaches the log.
        EXPECT_EQ(std::string::npos, logged.find(KEY));
        jvm_test::BridgeFixture::TearDown();
    }

    // More routes of the scripted server, registered before it starts.
    virtual void addRoutes() {}

    // A device's store: a file of its own in the test folder, and the account built from it.
    void useStore(const std::string& name) {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setStorePath((jvm_test::testDir() / name).string());
        MyUserDefault::getInstance()->setBackupNotice([] {});
        GameUser::restart();
        GameOptions::restart();
    }
    static MyUserDefault* store() { return MyUserDefault::getInstance(); }
    // A registered player with a balance, as the account stores them.
    static void registerPlayer(const std::string& userId, long long coin) {
        store()->setStringForKey(StoreKeys::USER_ID, userId);
        store()->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5(userId));
        store()->setLongLongForKey(StoreKeys::COIN, coin);
        store()->setStringForKey(StoreKeys::COIN_DIGIT, GameUser::createCoinMD5(coin));
        store()->synchronize();
        GameUser::restart();
    }

    static std::string profilePath(const std::string& userId) { return "/ranking/en/" + userId + "/profile_edit/"; }

    // --- the scripted server -------------------------------------------------------------------
    // route: a path, LOAD + "#" + game key, or "profile". The last answer of a route repeats.
    void script(const std::string& route, const std::string& body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex);
        Res res;
        res.status = status;
        res.body = body;
        answers[route].push_back(res);
    }
    void answer(const std::string& route, const Req& req, Res& res) {
        std::lock_guard<std::mutex> lock(mutex);
        requests.emplace_back(route, req.body);
        std::deque<Res>& queue = answers[route];
        if (queue.empty()) {
            res.status = 500;
            res.body = "unscripted";
            return;
        }
        res = queue.front();
        if (queue.size() > 1) queue.pop_front();
    }
    std::vector<std::pair<std::string, std::string>> sent() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
    size_t sentCount(const std::string& route) {
        size_t n = 0;
        for (const auto& r : sent()) n += r.first == route;
        return n;
    }
    // A form field's (URL-encoded) value.
    static std::string formValue(const std::string& body, const std::string& name) {
        for (const std::string& pair : MyHelpers::splitString(body, "&")) {
            const size_t eq = pair.find('=');
            if (eq != std::string::npos && pair.substr(0, eq) == name) return pair.substr(eq + 1);
        }
        return "(absent)";
    }
    static std::vector<std::string> formNames(const std::string& body) {
        std::vector<std::string> names;
        for (const std::string& pair : MyHelpers::splitString(body, "&"))
            names.push_back(pair.substr(0, pair.find('=')));
        return names;
    }

    // Runs frames until done() holds, waiting (bounded) for the network thread between frames.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (int frames = 0; frames < 2000; ++frames) {
            int seen;
            {
                std::lock_guard<std::mutex> lock(mutex);
                seen = queued;
            }
            step(1);
            if (done()) {
                step(2);
                return true;
            }
            std::unique_lock<std::mutex> lock(mutex);
            arrived.wait_until(lock,
                               std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(20)),
                               [&] { return queued != seen; });
            if (std::chrono::steady_clock::now() > deadline) return false;
        }
        return false;
    }

    // --- popups --------------------------------------------------------------------------------
    static MyBaseScene* shownPopup() {
        return MyHelpers::sPopups.empty() ? nullptr : MyHelpers::sPopups.front().second;
    }
    template <class T>
    static T* shown() {
        return dynamic_cast<T*>(shownPopup());
    }
    // Waits until a popup whose layout holds a node named `name` (or tagged `tag`) is shown.
    bool runUntilPopupWithTag(int tag) {
        return runUntil([tag] {
            MyBaseScene* popup = shownPopup();
            return popup && MyHelpers::findByTag(popup, tag) != nullptr;
        });
    }
    // Presses the button tagged tag of the shown choice popup.
    static bool press(int tag) {
        auto* popup = shown<PopupMenuCCB>();
        if (!popup) return false;
        engine::Node* button = MyHelpers::findByTag(popup, tag);
        if (!dynamic_cast<engine::ControlButton*>(button)) return false;
        popup->onClickButton(button);
        return true;
    }
    // The text of every label tagged tag under node, joined by line breaks.
    static std::string labelText(engine::Node* node, int tag) {
        std::string text;
        for (engine::Node* n : MyHelpers::findByTagAll(node, tag)) {
            if (auto* label = dynamic_cast<engine::Label*>(n)) text += (text.empty() ? "" : "\n") + label->getString();
        }
        return text;
    }

    static void clearQueues() {
        for (auto& entry : MyHelpers::sPopups) entry.second->release();
        MyHelpers::sPopups.clear();
        MyHelpers::sToasts.clear();
        MyHelpers::closePopupCallback = nullptr;
    }

    bool loggedContains(const std::string& part) {
        std::lock_guard<std::mutex> lock(mutex);
        return logged.find(part) != std::string::npos;
    }
    std::vector<std::string> playedEffects() const { return audio->played; }

    // --- the component's cloud folder ------------------------------------------------------------
    static std::filesystem::path cloudDir() { return std::filesystem::path(jvm_test::javaDir()) / "cloud" / PLAYER; }
    static void writeFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::string gameDir;
    platform_test::LoopbackHttpServer server;
    int port = 0;
    EffectRecorder* audio = nullptr;
    MyBaseScene* screen = nullptr;

    std::mutex mutex;
    std::condition_variable arrived;
    int queued = 0;
    std::map<std::string, std::deque<Res>> answers;
    std::vector<std::pair<std::string, std::string>> requests;
    std::string logged;
};

}  // namespace backup_test
