// DesktopHost: the desktop's frame loop around the engine's director.
#include "DesktopHost.h"

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RandomHelper.h"
#include "engine/SdlAudioBackend.h"
#include "engine/SdlRenderer.h"
#include "platform/JavaHost.h"
#include "util/Settings.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>

namespace {

const char* kTag = "host";
const char* kWindowTitle = "Video Poker";

// Where the clock of a repeatable fast run starts (2026-01-01 12:00:00 UTC).
constexpr double kRepeatableClockStart = 1767268800.0;
// How long a repeatable run's frame waits for the server's answers before it goes on without them.
constexpr double kServerAnswerWait = 30.0;

std::string absolutePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return path;
    return std::string(buffer) + "/" + path;
}

}  // namespace

DesktopHost::DesktopHost(HostOptions options) : _options(std::move(options)) {}

DesktopHost::~DesktopHost() {
    if (_java) {
        _prompts.uninstall();
        JavaHost::unscheduleDrain();
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getRenderer() == _renderer.get()) director->setRenderer(nullptr);
    // The sound device goes before SDL does.
    if (_sound) engine::AudioEngine::getInstance()->setBackend(nullptr);
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlStarted) SDL_Quit();
}

bool DesktopHost::start() {
    _screenshotPath = absolutePath(_options.screenshot);
    const std::string writable = absolutePath(_options.writableDir);
    if (_hasScript) {
        _screenshotDir = absolutePath(_options.screenshotDir.empty() ? "." : _options.screenshotDir);
        if (_screenshotDir.back() != '/') _screenshotDir += '/';
        if (!engine::FileUtils::getInstance()->createDirectory(_screenshotDir)) {
            engine::logTagged(kTag, "cannot make the screenshot folder %s", _screenshotDir.c_str());
            return false;
        }
    }
    if (::chdir(_options.assetRoot.c_str()) != 0) {
        engine::logTagged(kTag, "cannot use the asset root %s", _options.assetRoot.c_str());
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!writable.empty()) {
        files->createDirectory(writable);
        files->setWritablePath(writable);
    }

    // Headless needs no video subsystem at all: the offscreen renderer draws into memory. The
    // event subsystem turns Ctrl-C into a quit event, so the game stores its state on the way out.
    if (SDL_Init(_options.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::logTagged(kTag, "SDL did not start: %s", SDL_GetError());
        return false;
    }
    _sdlStarted = true;
    if (_options.headless) {
        _renderer = engine::SdlRenderer::createOffscreen();
    } else {
        _window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                                   _options.height, SDL_WINDOW_SHOWN);
        if (!_window) {
            engine::logTagged(kTag, "cannot open a %dx%d window: %s", _options.width, _options.height, SDL_GetError());
            return false;
        }
        // No vsync: the frame pacer alone keeps the 60 frames a second. Where the driver cannot
        // wait for the display, SDL fakes vsync with millisecond sleeps in the present, and two
        // schedules then fight (uneven frames, bursts of late ones).
        _renderer = engine::SdlRenderer::createForWindow(_window, false);
    }
    if (!_renderer) return false;

    engine::Director* director = engine::Director::getInstance();
    _input = std::make_unique<InputMapper>(director);
    int frameW = _options.width, frameH = _options.height;
    if (_window) {
        SDL_GetRendererOutputSize(_renderer->getSdlRenderer(), &frameW, &frameH);
        _input->setPixelRatio(float(frameW) / float(_options.width), float(frameH) / float(_options.height));
    }
    director->setFrameSize(float(frameW), float(frameH));
    director->setRenderer(_renderer.get());
    _renderer->setBeforePresent([this](engine::SdlRenderer& renderer) { beforePresent(renderer); });

    if (_options.sound) {
        if (std::unique_ptr<engine::SdlAudioBackend> audio = engine::SdlAudioBackend::create()) {
            engine::AudioEngine::getInstance()->setBackend(std::move(audio));
            _sound = true;
        }
    }

    if (!_options.javaClassPath.empty()) {
        JavaHost::Options java;
        java.classPath = _options.javaClassPath;
        java.writableDir = files->getWritablePath();
        java.properties = Settings::get().desktopPropertiesText();
        // The VM leaves the process's signals alone: Ctrl-C stays SDL's quit event.
        java.vmOptions = {"-Xrs"};
        _java = JavaHost::start(java);
        if (_java) {
            JavaHost::scheduleDrain();
            // Headless runs keep the component's automatic answers; a player answers in a window.
            if (_window) _prompts.install();
        } else {
            engine::logTagged(kTag, "running without the Java side");
        }
    }
    if (_window) SDL_StartTextInput();
    if (_options.fastClock) engine::Clock::setManual(engine::Clock::now());
    if (_options.seeded) beginRepeatableRun();
    return true;
}

