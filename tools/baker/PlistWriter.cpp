/*
 * Builds the property list that tells a sprite loader where each frame sits in the texture.
 * write() streams it through an XMLPrinter from top to bottom: a "frames" dictionary, then
 * "metadata". A plist dictionary is a flat run of key and value elements, so each key must come
 * directly before its value.
 */
#include "PlistWriter.h"

#include <tinyxml2.h>

namespace baker {

namespace {

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

// rectText(2, 4, 30, 40) gives "{{2,4},{30,40}}".
std::string rectText(int x, int y, int w, int h) { return "{" + sizeText(x, y) + "," + sizeText(w, h) + "}"; }

// PushText escapes characters such as & and <, so names can hold them.
void keyString(tinyxml2::XMLPrinter& out, const char* key, const std::string& value) {
    out.OpenElement("key");
    out.PushText(key);
    out.CloseElement();
    out.OpenElement("string");
    out.PushText(value.c_str());
    out.CloseElement();
}

}  // namespace

std::string PlistWriter::write(const std::string& textureFileName, int textureWidth, int textureHeight,
                               const std::map<std::string, PlistFrame>& frames) {
    tinyxml2::XMLPrinter out;
    out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
    out.OpenElement("plist");
    out.PushAttribute("version", "1.0");
    out.OpenElement("dict");

    out.OpenElement("key");
    out.PushText("frames");
    out.CloseElement();
    out.OpenElement("dict");
    for (const auto& [name, f] : frames) {
        out.OpenElement("key");
        out.PushText(name.c_str());
        out.CloseElement();
        out.OpenElement("dict");
        keyString(out, "frame", rectText(f.x, f.y, f.width, f.height));
        // Frames are stored untrimmed, so the offset is zero and the source rectangle below covers
        // the full frame.
        keyString(out, "offset", "{0,0}");
        out.OpenElement("key");
        out.PushText("rotated");
        out.CloseElement();
        // Opened and closed with no text, since a plist boolean is an empty element.
        out.OpenElement("false");
        out.CloseElement();
        keyString(out, "sourceColorRect", rectText(0, 0, f.width, f.height));
        keyString(out, "sourceSize", sizeText(f.width, f.height));
        out.CloseElement();
    }
    out.CloseElement();

    out.OpenElement("key");
    out.PushText("metadata");
    out.CloseElement();
    out.OpenElement("dict");
    out.OpenElement("key");
    out.PushText("format");
    out.CloseElement();
    out.OpenElement("integer");
    out.PushText(2);
    out.CloseElement();
    keyString(out, "realTextureFileName", textureFileName);
    keyString(out, "size", sizeText(textureWidth, textureHeight));
    keyString(out, "textureFileName", textureFileName);
    out.CloseElement();

    out.CloseElement();
    out.CloseElement();
    // The printer owns this buffer; returning a std::string copies it before the printer goes.
    return out.CStr();
}

}  // namespace baker
