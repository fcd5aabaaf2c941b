// AtlasRecipeParser: reads a sprite-sheet recipe (format in docs/atlas-recipes.md) into an
// AtlasRecipe, expanding styles, lists and "for" loops. Errors name the file and line.
#pragma once

#include "AtlasRecipe.h"
#include "BakeError.h"

#include <string>

namespace baker {

class AtlasRecipeParser {
public:
    static bool parseFile(const std::string& path, AtlasRecipe& recipe, BakeError& error);
    // `fileName` is only used in messages.
    static bool parse(const std::string& text, const std::string& fileName, AtlasRecipe& recipe, BakeError& error);
};

}  // namespace baker
