// RecipeValues: parsing of the small value forms recipes use (numbers, points, colours, weights).
#pragma once

#include "AtlasRecipe.h"

#include <string>
#include <utility>
#include <vector>

namespace baker {

class RecipeValues {
public:
    // A finite decimal number, the whole token ("12", "-0.5", "1e2").
    static bool number(const std::string& text, double& out);
    // "X,Y".
    static bool point(const std::string& text, std::pair<double, double>& out);
    // "#rgb", "#rrggbb", "#rrggbbaa", "white", "black".
    static bool color(const std::string& text, Rgba& out);
    // thin light normal medium semibold bold heavy, or 100..1000.
    static bool weight(const std::string& text, int& out);
    static std::vector<std::string> split(const std::string& text, char separator);
};

}  // namespace baker
