// SoundRecipe: a list of sounds, each a name and the sox effect chain that synthesises it.
#pragma once

#include "BakeError.h"

#include <string>
#include <vector>

namespace baker {

struct SoundEntry {
    std::string name;               // file stem: [a-z0-9_]+
    std::vector<std::string> args;  // effect arguments, passed to sox one by one
    int line = 0;
};

class SoundRecipe {
public:
    // Lines read "NAME: effect args..."; ":" on its own between effects starts the next chain,
    // and sox plays the chains one after another. Only known effect and waveform words and
    // numeric values are accepted, so a recipe can never name a file or an option for sox.
    static bool parseFile(const std::string& path, std::vector<SoundEntry>& sounds, BakeError& error);
    static bool parse(const std::string& text, const std::string& fileName, std::vector<SoundEntry>& sounds,
                      BakeError& error);
    static bool isAllowedArgument(const std::string& arg);
};

}  // namespace baker