void DesktopHost::beginRepeatableRun() {
    // Every draw of the game comes from the engine's shared generator: seeded here, before the
    // game launches, the deals, double-up cards, roulette spins and generated names repeat.
    engine::RandomHelper::seed(_options.seed);
    Settings::setPostsRankings(false);
    engine::logTagged(kTag, "seed %u: a repeatable run; no scores are posted to the world rankings", _options.seed);
    if (!_options.fastClock) return;
    // The manual clock starts at the same moment every run, not now: the game floors its wall
    // readings to milliseconds and the script's waits add up frame intervals, and both round
    // differently from one start to another.
    engine::Clock::setManual(kRepeatableClockStart);
    // Server answers arrive on the frame after their request, in the order the requests went
    // out, however long the server took.
    engine::HttpClient::getInstance()->setLockstep(true);
    _lockstep = true;
}

void DesktopHost::deliverServerAnswers() {
    const size_t late = engine::HttpClient::getInstance()->deliverAnswers(kServerAnswerWait);
    if (late > 0 && !_lateAnswer) {
        _lateAnswer = true;
        engine::logTagged(kTag, "a server answer took more than %.0f s: this run may not repeat", kServerAnswerWait);
    }
}

void DesktopHost::beforePresent(engine::SdlRenderer& renderer) {
    _prompts.drawOverlay(renderer);
    if (!_shotDue.empty()) {
        if (renderer.saveToPNG(_shotDue)) {
            engine::logTagged(kTag, "screenshot written to %s", _shotDue.c_str());
        } else {
            engine::logTagged(kTag, "cannot write the screenshot %s", _shotDue.c_str());
            if (_shotFailed.empty()) _shotFailed = _shotDue;
        }
        _shotDue.clear();
    }
    if (_captureDue) {
        _captureDue = false;
        _captured = renderer.saveToPNG(_screenshotPath);
        if (_captured)
            engine::logTagged(kTag, "screenshot written to %s", _screenshotPath.c_str());
        else
            engine::logTagged(kTag, "cannot write the screenshot %s", _screenshotPath.c_str());
    }
}

void DesktopHost::onAction(InputMapper::HostAction action, HostedApp& app, bool& quit) {
    switch (action) {
        case InputMapper::HostAction::QUIT: quit = true; break;
        case InputMapper::HostAction::TO_BACKGROUND:
            if (!_inBackground) {
                _inBackground = true;
                engine::logTagged(kTag, "to the background (F3 brings the game back)");
                app.toBackground();
            }
            break;
        case InputMapper::HostAction::TO_FOREGROUND:
            if (_inBackground) {
                _inBackground = false;
                engine::logTagged(kTag, "back to the foreground");
                app.toForeground();
            }
            break;
        case InputMapper::HostAction::NONE: break;
    }
}

void DesktopHost::playScript(int frame, HostedApp& app, bool& quit) {
    for (const HostOptions::ScriptedInput& in : _options.script) {
        SDL_Event event{};
        if (in.kind != HostOptions::ScriptedInput::Kind::TAP) {
            if (in.frame != frame) continue;
            using Kind = HostOptions::ScriptedInput::Kind;
            event.key.keysym.sym = in.kind == Kind::BACK            ? SDLK_ESCAPE
                                   : in.kind == Kind::TO_BACKGROUND ? SDLK_F2
                                                                    : SDLK_F3;
            event.type = SDL_KEYDOWN;
            onAction(_input->handle(event), app, quit);
            event.type = SDL_KEYUP;
            onAction(_input->handle(event), app, quit);
        } else if (in.frame == frame || in.frame + 1 == frame) {
            event.type = in.frame == frame ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = in.x;
            event.button.y = in.y;
            _input->handle(event);
        }
    }
}

void DesktopHost::drawBackgroundNotice() {
    engine::Director* director = engine::Director::getInstance();
    if (!_notice) {
        _notice = engine::Label::createWithSystemFont("In the background\nF3 brings the game back", "DejaVu Sans", 16,
                                                      engine::Size::ZERO, engine::TextHAlignment::CENTER);
    }
    const engine::Size size = director->getWinSize();
    _notice->setPosition(size.width / 2, size.height / 2);
    _renderer->beginFrame(director->getFrameSize(), engine::Color4B(20, 20, 20, 255));
    _notice->visit(*_renderer, director->getDesignToFrameTransform());
    _renderer->endFrame();
}

