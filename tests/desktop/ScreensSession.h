// ScreensSession: the whole game in this process as the desktop host runs it headless — the
// application entry launched at a window size (so it picks its own design size and sheets), the
// desktop Java component in the process's VM, a registered player with chips, products and
// roulette prizes, on the manual clock — with the frames drawn by the offscreen SDL renderer.
// Server requests go to a closed port and their answers are held back, so every run shows the
// same screens. Used by the screen tests and the desktop benchmarks; one session per process.
#pragma once

#include "account/GameOptions.h"
#include "account/GameUser.h"
#include "app/AppDelegate.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "platform/JavaHost.h"
#include "screens/AppliTopScene.h"
#include "screens/PlayScene.h"
#include "table/VideoPokerGameLogic.h"
#include "util/MyHelpers.h"
#include "util/MyUserDefault.h"
#include "util/Settings.h"
#include "util/StoreKeys.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace screens {

// A rectangle of image pixels (origin top-left).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class ScreensSession {
public:
    // Log lines that mean a screen asked for something the build does not have.
    static const std::vector<std::string>& faultMarkers() {
        static const std::vector<std::string> markers = {"missing frame",         "missing sprite sheet",
                                                         "not found (looked for", "is missing",
                                                         "layout member",         "cannot load"};
        return markers;
    }

    // `workDir`: a folder of its own for the player's files. Nothing runs until launch().
    ScreensSession(int width, int height, std::string workDir)
        : _width(width), _height(height), _workDir(std::move(workDir)) {}

    ~ScreensSession() {
        engine::HttpClient::destroyInstance();
        {
            std::lock_guard<std::mutex> lock(_heldMutex);
            _heldAnswers.clear();
        }
        MyHelpers::sPopups.clear();
        MyHelpers::sToasts.clear();
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
        engine::SpriteFrameCache::getInstance()->setMissingFrameHandler(nullptr);
        engine::setLogSink(nullptr);
        engine::AudioEngine::getInstance()->setBackend(nullptr);
        MyUserDefault::getInstance()->setBackupNotice(nullptr);
        if (!_savedCwd.empty()) {
            const int back = ::chdir(_savedCwd.c_str());
            (void)back;
        }
        engine::Clock::setSystem();
    }

    // Sets everything up and launches the game; false with `error()` set when a step fails.
    bool launch(const std::string& publishedDir, const std::string& javaJar, const std::string& configDir) {
        ::mkdir(_workDir.c_str(), 0755);
        engine::Clock::setManual();
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(float(_width), float(_height));

        // The host runs from the folder holding "Published".
        char here[PATH_MAX];
        if (::getcwd(here, sizeof here)) _savedCwd = here;
        const std::string root = publishedDir.substr(0, publishedDir.rfind('/'));
        if (::chdir(root.c_str()) != 0) return fail("cannot enter " + root);

        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->createDirectory(_workDir + "/files/");
        files->setWritablePath(_workDir + "/files/");
        engine::UserDefault::destroyInstance();
        files->removeFile(_workDir + "/files/store.sqlite");
        engine::UserDefault::setStorePath(_workDir + "/files/store.sqlite");
        MyUserDefault::getInstance()->setBackupNotice([] {});

        if (!useClosedServer(configDir)) return false;
        engine::HttpClient::getInstance()->setDispatcher([this](std::function<void()> answer) {
            std::lock_guard<std::mutex> lock(_heldMutex);
            _heldAnswers.push_back(std::move(answer));
        });

        engine::setLogSink([this](const std::string& tag, const std::string& line) {
            std::lock_guard<std::mutex> lock(_logMutex);
            _log.push_back(tag + ": " + line);
        });
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->resetMissingFrameCount();
        frames->setMissingFrameHandler([this](const std::string& name) {
            std::lock_guard<std::mutex> lock(_logMutex);
            _log.push_back("frames: missing frame " + name);
        });
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::RecordingAudioBackend>());

        // The desktop component, as the host starts it; the shop sells to the SIM's country.
        JavaHost::Options java;
        java.classPath = javaJar;
        java.writableDir = _workDir + "/files/";
        java.properties = Settings::get().desktopPropertiesText() + "sim.country=jp\n";
        java.vmOptions = {"-Xrs"};
        if (!JavaHost::start(java)) return fail("the Java component did not start");

        preparePlayer();

        _renderer = engine::SdlRenderer::createOffscreen();
        if (!_renderer) return fail("no offscreen renderer");
        director->setRenderer(_renderer.get());

        _app = std::make_unique<AppDelegate>(AppDelegate::Platform::Android);
        if (!_app->applicationDidFinishLaunching()) return fail("the launch failed");
        JavaHost::scheduleDrain();
        return true;
    }

    // Runs `seconds` of frames at 60 a second; each is drawn by the offscreen renderer when
    // drawEveryFrame is set (as the host does), else only captures draw (faster tests).
    void advance(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.999);
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(_drawEveryFrame ? _renderer.get() : nullptr);
        director->stepFrames(frames, 1.0 / 60.0);
        director->setRenderer(_renderer.get());
    }
    void setDrawEveryFrame(bool on) { _drawEveryFrame = on; }

    // The running scene drawn once more, without moving time.
    bool capture(engine::Image& out) {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = director->getRunningScene();
        if (!scene) return false;
        _renderer->beginFrame(director->getFrameSize(), engine::Color4B(0, 0, 0, 255));
        scene->visit(*_renderer, director->getDesignToFrameTransform());
        _renderer->endFrame();
        return _renderer->readPixels(out);
    }

    // Where `node` and its visible children draw, in image pixels (clipped to the image).
    PixelRect pixelRectOf(const engine::Node* node) const {
        engine::Rect world;
        bool any = false;
        std::function<void(const engine::Node*)> add = [&](const engine::Node* n) {
            const engine::Size size = n->getContentSize();
            if (size.width > 0 && size.height > 0) {
                const engine::Rect r = n->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
                world = any ? world.unionWithRect(r) : r;
                any = true;
            }
            for (const engine::Node* child : n->getChildren())
                if (child->isVisible()) add(child);
        };
        add(node);
        if (!any) return PixelRect{};
        const engine::Rect frame = engine::Director::getInstance()->getDesignToFrameTransform().apply(world);
        PixelRect r;
        r.x = std::max(0, int(frame.origin.x));
        r.y = std::max(0, int(_height - frame.origin.y - frame.size.height));
        r.width = std::min(_width, int(frame.origin.x + frame.size.width)) - r.x;
        r.height = std::min(_height, int(_height - frame.origin.y)) - r.y;
        return r;
    }

    // The descendant of `root` named `name` (depth first), or null.
    static engine::Node* named(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->getName() == name) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = named(child, name)) return found;
        return nullptr;
    }

    // Share of the pixels of `node`'s rectangle that change when the node is not drawn: what the
    // node itself puts on the screen there (1 for an opaque picture, 0 for nothing drawn).
    double drawnShare(engine::Node* node) {
        engine::Image with, without;
        if (!node || !capture(with)) return 0;
        const bool wasVisible = node->isVisible();
        node->setVisible(false);
        const bool ok = capture(without);
        node->setVisible(wasVisible);
        if (!ok) return 0;
        const PixelRect r = pixelRectOf(node);
        if (r.empty()) return 0;
        size_t changed = 0, all = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x, ++all) {
                const engine::Color4B a = with.getPixel(x, y), b = without.getPixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++changed;
            }
        return double(changed) / double(all);
    }

    // The log lines since the last call that name a missing frame, layout or sheet.
    std::vector<std::string> takeFaults() {
        std::lock_guard<std::mutex> lock(_logMutex);
        std::vector<std::string> faults;
        for (size_t i = _logRead; i < _log.size(); ++i)
            for (const std::string& marker : faultMarkers())
                if (_log[i].find(marker) != std::string::npos) {
                    faults.push_back(_log[i]);
                    break;
                }
        _logRead = _log.size();
        return faults;
    }

    // --- getting to the screens --------------------------------------------------------------

    // The lobby on the running scene, or null.
    static AppliTopScene* lobby() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<AppliTopScene*>(child)) return screen;
        return nullptr;
    }

    // Opens table `gameId` from the lobby as a tap on its drum item does; the table once started.
    PlayScene* openTable(int gameId) {
        AppliTopScene* top = lobby();
        if (!top) return nullptr;
        advance(0.5);  // past the lobby's click guard
        top->playGame(gameId, -1);
        advance(2.5);  // enters, the start sound and the engine's start
        return PlayScene::getCurrentScene();
    }

    // A finger tap on the middle of `node`, through the director (window pixels, y down).
    void tap(engine::Node* node) {
        if (!node || !node->getParent()) return;
        engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
        const engine::Vec2 frame = director->getDesignToFrameTransform().apply(world);
        director->handleTouchBegan(0, frame.x, float(_height) - frame.y);
        director->handleTouchEnded(0, frame.x, float(_height) - frame.y);
    }

    // Taps the table's member `name` and waits past the click guard and the animations.
    void press(PlayScene* table, const std::string& name, double wait = 1.0) {
        engine::Node* node = table->getMember(name);
        tap(node ? node : named(table, name));
        advance(wait);
    }

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& error() const { return _error; }
    AppDelegate* app() const { return _app.get(); }
    engine::SdlRenderer* renderer() const { return _renderer.get(); }

    // The player's balance at launch, in cents.
    static constexpr int64_t START_CENTS = 123456700;

