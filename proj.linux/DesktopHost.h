// DesktopHost: runs the game on a desktop the way a phone's host would — a window (or an
// offscreen surface, headless) that the engine draws into at 60 frames a second, the mouse and
// keys as the phone's touch and back key, sound, the desktop Java component in an embedded VM,
// and the game told when it goes to the background and comes back.
#pragma once

#include "FramePacer.h"
#include "HostOptions.h"
#include "HostScript.h"
#include "InputMapper.h"
#include "NativePrompts.h"

#include "engine/Ref.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {
class Label;
class SdlRenderer;
}  // namespace engine

// What the host runs: the application entry, seen through the calls a phone's host makes.
class HostedApp {
public:
    virtual ~HostedApp() = default;
    // Sets up the game and shows its first screen; false ends the run.
    virtual bool launch() = 0;
    virtual void toBackground() = 0;
    virtual void toForeground() = 0;
};

class DesktopHost {
public:
    explicit DesktopHost(HostOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Makes the window or offscreen surface and the renderer, sets the frame size, opens the sound
    // device, starts the Java side and moves into the asset root (so the game's relative search
    // paths resolve there). False, with a log line, when the window, the renderer or the asset
    // root cannot be had; a missing sound device or Java side only leaves those out.
    bool start();

    // The step script to run (before start()): the run ends when the script does.
    void setScript(HostScript script) {
        _script = std::move(script);
        _hasScript = true;
    }

    // Launches `app` and runs frames until the window closes, the frame count is reached, the
    // script ends or the game ends. On the way out the game is sent to the background, so it
    // stores what it holds. Answers the process exit code: 0, 1 when the launch failed, 2 when a
    // screenshot failed, 3 when a script step could not be done (or the frames ran out first).
    int run(HostedApp& app);

    const HostOptions& options() const { return _options; }
    bool hasJava() const { return _java; }
    bool hasSound() const { return _sound; }
    bool isInBackground() const { return _inBackground; }

private:
    // --seed: the one place that makes a run repeatable (HostOptions::seeded).
    void beginRepeatableRun();
    // Lockstep (a repeatable fast run): before each frame, the server's answers to the requests
    // sent so far are waited for and handed to the game.
    void deliverServerAnswers();
    void onAction(InputMapper::HostAction action, HostedApp& app, bool& quit);
    void beforePresent(engine::SdlRenderer& renderer);
    // Feeds the scripted input due at `frame` through the input mapping, as real events.
    void playScript(int frame, HostedApp& app, bool& quit);
    // The script's answer to the run's end: its exit code (0 when it finished), logged.
    int finishScript(const HostScriptRunner& runner);
    // While the game is in the background its frame loop stands still: the window says so.
    void drawBackgroundNotice();

    HostOptions _options;
    std::string _screenshotPath;  // absolute
    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::SdlRenderer> _renderer;
    std::unique_ptr<InputMapper> _input;
    NativePrompts _prompts;
    FramePacer _pacer;
    bool _sdlStarted = false;
    bool _java = false;
    bool _sound = false;
    bool _inBackground = false;
    bool _captureDue = false;
    bool _captured = false;
    bool _lockstep = false;
    bool _lateAnswer = false;  // logged once
    HostScript _script;
    bool _hasScript = false;
    std::string _screenshotDir;  // absolute, with a trailing '/'
    std::string _shotDue;        // a script screenshot for the frame being drawn
    std::string _shotFailed;     // the first one that could not be written
    engine::RefPtr<engine::Label> _notice;
};
