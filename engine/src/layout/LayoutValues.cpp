// Layout property values.
#include "LayoutValues.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace layout_values {

namespace {
bool isNumber(const Value& v) {
    auto t = v.getType();
    // Strings are not numbers here, even "12"; readLength alone parses text, so readInt and
    // readFloat give their fallback for it.
    return t == Value::Type::INTEGER || t == Value::Type::FLOAT || t == Value::Type::DOUBLE;
}

void complain(const std::string& source, const std::string& path, const char* what, const Value& v) {
    logTagged("layout", "%s: %s: bad %s %s (ignored)", source.c_str(), path.c_str(), what, v.getDescription().c_str());
}

// Besides infinities and NaN this turns away magnitudes of 1e7 and above, so 9999999 passes and
// 10000000 does not.
bool finite(double d) { return std::isfinite(d) && std::fabs(d) < 1e7; }
}  // namespace

float readLength(const Value& v, float extent, float fallback, const std::string& source, const std::string& path) {
    if (isNumber(v)) {
        double d = v.asDouble();
        if (finite(d)) return float(d);
    } else if (v.getType() == Value::Type::STRING) {
        std::string s = v.asString();
        bool percent = false;
        if (!s.empty() && s.back() == '%') {
            percent = true;
            // With extent 200, "50%" becomes "50" here and ends as 50 * 200 / 100 = 100.
            s.pop_back();
        } else if (s.size() > 2 && s.compare(s.size() - 2, 2, "pt") == 0) {
            s.resize(s.size() - 2);
        }
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would reject a good number.
        errno = 0;
        double d = std::strtod(s.c_str(), &end);
        // The whole text must be consumed, so "12px" fails at 'p'. The empty test catches a lone
        // "%", which strtod would leave with end on the terminator and a result of 0. The limit
        // applies to the percentage itself, before scaling.
        if (!s.empty() && end && *end == '\0' && errno == 0 && finite(d))
            return float(percent ? d * extent / 100.0 : d);
    }
    complain(source, path, "length", v);
    return fallback;
}

Vec2 readVec2(const Value& v, const Vec2& fallback, const std::string& source, const std::string& path,
              const Size& parent) {
    const ValueVector& a = v.asValueVector();
    if (v.getType() != Value::Type::VECTOR || a.size() != 2) {
        complain(source, path, "pair", v);
        return fallback;
    }
    // Each half falls back on its own: with a parent 200 wide and fallback (1, 2), ["50%", "x"]
    // gives (100, 2) and logs one complaint.
    return Vec2(readLength(a[0], parent.width, fallback.x, source, path),
                readLength(a[1], parent.height, fallback.y, source, path));
}

Size readSize(const Value& v, const Size& fallback, const std::string& source, const std::string& path,
              const Size& parent) {
    // Null counts as absent and is not logged, unlike other values that are not pairs.
    if (v.isNull()) return fallback;
    Vec2 p = readVec2(v, Vec2(fallback.width, fallback.height), source, path, parent);
    // Negative sides become 0, including those taken from the fallback in readVec2.
    return Size(std::max(0.f, p.x), std::max(0.f, p.y));
}

Color3B readColor(const Value& v, const Color3B& fallback, const std::string& source, const std::string& path) {
    const ValueVector& a = v.asValueVector();
    // Elements after the third are ignored, so a four-element vector is accepted.
    if (v.getType() != Value::Type::VECTOR || a.size() < 3 || !isNumber(a[0]) || !isNumber(a[1]) || !isNumber(a[2])) {
        complain(source, path, "colour", v);
        return fallback;
    }
    // Clamping comes before the narrowing cast, which would otherwise wrap: 300 gives 255, not 44.
    auto channel = [](const Value& c) { return uint8_t(std::clamp(c.asInt(), 0, 255)); };
    return Color3B(channel(a[0]), channel(a[1]), channel(a[2]));
}

int readInt(const Value& v, int fallback) {
    if (!isNumber(v)) return fallback;
    double d = v.asDouble();
    // Converting a double outside the int range is undefined, so the range is tested before the
    // cast. Fractions are then cut toward zero: 2.9 gives 2, -2.9 gives -2.
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0) return fallback;
    return int(d);
}

float readFloat(const Value& v, float fallback) {
    if (!isNumber(v)) return fallback;
    double d = v.asDouble();
    return finite(d) ? float(d) : fallback;
}

bool readBool(const Value& v, bool fallback) { return v.getType() == Value::Type::BOOLEAN ? v.asBool() : fallback; }

std::string readString(const Value& v) { return v.getType() == Value::Type::STRING ? v.asString() : ""; }

}  // namespace layout_values
}  // namespace engine
