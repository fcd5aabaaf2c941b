// HostScript: a session for the host written as steps, one a line ("#" starts a comment), run
// on the frame thread between frames: waits, taps on buttons found by name on the screen in
// front, the table's card slots, typing into the open text field, the back key, going to the
// background and back, and screenshots. docs/desktop.md lists the steps.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ScriptStep {
    enum class Kind { WAIT, WAIT_FOR, TAP, TAP_AT, CARD, TYPE, BACK, BACKGROUND, FOREGROUND, SCREENSHOT };
    Kind kind = Kind::WAIT;
    int line = 0;           // 1-based line of the script
    std::string text;       // the line as written, without its comment
    double seconds = 0;     // WAIT: how long; the others: the longest wait for what they need
    std::string name;       // WAIT_FOR, TAP: what to find (ScreenQuery matches it)
    int tag = -1;           // "NAME#TAG": only nodes with that tag; -1: any
    bool optional = false;  // "tap?" (also wait-for?, card?, type?): what does not come in time is skipped
    int x = 0, y = 0;       // TAP_AT: window pixels, origin top-left
    int slot = 0;           // CARD: 1..5
    std::string value;      // TYPE: the text; SCREENSHOT: the file name
};

class HostScript {
public:
    // Seconds a step waits for its button, table or text field unless the line says otherwise.
    static constexpr double kTapWait = 10;
    static constexpr double kOptionalTapWait = 2;

    // Reads a script. False with `error` naming the line ("LINE 3: ...") on an unknown step, a
    // missing or malformed argument, a card slot outside 1..5, or a screenshot name that is not a
    // plain file name (it is written inside the screenshot folder and nowhere else).
    static bool parse(const std::string& text, HostScript& out, std::string& error);
    // parse() of a file; the error names the file too ("FILE:3: ...").
    static bool load(const std::string& path, HostScript& out, std::string& error);

    const std::vector<ScriptStep>& steps() const { return _steps; }
    bool empty() const { return _steps.empty(); }

private:
    std::vector<ScriptStep> _steps;
};

// Runs a script against the game, a step or part of one per frame. The host calls step() once per
// frame before the director's frame; the clock is the engine's (with --fast the manual 1/60 s a
// frame), so waits mean game seconds.
class HostScriptRunner {
public:
    // What the runner asks of the host.
    struct Actions {
        std::function<void()> back, toBackground, toForeground;
        // Write the coming frame as PNG to the absolute path.
        std::function<void(const std::string& path)> screenshot;
        // A touch at frame pixels (origin top-left): pressed, then released at the next frame.
        std::function<void(float x, float y, bool down)> touch;
    };
    enum class State { RUNNING, DONE, FAILED };

    // `screenshotDir`: an absolute folder the screenshot steps write into.
    HostScriptRunner(HostScript script, std::string screenshotDir, Actions actions);

    // Runs what is due at `now` (engine seconds). After FAILED, error() says which line and why.
    State step(double now);
    const std::string& error() const { return _error; }
    State state() const { return _state; }
    // The screenshots written so far (absolute paths), in order.
    const std::vector<std::string>& screenshots() const { return _screenshots; }

private:
    // One attempt at the current step: true when it is done (the runner moves on).
    bool attempt(const ScriptStep& step, double now);
    bool fail(const ScriptStep& step, const std::string& why);
    // A tap at the node's middle; false when it has no place on the screen.
    bool tapAtDesignPoint(float x, float y);

    HostScript _script;
    std::string _screenshotDir;
    Actions _actions;
    size_t _next = 0;
    double _stepStart = -1;  // when the current step began (engine seconds); -1: not begun
    // A found button must stand still a moment (a sliding popup's buttons move under the finger).
    float _seenX = 0, _seenY = 0;
    double _seenSince = -1;
    bool _releaseDue = false;
    float _releaseX = 0, _releaseY = 0;
    State _state = State::RUNNING;
    std::string _error;
    std::vector<std::string> _screenshots;
};
