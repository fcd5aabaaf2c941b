/*
 * Reads a sheet's plist with tinyxml2 and its PNG with cairo, so that tests can compare frame data
 * and pixels. Each value is looked up by key in its dict and then matched against a strict text
 * shape, and the first bad value stops the load. Both loaders report trouble through the error
 * string, which they write only on failure, so callers must pass it in empty. A result returned
 * with an error may be partly filled. A frame's rectangle from the plist is what pixels takes to
 * cut that frame out of the decoded texture.
 */
#include "AtlasFile.h"

#include <cairo.h>
#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tools_test {

namespace {

// The whole numbers of text, in order, when text is exactly `shape` with each "#" standing for one.
bool parseNumbers(const char* text, const std::string& shape, std::vector<int>& numbers) {
    // An absent or empty element gives a null text, so callers can pass a lookup result straight
    // in.
    if (!text) return false;
    numbers.clear();
    const char* at = text;
    for (char expected : shape) {
        if (expected != '#') {
            // If the text ends early, its terminating zero differs from the expected character, so
            // the scan stops before reading past the end.
            if (*at++ != expected) return false;
            continue;
        }
        char* end = nullptr;
        // strtol also takes a sign and leading blanks. With shape "{#,#}", the text "{12,-3}"
        // gives 12 and -3.
        const long n = std::strtol(at, &end, 10);
        if (end == at) return false;
        numbers.push_back(static_cast<int>(n));
        at = end;
    }
    // Text left over after the shape is matched makes the whole value invalid.
    return *at == '\0';
}

// The numbers are x, y, width and height in that order; r is left alone when the text does not
// match.
bool parseRect(const char* text, PixelRect& r) {
    std::vector<int> n;
    if (!parseNumbers(text, "{{#,#},{#,#}}", n)) return false;
    r = PixelRect{n[0], n[1], n[2], n[3]};
    return true;
}

bool parseSize(const char* text, int& w, int& h) {
    std::vector<int> n;
    if (!parseNumbers(text, "{#,#}", n)) return false;
    w = n[0];
    h = n[1];
    return true;
}

// The value element that follows <key>name</key> in a plist dict.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* name) {
    for (const tinyxml2::XMLElement* key = dict ? dict->FirstChildElement("key") : nullptr; key;
         key = key->NextSiblingElement("key")) {
        // The value may be a string, a dict or an empty true or false element, so the next sibling
        // is taken whatever its name.
        if (key->GetText() && std::string(key->GetText()) == name) return key->NextSiblingElement();
    }
    return nullptr;
}

const char* textOf(const tinyxml2::XMLElement* dict, const char* name) {
    const tinyxml2::XMLElement* value = valueOf(dict, name);
    return value ? value->GetText() : nullptr;
}

}  // namespace

// Binary mode keeps line endings as they are, so the result can be compared byte for byte.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

AtlasFile AtlasFile::load(const std::string& plistPath, std::string& error) {
    AtlasFile atlas;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(plistPath.c_str()) != tinyxml2::XML_SUCCESS) {
        error = "cannot parse " + plistPath;
        return atlas;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    const tinyxml2::XMLElement* frames = valueOf(top, "frames");
    const tinyxml2::XMLElement* metadata = valueOf(top, "metadata");
    if (!frames || !metadata) {
        error = "no frames or metadata dict in " + plistPath;
        return atlas;
    }
    const tinyxml2::XMLElement* format = valueOf(metadata, "format");
    // The order matters: format is tested for null before it is read.
    if (!format || format->QueryIntText(&atlas.format) != tinyxml2::XML_SUCCESS ||
        !parseSize(textOf(metadata, "size"), atlas.width, atlas.height)) {
        error = "bad metadata in " + plistPath;
        return atlas;
    }
    // The texture names are optional. A missing one becomes empty text, since a std::string cannot
    // be built from a null pointer.
    atlas.textureFileName = textOf(metadata, "textureFileName") ? textOf(metadata, "textureFileName") : "";
    atlas.realTextureFileName = textOf(metadata, "realTextureFileName") ? textOf(metadata, "realTextureFileName") : "";
    for (const tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* dict = key->NextSiblingElement("dict");
        AtlasFrame f;
        const tinyxml2::XMLElement* rotated = valueOf(dict, "rotated");
        // A missing frame dict needs no test of its own: valueOf accepts null, so the first lookup
        // fails and the frame is reported as bad.
        if (!parseRect(textOf(dict, "frame"), f.frame) ||
            !parseRect(textOf(dict, "sourceColorRect"), f.sourceColorRect) ||
            !parseSize(textOf(dict, "sourceSize"), f.sourceWidth, f.sourceHeight) || !rotated) {
            error = std::string("bad frame ") + (key->GetText() ? key->GetText() : "?") + " in " + plistPath;
            return atlas;
        }
        // A plist boolean is carried by the element's name, <true/> or <false/>, and has no text
        // to read.
        f.rotated = std::string(rotated->Name()) == "true";
        f.offset = textOf(dict, "offset") ? textOf(dict, "offset") : "";
        atlas.frames[key->GetText() ? key->GetText() : ""] = f;
    }
    return atlas;
}

AtlasTexture AtlasTexture::load(const std::string& pngPath, std::string& error) {
    AtlasTexture texture;
    cairo_surface_t* png = cairo_image_surface_create_from_png(pngPath.c_str());
    // On failure cairo returns a surface in an error state, not null, so it can be queried and
    // still has to be destroyed. A PNG without an alpha channel decodes to another format and is
    // refused here.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(png) != CAIRO_FORMAT_ARGB32) {
        error = "cannot decode " + pngPath + " as an ARGB32 PNG";
        cairo_surface_destroy(png);
        return texture;
    }
    texture.width = cairo_image_surface_get_width(png);
    texture.height = cairo_image_surface_get_height(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    texture.argb.reserve(size_t(texture.width) * texture.height);
    for (int y = 0; y < texture.height; ++y) {
        // The stride is in bytes and may include padding after the row, so rows are found by
        // stride but only width pixels are copied.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        texture.argb.insert(texture.argb.end(), row, row + texture.width);
    }
    // The pixel data belongs to the surface, so it is released only after the last row is copied.
    cairo_surface_destroy(png);
    return texture;
}

std::vector<uint32_t> AtlasTexture::pixels(const PixelRect& rect) const {
    std::vector<uint32_t> out;
    // A rectangle may touch the edge: in a texture 64 wide, x 60 with width 4 fits, and width 5
    // gives an empty result.
    if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > width || rect.y + rect.h > height)
        return out;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        // Pixels lie row after row without padding, so at width 64 the point (5, 2) is at index 2
        // * 64 + 5 = 133.
        const auto row = argb.begin() + size_t(y) * width + rect.x;
        out.insert(out.end(), row, row + rect.w);
    }
    return out;
}

}  // namespace tools_test
