/*
 * Parses the whole recipe before running sox once per sound in recipe order, so a malformed recipe
 * produces no output, while a sox failure stops the run and leaves the sounds already finished in
 * place.
 */
#include "SoundBaker.h"

#include "SoundRecipe.h"
#include "SoxRunner.h"

namespace baker {

bool SoundBaker::bake(const std::string& recipePath, const std::string& directory, const std::string& soxPath,
                      BakeError& error) {
    std::vector<SoundEntry> sounds;
    if (!SoundRecipe::parseFile(recipePath, sounds, error)) return false;
    for (const SoundEntry& sound : sounds) {
        std::string problem;
        if (!SoxRunner::synthesize(soxPath, directory + "/" + sound.name + ".ogg", sound.args, problem)) {
            // The entry's line number ties a sox failure to its place in the recipe.
            error = {recipePath, sound.line, "sound '" + sound.name + "': " + problem};
            return false;
        }
    }
    return true;
}

}  // namespace baker