private:
    bool fail(const std::string& message) {
        _error = message;
        return false;
    }

    // The development settings with every origin on a port nobody listens on.
    bool useClosedServer(const std::string& configDir) {
        std::ifstream in(configDir + "/settings.json");
        if (!in) return fail("no " + configDir + "/settings.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string settings = text.str();
        const std::string origin = "127.0.0.1:8080";
        for (size_t at = settings.find(origin); at != std::string::npos; at = settings.find(origin, at))
            settings.replace(at, origin.size(), "127.0.0.1:1");
        const std::string path = _workDir + "/settings.json";
        std::ofstream(path) << settings;
        Settings mine;
        if (!mine.loadFile(path)) return fail("the settings do not load");
        Settings::set(mine);
        return true;
    }

    // A registered player with chips, the store's chip products, the roulette's prizes.
    static void preparePlayer() {
        MyUserDefault* store = MyUserDefault::getInstance();
        store->setStringForKey(StoreKeys::USER_ID, "12345678");
        store->setStringForKey(StoreKeys::USER_ID_DIGIT, GameUser::createUserIdMD5("12345678"));
        int n = 1;
        for (int chips : {1000, 5000, 12000, 30000, 80000}) {
            GameUser::MyPayProduct product("velmora.pay." + std::to_string(chips));
            product.coinText = MyHelpers::addNumberComma(std::to_string(chips)) + " chips";
            product.priceText = "$" + std::to_string(chips / 1000);
            store->setStringForKey(StoreKeys::PAY_PRODUCT(n++), product.toString());
        }
        store->setStringForKey(StoreKeys::PAY_PRODUCT(n), "");
        store->setStringForKey(StoreKeys::ANDROID_COUNTRY, "jp,us");
        GameUser::restart();
        GameOptions::restart();
        GameUser* user = GameUser::getInstance();
        user->addCoin(nullptr, START_CENTS - user->getCoin());
        auto prizes = engine::Json::parseUnique(R"({"addCoin": [100, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000,)"
                                                R"( 10000, 150000]})");
        if (prizes) user->loadRoulette(prizes.get());
    }

    int _width, _height;
    std::string _workDir;
    std::string _savedCwd;
    std::string _error;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    std::unique_ptr<AppDelegate> _app;
    std::mutex _heldMutex;
    std::vector<std::function<void()>> _heldAnswers;  // never run: no server answers
    std::mutex _logMutex;
    std::vector<std::string> _log;
    size_t _logRead = 0;
    bool _drawEveryFrame = false;
};

}  // namespace screens
