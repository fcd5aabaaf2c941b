/*
 * Turns recipe text into a checked list of named sox argument lists. Both entry points let
 * RecipeLexer split the text into lines of tokens and hand these to parseLines, which works
 * through name, arguments and the leading "synth" of each line. The first violation ends the parse
 * with an error carrying the line number. Arguments are matched against a fixed word list and two
 * patterns, and whatever fits none of them is refused.
 */
#include "SoundRecipe.h"

#include "RecipeLexer.h"

#include <regex>
#include <set>

namespace baker {

namespace {

const std::regex kSoundName("[a-z0-9_]+");
// Numbers with units and ranges: 0.12, -3, 440-880, 440:880, 0:01.5, %-12, 1v0.5, 80%.
const std::regex kNumeric("%?[-+]?[0-9.][-+0-9.:%,/a-z]*");
// Note names: C4, A#3, Eb2.
const std::regex kNote("[A-G][#b]?[0-9]");

// Effects that only shape the sound (no file access, no chain restarts) and synth's words.
const std::set<std::string> kWords = {
    "synth",    "fade",       "vol",        "gain",      "norm",       "pad",       "trim",      "repeat",    "reverse",
    "reverb",   "echo",       "echos",      "chorus",    "flanger",    "phaser",    "tremolo",   "overdrive", "lowpass",
    "highpass", "bandpass",   "bandreject", "bass",      "treble",     "equalizer", "remix",     "channels",  "rate",
    "speed",    "pitch",      "tempo",      "delay",     "compand",    "contrast",  "dcshift",   "sine",      "sin",
    "square",   "sq",         "triangle",   "tri",       "sawtooth",   "saw",       "trapezium", "trap",      "exp",
    "noise",    "whitenoise", "tpdfnoise",  "pinknoise", "brownnoise", "pluck",     "pl",        "create",    "mix",
    "amod",     "fmod",       "q",          "h",         "t",          "l",         "p",         "-",         ":",
};

// Declared ahead so that both entry points can call it; the body follows in the reopened unnamed
// namespace.
bool parseLines(const std::vector<RecipeLine>& lines, const std::string& path, std::vector<SoundEntry>& sounds,
                BakeError& error);

}  // namespace

// regex_match must cover the whole argument. "-3" passes as a number, but "-n" does not, because a
// digit or dot has to follow the sign.
bool SoundRecipe::isAllowedArgument(const std::string& arg) {
    return kWords.count(arg) || std::regex_match(arg, kNumeric) || std::regex_match(arg, kNote);
}

bool SoundRecipe::parseFile(const std::string& path, std::vector<SoundEntry>& sounds, BakeError& error) {
    std::vector<RecipeLine> lines;
    // If reading fails, parseLines is not run and `sounds` keeps its earlier content.
    return RecipeLexer::readFile(path, lines, error) && parseLines(lines, path, sounds, error);
}

bool SoundRecipe::parse(const std::string& text, const std::string& fileName, std::vector<SoundEntry>& sounds,
                        BakeError& error) {
    std::vector<RecipeLine> lines;
    return RecipeLexer::lex(text, fileName, lines, error) && parseLines(lines, fileName, sounds, error);
}

namespace {

bool parseLines(const std::vector<RecipeLine>& lines, const std::string& path, std::vector<SoundEntry>& sounds,
                BakeError& error) {
    // Results replace what the caller passed in. After an error the list holds the sounds accepted
    // before the bad line, so it is complete only when true is returned.
    sounds.clear();
    std::set<std::string> names;
    for (const RecipeLine& line : lines) {
        SoundEntry entry;
        entry.line = line.number;
        size_t i = 0;
        // Needs at least one token per line. A quoted first token counts as no name and ends in
        // the name error below.
        std::string head = line.tokens[0].quoted ? std::string() : line.tokens[0].text;
        // Accepts both "beep: synth" and "beep : synth"; `i` is left at the first argument. The
        // size test stops a lone ":" from being taken as a name with its colon.
        if (head.size() > 1 && head.back() == ':') {
            entry.name = head.substr(0, head.size() - 1);
            i = 1;
        } else if (line.tokens.size() > 1 && line.tokens[1].is(":")) {
            entry.name = head;
            i = 2;
        }
        // A line without a colon also lands here, since its name stayed empty.
        if (entry.name.empty() || !std::regex_match(entry.name, kSoundName)) {
            error = {path, line.number, "expected 'NAME: effects...' with a name of a-z, 0-9 and '_'"};
            return false;
        }
        // Names must be unique because SoundBaker derives the output file from them; a second
        // "beep" would replace the first one's file.
        if (!names.insert(entry.name).second) {
            error = {path, line.number, "sound '" + entry.name + "' is defined twice"};
            return false;
        }
        for (; i < line.tokens.size(); ++i) {
            const Token& token = line.tokens[i];
            // Quoting is refused even around an allowed word.
            if (token.quoted || !SoundRecipe::isAllowedArgument(token.text)) {
                error = {path, line.number, "'" + token.text + "' is not an allowed sox effect word or value"};
                return false;
            }
            entry.args.push_back(token.text);
        }
        // SoxRunner gives sox a null input, so the chain has to begin by generating a signal.
        if (entry.args.empty() || entry.args[0] != "synth") {
            error = {path, line.number, "sound '" + entry.name + "' must start with 'synth'"};
            return false;
        }
        sounds.push_back(std::move(entry));
    }
    if (sounds.empty()) {
        error = {path, 0, "no sounds in the recipe"};
        return false;
    }
    return true;
}

}  // namespace

}  // namespace baker
