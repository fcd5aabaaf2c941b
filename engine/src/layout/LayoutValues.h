// Reading layout property values: points or percentages, pairs, colours and names of enums.
// Bad values are logged with the file and node path and replaced by the given fallback.
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Value.h"

#include <string>

namespace engine {
namespace layout_values {

// A number of points, or a string: "12", "12pt", "50%" (of `extent`).
float readLength(const Value& v, float extent, float fallback, const std::string& source, const std::string& path);
// [x, y] with readLength on each against the parent's width / height.
Vec2 readVec2(const Value& v, const Vec2& fallback, const std::string& source, const std::string& path,
              const Size& parent = Size::ZERO);
Size readSize(const Value& v, const Size& fallback, const std::string& source, const std::string& path,
              const Size& parent = Size::ZERO);
// [r, g, b] 0..255.
Color3B readColor(const Value& v, const Color3B& fallback, const std::string& source, const std::string& path);
// A number that fits an int.
int readInt(const Value& v, int fallback);
float readFloat(const Value& v, float fallback);
bool readBool(const Value& v, bool fallback);
// A string value, "" when absent or not a string.
std::string readString(const Value& v);

}  // namespace layout_values
}  // namespace engine
