// AtlasReader: plist sprite-sheet dictionaries to frame descriptions.
#include "engine/AtlasReader.h"

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

// Turns the property-list dictionary of a sprite sheet into a texture name, a format number and a
// list of frames. The read method checks the frames dictionary and the format first, and either
// one being wrong fails the whole call. Each entry is then decoded by format: plain number fields
// for 0, brace-delimited strings for 1 to 3, with other key names in 3. A bad entry is only noted
// in problems and skipped. Geometry strings go through parsePoint, parseSize and parseRect, which
// share parseNumbers and write their output only on success.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// A missing key reads as 0, which makes every field of a format 0 frame optional.
float number(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v ? v->asFloat() : 0.f;
}

// A missing key gives empty text, which parseNumbers rejects, so a required geometry string that
// is absent fails like a malformed one.
std::string text(const ValueMap& map, const char* key) {
    const Value* v = find(map, key);
    return v ? v->asString() : std::string();
}

// Reads up to `count` numbers separated by commas and braces; the braces must balance and
// nothing else may appear.
bool parseNumbers(const std::string& s, float* out, int count) {
    int found = 0, depth = 0;
    const char* p = s.c_str();
    // A number may come only after '{' or ','. "{1 2}" fails because a space does not allow a
    // second one, and "1,2" fails for lack of an opening brace.
    bool expectNumber = false;
    while (*p) {
        const char c = *p;
        if (c == '{') {
            ++depth;
            expectNumber = true;
            ++p;
        } else if (c == '}') {
            // Catches a closing brace that has no partner as soon as it appears, as in "}{".
            if (--depth < 0) return false;
            ++p;
        } else if (c == ',' || c == ' ' || c == '\t') {
            if (c == ',') expectNumber = true;
            ++p;
        } else {
            // The count test also protects `out`, which has room for exactly `count` numbers.
            if (!expectNumber || found == count) return false;
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // strtof accepts "nan" and "inf", hence the finite test. When it consumes nothing, p
            // would never advance.
            if (end == p || !std::isfinite(v)) return false;
            out[found++] = v;
            expectNumber = false;
            p = end;
        }
    }
    // "{{2,4},{30,40}}" ends with depth 0 and four numbers. Too few numbers or an unclosed brace
    // fails here.
    return depth == 0 && found == count;
}

// Every comparison with NaN is false, so a NaN in any of the four fields is rejected too.
bool sane(const Rect& r) { return r.size.width >= 0 && r.size.height >= 0 && r.origin.x >= 0 && r.origin.y >= 0; }

}  // namespace

