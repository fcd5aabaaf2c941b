// HostScript: the script's reader and its runner.
#include "HostScript.h"

#include "ScreenQuery.h"

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Node.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool readSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 24 * 60 * 60) return false;
    out = v;
    return true;
}

bool readInt(const std::string& text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 100000) return false;
    out = int(v);
    return true;
}

// "NAME" or "NAME#TAG".
bool readTarget(const std::string& text, ScriptStep& step) {
    const size_t hash = text.find('#');
    step.name = text.substr(0, hash);
    if (step.name.empty()) return false;
    return hash == std::string::npos || readInt(text.substr(hash + 1), step.tag);
}

// A screenshot lands in the screenshot folder and nowhere else: letters, digits, '-', '_', '.',
// not starting with a dot.
bool plainFileName(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.size() > 100) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// Reads one line's step; "" on success, else why not.
std::string readStep(const std::string& line, ScriptStep& step) {
    const std::vector<std::string> w = words(line);
    std::string verb = w[0];
    // "VERB?": a step that finds nothing in time is skipped instead of ending the run.
    if (verb.size() > 1 && verb.back() == '?') {
        verb.pop_back();
        step.optional = true;
        if (verb != "tap" && verb != "wait-for" && verb != "card" && verb != "type")
            return verb + " cannot be optional (only tap?, wait-for?, card?, type?)";
    }
    step.seconds = step.optional ? HostScript::kOptionalTapWait : HostScript::kTapWait;
    using Kind = ScriptStep::Kind;
    auto args = [&](size_t least, size_t most) { return w.size() - 1 >= least && w.size() - 1 <= most; };
    if (verb == "wait") {
        step.kind = Kind::WAIT;
        if (!args(1, 1) || !readSeconds(w[1], step.seconds)) return "wait takes SECONDS";
    } else if (verb == "wait-for") {
        step.kind = Kind::WAIT_FOR;
        if (!args(2, 2) || !readTarget(w[1], step) || !readSeconds(w[2], step.seconds))
            return "wait-for takes NAME[#TAG] SECONDS";
    } else if (verb == "tap") {
        step.kind = Kind::TAP;
        if (!args(1, 2) || !readTarget(w[1], step) || (w.size() == 3 && !readSeconds(w[2], step.seconds)))
            return "tap takes NAME[#TAG] [SECONDS]";
    } else if (verb == "tap-at") {
        step.kind = Kind::TAP_AT;
        if (!args(2, 2) || !readInt(w[1], step.x) || !readInt(w[2], step.y)) return "tap-at takes X Y (window pixels)";
    } else if (verb == "card") {
        step.kind = Kind::CARD;
        if (!args(1, 1) || !readInt(w[1], step.slot) || step.slot < 1 || step.slot > 5) return "card takes a slot 1..5";
    } else if (verb == "type") {
        step.kind = Kind::TYPE;
        const size_t at = line.find_first_not_of(" \t", w[0].size());
        if (w.size() < 2 || at == std::string::npos) return "type takes the TEXT to type";
        step.value = line.substr(at);
    } else if (verb == "back" || verb == "background" || verb == "foreground") {
        step.kind = verb == "back" ? Kind::BACK : verb == "background" ? Kind::BACKGROUND : Kind::FOREGROUND;
        if (!args(0, 0)) return verb + " takes nothing";
    } else if (verb == "screenshot") {
        step.kind = Kind::SCREENSHOT;
        if (!args(1, 1) || !plainFileName(w[1])) return "screenshot takes a plain file name (letters, digits, - _ .)";
        step.value = w[1];
        if (step.value.size() < 4 || step.value.compare(step.value.size() - 4, 4, ".png") != 0) step.value += ".png";
    } else {
        return "unknown step \"" + verb + "\"";
    }
    return "";
}

std::string describe(const ScriptStep& step) { return "line " + std::to_string(step.line) + " (" + step.text + ")"; }

}  // namespace

bool HostScript::parse(const std::string& text, HostScript& out, std::string& error) {
    out = HostScript();
    HostScript read;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A "#" opens a comment at the start of a line or after a blank; "NAME#TAG" stays whole.
        for (size_t hash = line.find('#'); hash != std::string::npos; hash = line.find('#', hash + 1)) {
            if (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') {
                line.erase(hash);
                break;
            }
        }
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t last = line.find_last_not_of(" \t\r");
        ScriptStep step;
        step.line = number;
        step.text = line.substr(first, last - first + 1);
        const std::string why = readStep(step.text, step);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        read._steps.push_back(step);
    }
    out = std::move(read);
    return true;
}

