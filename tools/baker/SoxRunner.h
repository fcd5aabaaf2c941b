// SoxRunner: runs sox as a child process with an argument vector (no shell) to synthesise one sound.
#pragma once

#include <string>
#include <vector>

namespace baker {

class SoxRunner {
public:
    // Synthesises into `outputPath` (Ogg Vorbis) from null input through the effect `args`, with
    // sox's fixed random seed so the same recipe bakes the same bytes. The file appears only on
    // success.
    static bool synthesize(const std::string& soxPath, const std::string& outputPath,
                           const std::vector<std::string>& args, std::string& problem);
};

}  // namespace baker