int DesktopHost::run(HostedApp& app) {
    if (!app.launch()) {
        engine::logTagged(kTag, "the game did not launch");
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    bool quit = false;
    int frame = 0;
    // Keys go through the input mapping, as a player's would.
    auto pressKey = [&](SDL_Keycode key) {
        SDL_Event event{};
        event.key.keysym.sym = key;
        event.type = SDL_KEYDOWN;
        onAction(_input->handle(event), app, quit);
        event.type = SDL_KEYUP;
        onAction(_input->handle(event), app, quit);
    };
    HostScriptRunner::Actions actions;
    actions.back = [&] { pressKey(SDLK_ESCAPE); };
    actions.toBackground = [&] { pressKey(SDLK_F2); };
    actions.toForeground = [&] { pressKey(SDLK_F3); };
    actions.screenshot = [this](const std::string& path) { _shotDue = path; };
    actions.touch = [director](float x, float y, bool down) {
        if (down)
            director->handleTouchBegan(InputMapper::MOUSE_TOUCH_ID, x, y);
        else
            director->handleTouchEnded(InputMapper::MOUSE_TOUCH_ID, x, y);
    };
    std::unique_ptr<HostScriptRunner> runner;
    if (_hasScript) runner = std::make_unique<HostScriptRunner>(_script, _screenshotDir, actions);
    auto last = std::chrono::steady_clock::now();
    const auto runStart = last;
    while (!quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) onAction(_input->handle(event), app, quit);
        if (quit) break;

        const double interval = director->getAnimationInterval();
        if (_java && _window) {
            const auto now = std::chrono::steady_clock::now();
            const double elapsed = _options.fastClock ? interval : std::chrono::duration<double>(now - last).count();
            _prompts.poll(_window, elapsed);
            // Measured from after the poll: the time a dialog waited for the player is no frame time.
            last = std::chrono::steady_clock::now();
            _input->setBlocked(_prompts.isVideoShowing());
        }

        playScript(frame, app, quit);
        // The script's last step (a screenshot, say) still gets its frame.
        const bool scriptOver = runner && runner->step(engine::Clock::now()) != HostScriptRunner::State::RUNNING;
        if (runner && runner->state() == HostScriptRunner::State::FAILED) break;
        _captureDue = !_screenshotPath.empty() && frame + 1 == _options.frames;
        // Headless, nobody sees a frame: only those whose picture is asked for are drawn (drawing
        // in software was nearly all the time of a fast run).
        if (_options.headless) director->setRenderer(_shotDue.empty() && !_captureDue ? nullptr : _renderer.get());
        if (_lockstep) deliverServerAnswers();
        director->mainLoop();
        if (director->isEnded()) break;
        if (_inBackground && !director->isAnimating()) drawBackgroundNotice();
        if (scriptOver) break;
        ++frame;
        if (_options.frames > 0 && frame >= _options.frames) break;

        if (_options.fastClock) {
            // Unpaced, except while the game waits for its server: an exchange then takes the
            // game time it takes a player, so answers and timeouts come at the same moments. In
            // lockstep the answers come on the next frame anyway.
            if (!_lockstep && engine::HttpClient::getInstance()->getPendingRequestCount() > 0)
                _pacer.waitForNextFrame(interval);
            else
                _pacer.restart();
            engine::Clock::advance(interval);
        } else {
            _pacer.waitForNextFrame(interval);
        }
    }
    if (!_inBackground && !director->isEnded()) app.toBackground();
    // How well the frames kept time (paced runs): for judging a machine or a build by eye.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
    if (!_options.fastClock && frame > 0 && seconds > 0)
        engine::logTagged(kTag, "%d frames in %.1f s (%.1f a second), %u late", frame, seconds, frame / seconds,
                          _pacer.lateFrames());
    if (!_screenshotPath.empty() && !_captured) {
        if (_captureDue) engine::logTagged(kTag, "the last frame was not drawn: no screenshot");
        return 2;
    }
    return runner ? finishScript(*runner) : 0;
}

int DesktopHost::finishScript(const HostScriptRunner& runner) {
    switch (runner.state()) {
        case HostScriptRunner::State::FAILED:
            engine::logTagged(kTag, "script %s: %s", _options.scriptFile.c_str(), runner.error().c_str());
            return 3;
        case HostScriptRunner::State::RUNNING:
            engine::logTagged(kTag, "script %s: the run ended before the script did", _options.scriptFile.c_str());
            return 3;
        case HostScriptRunner::State::DONE: break;
    }
    if (!_shotFailed.empty()) return 2;
    engine::logTagged(kTag, "script %s done: %zu screenshots in %s", _options.scriptFile.c_str(),
                      runner.screenshots().size(), _screenshotDir.c_str());
    return 0;
}