bool HostScript::load(const std::string& path, HostScript& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// --- the runner ---------------------------------------------------------------------------------

namespace {

// Seconds a found button must keep its place before it is tapped.
constexpr double kSettleSeconds = 0.25;

// The node's middle in design points.
engine::Vec2 middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace

HostScriptRunner::HostScriptRunner(HostScript script, std::string screenshotDir, Actions actions)
    : _script(std::move(script)), _screenshotDir(std::move(screenshotDir)), _actions(std::move(actions)) {
    if (!_screenshotDir.empty() && _screenshotDir.back() != '/') _screenshotDir += '/';
}

bool HostScriptRunner::fail(const ScriptStep& step, const std::string& why) {
    _error = describe(step) + ": " + why;
    _state = State::FAILED;
    return false;
}

bool HostScriptRunner::tapAtDesignPoint(float x, float y) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 frame = director->getDesignToFrameTransform().apply(engine::Vec2(x, y));
    const float top = director->getFrameSize().height - frame.y;
    if (frame.x < 0 || top < 0 || frame.x >= director->getFrameSize().width || top >= director->getFrameSize().height)
        return false;
    _actions.touch(frame.x, top, true);
    _releaseDue = true;
    _releaseX = frame.x;
    _releaseY = top;
    return true;
}

HostScriptRunner::State HostScriptRunner::step(double now) {
    // A tap is released at the frame after its press, before anything else happens.
    if (_releaseDue) {
        _releaseDue = false;
        _actions.touch(_releaseX, _releaseY, false);
        return _state;
    }
    while (_state == State::RUNNING) {
        if (_next >= _script.steps().size()) {
            _state = State::DONE;
            break;
        }
        const ScriptStep& current = _script.steps()[_next];
        if (_stepStart < 0) {
            _stepStart = now;
            _seenSince = -1;
        }
        if (!attempt(current, now)) break;  // waiting, or failed
        ++_next;
        _stepStart = -1;
        // A tap's release, a screenshot's frame or a key's handling: the next step waits a frame.
        if (current.kind != ScriptStep::Kind::WAIT) break;
    }
    return _state;
}

bool HostScriptRunner::attempt(const ScriptStep& step, double now) {
    using Kind = ScriptStep::Kind;
    const double waited = now - _stepStart;
    switch (step.kind) {
        case Kind::WAIT: return waited >= step.seconds;
        case Kind::CARD: {
            engine::Vec2 at;
            if (ScreenQuery::cardSlot(step.slot, at)) {
                if (!tapAtDesignPoint(at.x, at.y)) return fail(step, "the card is off the screen");
                return true;
            }
            if (waited < step.seconds) return false;
            if (step.optional) return true;
            return fail(step, "no table in front to take card slot " + std::to_string(step.slot));
        }
        case Kind::WAIT_FOR:
        case Kind::TAP: {
            engine::Node* node = ScreenQuery::findPressable(step.name, step.tag);
            if (node) {
                const engine::Vec2 at = middleOf(node);
                if (_seenSince < 0 || at.x != _seenX || at.y != _seenY) {
                    _seenSince = now;
                    _seenX = at.x;
                    _seenY = at.y;
                }
                if (now - _seenSince >= kSettleSeconds || step.kind == Kind::WAIT_FOR) {
                    if (step.kind == Kind::WAIT_FOR) return true;
                    if (!tapAtDesignPoint(at.x, at.y)) return fail(step, "the button is off the screen");
                    return true;
                }
            } else {
                _seenSince = -1;
            }
            const double limit = step.seconds;
            if (waited < limit) return false;
            if (step.optional) return true;
            std::ostringstream why;
            if (node)
                why << "\"" << step.name << "\" kept moving";
            else
                why << "no button \"" << step.name << "\"";
            why << " on the screen in front after " << limit << " s";
            return fail(step, why.str());
        }
        case Kind::TAP_AT: {
            engine::Director* director = engine::Director::getInstance();
            const engine::Vec2 design = director->convertWindowToDesign(engine::Vec2(float(step.x), float(step.y)));
            if (!tapAtDesignPoint(design.x, design.y)) return fail(step, "the point is outside the game's view");
            return true;
        }
        case Kind::TYPE: {
            engine::EditBox* field = ScreenQuery::findTextField();
            if (!field) {
                if (waited < step.seconds) return false;
                if (step.optional) return true;
                return fail(step, "no text field on the screen in front");
            }
            if (!field->isEditing()) field->openKeyboard();
            field->insertText(step.value);
            field->closeKeyboard();
            return true;
        }
        case Kind::BACK: _actions.back(); return true;
        case Kind::BACKGROUND: _actions.toBackground(); return true;
        case Kind::FOREGROUND: _actions.toForeground(); return true;
        case Kind::SCREENSHOT: {
            const std::string path = _screenshotDir + step.value;
            _actions.screenshot(path);
            _screenshots.push_back(path);
            return true;
        }
    }
    return fail(step, "cannot be done");
}
