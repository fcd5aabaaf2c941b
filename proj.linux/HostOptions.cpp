// HostOptions: the command line.
#include "HostOptions.h"

#include <cstdlib>
#include <sstream>

#ifndef VP_DEFAULT_ASSET_ROOT
#define VP_DEFAULT_ASSET_ROOT "."
#endif
#ifndef VP_DEFAULT_JAVA_JAR
#define VP_DEFAULT_JAVA_JAR ""
#endif

namespace {

constexpr int kMinSide = 200;
constexpr int kMaxSide = 4096;

bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 1000000000) return false;
    out = int(v);
    return true;
}

// A 32-bit seed, written in decimal.
bool parseSeed(const std::string& text, uint32_t& out) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (v > UINT32_MAX) return false;
    out = uint32_t(v);
    return true;
}

// "640x960"
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && parseInt(text.substr(0, x), width) && parseInt(text.substr(x + 1), height);
}

}  // namespace

const std::vector<NamedWindowSize>& knownWindowSizes() {
    static const std::vector<NamedWindowSize> sizes = {
        {320, 480, "3.5-inch phone, standard sheets"},
        {320, 568, "4-inch phone, standard sheets"},
        {640, 960, "3.5-inch phone at 2x, hd sheets"},
        {640, 1136, "4-inch phone at 2x, hd sheets"},
    };
    return sizes;
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    out = HostOptions();
    out.assetRoot = VP_DEFAULT_ASSET_ROOT;
    out.javaClassPath = VP_DEFAULT_JAVA_JAR;
    bool soundAsked = false, muteAsked = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "--size takes WIDTHxHEIGHT, e.g. 640x960, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!parseInt(v, out.frames)) {
                error = "--frames takes a count, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--fast") {
            out.fastClock = true;
        } else if (arg == "--sound") {
            soundAsked = true;
        } else if (arg == "--mute") {
            muteAsked = true;
        } else if (arg == "--assets") {
            if (!value(out.assetRoot)) return false;
        } else if (arg == "--writable-dir") {
            if (!value(out.writableDir)) return false;
        } else if (arg == "--jar") {
            if (!value(out.javaClassPath)) return false;
        } else if (arg == "--tap") {
            // FRAME:X,Y
            if (!value(v)) return false;
            HostOptions::ScriptedInput in;
            const size_t colon = v.find(':'), comma = v.find(',');
            if (colon == std::string::npos || comma == std::string::npos || comma < colon ||
                !parseInt(v.substr(0, colon), in.frame) || !parseInt(v.substr(colon + 1, comma - colon - 1), in.x) ||
                !parseInt(v.substr(comma + 1), in.y)) {
                error = "--tap takes FRAME:X,Y (window pixels), not \"" + v + "\"";
                return false;
            }
            out.script.push_back(in);
        } else if (arg == "--back" || arg == "--background" || arg == "--foreground") {
            if (!value(v)) return false;
            using Kind = HostOptions::ScriptedInput::Kind;
            HostOptions::ScriptedInput in;
            in.kind = arg == "--back" ? Kind::BACK : arg == "--background" ? Kind::TO_BACKGROUND : Kind::TO_FOREGROUND;
            if (!parseInt(v, in.frame)) {
                error = arg + " takes a frame number, not \"" + v + "\"";
                return false;
            }
            out.script.push_back(in);
        } else if (arg == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (arg == "--screenshot-dir") {
            if (!value(out.screenshotDir)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!parseSeed(v, out.seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            out.seeded = true;
        } else if (arg == "--no-java") {
            out.javaClassPath.clear();
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    if (out.width < kMinSide || out.height < kMinSide || out.width > kMaxSide || out.height > kMaxSide) {
        std::ostringstream s;
        s << "window size " << out.width << "x" << out.height << " is outside " << kMinSide << ".." << kMaxSide;
        error = s.str();
        return false;
    }
    if (!out.screenshot.empty() && out.frames == 0) {
        error = "--screenshot needs --frames N (the screenshot is of the last frame)";
        return false;
    }
    if (!out.screenshotDir.empty() && out.scriptFile.empty()) {
        error = "--screenshot-dir needs --script FILE (its screenshot steps write there)";
        return false;
    }
    for (const HostOptions::ScriptedInput& in : out.script) {
        if (in.kind == HostOptions::ScriptedInput::Kind::TAP && (in.x >= out.width || in.y >= out.height)) {
            error = "--tap at " + std::to_string(in.x) + "," + std::to_string(in.y) + " is outside the window";
            return false;
        }
    }
    out.sound = muteAsked ? false : soundAsked || !out.headless;
    return true;
}

std::string hostUsage(const std::string& program) {
    std::ostringstream s;
    s << "usage: " << program << " [options]\n"
      << "  --size WxH          window size in pixels (default 320x480); the game is laid out for\n";
    for (const NamedWindowSize& size : knownWindowSizes())
        s << "                        " << size.width << "x" << size.height << "  " << size.note << "\n";
    s << "  --headless          no window, no display: frames are drawn offscreen\n"
      << "  --frames N          quit after N frames (default: when the window closes)\n"
      << "  --screenshot FILE   write the last frame as PNG (with --frames)\n"
      << "  --fast              the clock moves 1/60 s per frame and frames run unpaced\n"
      << "  --sound, --mute     sound on or off (default: on in a window, off headless)\n"
      << "  --assets DIR        directory holding Published/ (default: the build's)\n"
      << "  --writable-dir DIR  the player's files (default: the per-user data directory)\n"
      << "  --jar FILE          the desktop Java component; --no-java runs without one\n"
      << "  --tap FRAME:X,Y     scripted: a tap at window pixel X,Y at that frame (repeatable)\n"
      << "  --back FRAME        scripted: the back key at that frame (repeatable)\n"
      << "  --background FRAME, --foreground FRAME\n"
      << "                      scripted: F2 / F3 at that frame\n"
      << "  --script FILE       run the steps of FILE between frames, then quit (see docs/desktop.md)\n"
      << "  --screenshot-dir DIR  where the script's screenshot steps write (default: here)\n"
      << "  --seed N            a repeatable run: deals, double-up cards and roulette spins come\n"
      << "                      from a generator seeded with N (0..4294967295), and no score is\n"
      << "                      posted to the world rankings; with --fast the clock also starts\n"
      << "                      at a fixed moment and each server answer comes on the frame after\n"
      << "                      its request, so a script draws the same pictures every run\n"
      << "keys: mouse = touch, wheel = drag a list, Escape = back, F2 = to the background,\n"
      << "      F3 = back to the foreground\n";
    return s.str();
}
