// FontRegistry: font names to files, and opened SDL2_ttf fonts.
#include "engine/FontRegistry.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace engine {

namespace {

// The families we ship with: the Latin faces first, the Japanese face as the glyph fallback.
const char* const kRegular = "DejaVuSans.ttf";
const char* const kBold = "DejaVuSans-Bold.ttf";
const char* const kJapanese = "ipag.ttf";
// A second file name to try for the Japanese face, after the first.
const char* const kJapaneseAlt = "fonts-japanese-gothic.ttf";

// Searched in this order, after the directories added at run time. Each entry ends in a slash
// because the file name is appended directly.
const char* const kSystemDirectories[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/opentype/ipafont-gothic/",
    "/usr/share/fonts/truetype/",
    "/usr/share/fonts/",
};

// stat follows symbolic links, so a link to a font file counts while a directory does not.
bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for the negative values that UTF-8
    // bytes have where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Heavy weights by their usual spellings: "Bold", "-W6" and above, "Heavy", "Black".
bool asksForBold(const std::string& name) {
    const std::string n = lower(name);
    if (n.find("bold") != std::string::npos || n.find("heavy") != std::string::npos ||
        n.find("black") != std::string::npos)
        return true;
    // Looks at the digit after the last "-w": a name ending in "-W6" is bold and one ending in
    // "-W3" is not.
    const size_t w = n.rfind("-w");
    return w != std::string::npos && w + 2 < n.size() && n[w + 2] >= '6' && n[w + 2] <= '9';
}

bool asksForJapanese(const std::string& name) {
    const std::string n = lower(name);
    return n.find("ipa") != std::string::npos || n.find("gothic") != std::string::npos ||
           n.find("mincho") != std::string::npos;
}

// Decodes one UTF-8 code point; malformed bytes come out as U+FFFD, one byte at a time.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes, with -1 for a byte that
    // cannot start a sequence.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    // Also covers a sequence cut off by the end of the string, so the loop below stays inside it.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte, then adds six per continuation byte. E3 81 82 goes
    // 0x3, 0xC1, 0x3042.
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cc >> 6) != 0x2) {
            // Steps over the lead byte alone, so the byte that broke the sequence is decoded
            // afresh on the next call.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

// Line breaks and tabs are skipped because fonts need not have glyphs for them. Empty text is
// covered by any font.
bool hasAllGlyphs(TTF_Font* font, const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = nextCodePoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

}  // namespace

FontRegistry* FontRegistry::getInstance() {
    static FontRegistry instance;
    return &instance;
}

FontRegistry::FontRegistry() {
    _ready = TTF_Init() == 0;
    if (!_ready) logTagged("font", "font library did not start: %s", TTF_GetError());
}

FontRegistry::~FontRegistry() {
    // Fonts are closed before TTF_Quit shuts the library down. Failed opens are stored as null and
    // have nothing to close.
    for (auto& entry : _open)
        if (entry.second) TTF_CloseFont(entry.second);
    if (_ready) TTF_Quit();
}

void FontRegistry::addFontDirectory(const std::string& directory) {
    std::string dir = directory;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // The newest directory goes to the front and wins over earlier ones. That can change the
    // answer for names already looked up, found or not, so the cache is emptied.
    _directories.insert(_directories.begin(), dir);
    _installedCache.clear();
}

std::string FontRegistry::findInstalled(const std::string& fileName) const {
    auto cached = _installedCache.find(fileName);
    if (cached != _installedCache.end()) return cached->second;
    std::string found;
    for (const std::string& dir : _directories)
        if (found.empty() && fileExists(dir + fileName)) found = dir + fileName;
    for (const char* dir : kSystemDirectories)
        if (found.empty() && fileExists(std::string(dir) + fileName)) found = std::string(dir) + fileName;
    // Misses are cached too, as an empty path, so a font file installed later is not noticed until
    // addFontDirectory clears the cache.
    _installedCache[fileName] = found;
    return found;
}

// Lists files in order of preference. A bold Latin name gives the bold face, the two Japanese
// files, then the regular face; a Japanese name puts the Japanese files first. The add helper
// drops files that were not found and repeats, so the first position counts.
std::vector<std::string> FontRegistry::candidateFiles(const std::string& fontName) const {
    std::vector<std::string> files;
    auto add = [&](const std::string& path) {
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    };
    const std::string n = lower(fontName);
    if (endsWith(n, ".ttf") || endsWith(n, ".otf") || endsWith(n, ".ttc")) {
        add(FileUtils::getInstance()->fullPathForFilename(fontName));
    }
    const bool bold = asksForBold(fontName);
    if (asksForJapanese(fontName)) {
        add(findInstalled(kJapanese));
        add(findInstalled(kJapaneseAlt));
    }
    add(findInstalled(bold ? kBold : kRegular));
    add(findInstalled(kJapanese));
    add(findInstalled(kJapaneseAlt));
    add(findInstalled(bold ? kRegular : kBold));
    return files;
}

// Keeps one font per file and size. The registry owns it until its destructor runs, so callers
// must not close it.
TTF_Font* FontRegistry::open(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    auto it = _open.find(key);
    if (it != _open.end()) return it->second;
    TTF_Font* font = _ready ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
    if (!font && _ready) logTagged("font", "cannot open font %s: %s", file.c_str(), TTF_GetError());
    // A failure is stored as null, so the same file and size is neither tried nor logged again.
    _open[key] = font;
    return font;
}

// Returns the first candidate that has every glyph of the text. If none does, the first one that
// opens is used, so some characters may lack a glyph. The result is null only when the library did
// not start or nothing opens.
TTF_Font* FontRegistry::fontFor(const std::string& fontName, int pixelSize, const std::string& utf8Text) {
    if (!_ready) return nullptr;
    pixelSize = std::max(1, pixelSize);
    TTF_Font* first = nullptr;
    for (const std::string& file : candidateFiles(fontName)) {
        TTF_Font* font = open(file, pixelSize);
        if (!font) continue;
        if (!first) first = font;
        if (hasAllGlyphs(font, utf8Text)) return font;
    }
    if (!first) logTagged("font", "no font opens for \"%s\"", fontName.c_str());
    return first;
}

std::string FontRegistry::fileFor(const std::string& fontName, const std::string& utf8Text) {
    TTF_Font* chosen = fontFor(fontName, 16, utf8Text);
    // The cache is searched by pointer to get from the chosen font back to its file. The size
    // passed above serves only to open fonts; glyph coverage decides between them.
    for (const auto& entry : _open)
        if (entry.second == chosen && chosen) return entry.first.first;
    return std::string();
}

}  // namespace engine
