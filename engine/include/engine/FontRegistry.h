// FontRegistry: maps the font names that layouts and the game ask for ("HiraKakuProN-W3",
// "DejaVu Sans Bold", a .ttf file) to installed font files, with a fallback chain per name so
// Japanese text finds a font that has its glyphs. Opens each font once per pixel size.
// Reached through getInstance(); used from the frame thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontRegistry {
public:
    static FontRegistry* getInstance();

    // Font files tried for `fontName`, best first: the name itself when it is a font file found
    // through FileUtils, then the installed family for the name (bold for names that ask for a
    // heavy weight), then the other installed fonts as glyph fallbacks.
    std::vector<std::string> candidateFiles(const std::string& fontName) const;

    // The first font of the chain that has every glyph of `utf8Text` (the first font that opens
    // when none has them all), at `pixelSize`. Null (logged once per name) when no font opens.
    TTF_Font* fontFor(const std::string& fontName, int pixelSize, const std::string& utf8Text);
    // The font file chosen for the text (for logs and tests); "" when none opens.
    std::string fileFor(const std::string& fontName, const std::string& utf8Text);

    // Extra directories searched for the installed families (tests, a packaged app). Searched
    // before the system's font directories.
    void addFontDirectory(const std::string& directory);

    // True when the font library started.
    bool isAvailable() const { return _ready; }

private:
    FontRegistry();
    ~FontRegistry();
    std::string findInstalled(const std::string& fileName) const;
    TTF_Font* open(const std::string& file, int pixelSize);

    bool _ready = false;
    std::vector<std::string> _directories;
    std::map<std::pair<std::string, int>, TTF_Font*> _open;  // null entries: failed to open
    mutable std::map<std::string, std::string> _installedCache;
};

}  // namespace engine