bool AtlasReader::parsePoint(const std::string& s, Vec2& out) {
    float v[2];
    if (!parseNumbers(s, v, 2)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool AtlasReader::parseSize(const std::string& s, Size& out) {
    float v[2];
    if (!parseNumbers(s, v, 2)) return false;
    out = Size(v[0], v[1]);
    return true;
}

bool AtlasReader::parseRect(const std::string& s, Rect& out) {
    float v[4];
    if (!parseNumbers(s, v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// Accepts a name only if it is relative and no component climbs to the parent directory. Both
// slash kinds count as separators, and a colon is refused because it can introduce a drive letter.
bool AtlasReader::isSafeRelativeName(const std::string& name) {
    // An embedded NUL is refused because C file functions would stop reading the name there.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string::npos) return false;
    if (name.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        // Whole components are compared, so "a/../b" is rejected while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0) return false;
        // After the last component start is size + 1, which ends the loop. A trailing slash leaves
        // one empty component, which is harmless.
        start = end + 1;
    }
    return true;
}

// Returns true even if some or all frames were skipped, so callers need to look at problems as
// well. Anything already in `out` is discarded.
bool AtlasReader::read(const ValueMap& dict, AtlasDescription& out) {
    out = AtlasDescription();
    const Value* frames = find(dict, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        out.problems.push_back("no frames dictionary");
        return false;
    }
    // Stays 0 when there is no metadata dictionary or it has no format key.
    double format = 0;
    if (const Value* meta = find(dict, "metadata"); meta && meta->getType() == Value::Type::MAP) {
        const ValueMap& m = meta->asValueMap();
        format = number(m, "format");
        out.textureFileName = text(m, "textureFileName");
        if (out.textureFileName.empty()) out.textureFileName = text(m, "realTextureFileName");
    }
    // Checked before the cast: a number outside int's range must not reach it.
    if (!(format >= 0 && format <= 3)) {
        out.problems.push_back("unsupported format " + Value(format).asString());
        return false;
    }
    out.format = int(format);
    for (const auto& entry : frames->asValueMap()) {
        if (entry.second.getType() != Value::Type::MAP) {
            out.problems.push_back(entry.first + ": not a dictionary");
            continue;
        }
        const ValueMap& f = entry.second.asValueMap();
        AtlasFrame frame;
        frame.name = entry.first;
        bool ok = true;
        if (out.format == 0) {
            frame.rectInPixels = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
            frame.offsetInPixels = Vec2(number(f, "offsetX"), number(f, "offsetY"));
            // Old tools wrote negative original sizes.
            frame.originalSizeInPixels =
                Size(std::fabs(number(f, "originalWidth")), std::fabs(number(f, "originalHeight")));
            // One NaN or infinity makes the whole sum non-finite, so a single test covers all
            // eight numbers.
            ok = std::isfinite(frame.rectInPixels.origin.x + frame.rectInPixels.origin.y +
                               frame.rectInPixels.size.width + frame.rectInPixels.size.height + frame.offsetInPixels.x +
                               frame.offsetInPixels.y + frame.originalSizeInPixels.width +
                               frame.originalSizeInPixels.height);
        } else if (out.format == 1 || out.format == 2) {
            ok = parseRect(text(f, "frame"), frame.rectInPixels);
            // Optional keys may be missing, but one that is present and malformed spoils the
            // frame.
            if (ok && find(f, "offset")) ok = parsePoint(text(f, "offset"), frame.offsetInPixels);
            if (ok && find(f, "sourceSize")) ok = parseSize(text(f, "sourceSize"), frame.originalSizeInPixels);
            if (out.format == 2) {
                const Value* rotated = find(f, "rotated");
                frame.rotated = rotated && rotated->asBool();
            }
        } else {
            Size spriteSize;
            ok = parseRect(text(f, "textureRect"), frame.rectInPixels);
            if (ok && find(f, "spriteSize")) ok = parseSize(text(f, "spriteSize"), spriteSize);
            // spriteSize replaces only the size and keeps the origin: textureRect
            // {{10,20},{30,50}} with spriteSize {28,48} gives 28 by 48 at 10,20.
            if (ok && find(f, "spriteSize")) frame.rectInPixels.size = spriteSize;
            if (ok && find(f, "spriteOffset")) ok = parsePoint(text(f, "spriteOffset"), frame.offsetInPixels);
            if (ok && find(f, "spriteSourceSize"))
                ok = parseSize(text(f, "spriteSourceSize"), frame.originalSizeInPixels);
            const Value* rotated = find(f, "textureRotated");
            frame.rotated = rotated && rotated->asBool();
            if (const Value* aliases = find(f, "aliases"); aliases && aliases->getType() == Value::Type::VECTOR)
                for (const Value& alias : aliases->asValueVector())
                    if (!alias.asString().empty()) frame.aliases.push_back(alias.asString());
        }
        // Offsets are not tested for sign, since a trimmed frame may be shifted either way.
        if (!ok || !sane(frame.rectInPixels) || frame.originalSizeInPixels.width < 0 ||
            frame.originalSizeInPixels.height < 0) {
            out.problems.push_back(entry.first + ": bad geometry");
            continue;
        }
        // A missing untrimmed size means the frame was not trimmed.
        if (frame.originalSizeInPixels.width == 0 && frame.originalSizeInPixels.height == 0)
            frame.originalSizeInPixels = frame.rectInPixels.size;
        out.frames.push_back(std::move(frame));
    }
    return true;
}

}  // namespace engine
