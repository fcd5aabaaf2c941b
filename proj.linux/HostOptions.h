// HostOptions: what the desktop host is told on its command line — the window size, headless
// runs for scripts and screenshots, and where the assets, the Java component and the player's
// files are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostOptions {
    // Window (or, headless, surface) size in pixels. The game picks its sheets from it: 640 wide
    // and more use "resources-hd".
    int width = 320;
    int height = 480;
    // No window and no display: frames are drawn offscreen.
    bool headless = false;
    // Frames to run before quitting; 0 runs until the window is closed (or the game ends).
    int frames = 0;
    // PNG written from the last frame (needs `frames`).
    std::string screenshot;
    // The clock moves by one frame interval per frame instead of with real time, and frames run
    // as fast as they draw (headless scripts).
    bool fastClock = false;
    // Sound: on in a window, off headless unless asked for.
    bool sound = true;
    // Directory holding "Published/" (default: the build's).
    std::string assetRoot;
    // The player's files (store, saved round, downloads); default: the engine's per-user directory.
    std::string writableDir;
    // The desktop Java component's jar; "" runs without a Java side.
    std::string javaClassPath;
    // Input played at given frames, as the player would make it (scripted runs): a tap at a
    // window pixel (pressed at the frame, released at the next), the back key, the keys that send
    // the game to the background and bring it back.
    struct ScriptedInput {
        enum class Kind { TAP, BACK, TO_BACKGROUND, TO_FOREGROUND };
        Kind kind = Kind::TAP;
        int frame = 0;
        int x = 0, y = 0;
    };
    std::vector<ScriptedInput> script;
    // A step script run between frames (HostScript.h); the run ends when it does.
    std::string scriptFile;
    // Where the script's screenshot steps write (default: the working directory).
    std::string screenshotDir;
    // A repeatable run: the shared random engine (deals, double-up cards, roulette spins, the
    // generated nickname...) is seeded with `seed` before the game starts, and no score is posted
    // to the world rankings. With `fastClock` the clock also starts at a fixed moment and every
    // server answer arrives on the frame after its request, so a script draws the same pictures.
    bool seeded = false;
    uint32_t seed = 0;
    bool help = false;
};

// The window sizes the game is laid out for (portrait phones, at 1x and 2x).
struct NamedWindowSize {
    int width;
    int height;
    const char* note;
};
const std::vector<NamedWindowSize>& knownWindowSizes();

// Reads the arguments after the program name. False with `error` set on an unknown flag, a
// missing or malformed value (a --seed outside 0..4294967295), a size below 200 x 200,
// --screenshot without --frames, --screenshot-dir without --script, or a scripted input outside
// the window.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

std::string hostUsage(const std::string& program);
