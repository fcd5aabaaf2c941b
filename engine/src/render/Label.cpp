// Label: line breaking and measuring with SDL2_ttf, rendered into one texture per text.
#include "engine/Label.h"

#include "engine/Director.h"
#include "engine/FontRegistry.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pixels per layout unit. Callers divide by it, so a zero or negative factor becomes 1.
float contentScale() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.f;
}

// Length in bytes of the UTF-8 sequence starting at s[i] (1 for a malformed byte).
size_t sequenceLength(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string counts as one byte, so stepping by the result
    // never passes the end.
    if (i + n > s.size()) n = 1;
    return n;
}

// Width in pixels at the font's current size and outline. Empty text and a failed measurement both
// give 0, which wrapParagraph() takes as fitting.
int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Blanks at a break are dropped, so they neither count in a line's width nor shift centred or
// right-aligned text.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string trimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// Greedy wrapping: break after the last blank (or after any wide character: Japanese has no
// blanks) that keeps the line within maxWidth; a single over-long word is cut between characters.
// Japanese punctuation, closing brackets, small kana and the long-vowel mark never start a line.
bool isNoLineStart(const std::string& ch) {
    // Compared as whole UTF-8 sequences, so `ch` must be one complete character as cut by
    // sequenceLength().
    static const char* const kNoStart[] = {"、", "。", "，", "．", "・", "：", "；", "？", "！", "ー", "…",
                                           "‥",  "）", "」", "』", "】", "〉", "》", "〕", "｝", "］", "ぁ",
                                           "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ",
                                           "ェ", "ォ", "ッ", "ャ", "ュ", "ョ", "々", "ゝ", "ゞ", "ヽ", "ヾ"};
    for (const char* mark : kNoStart)
        if (ch == mark) return true;
    return false;
}

// Appends the lines of one paragraph to `out`. A maxWidth of 0 or less means no limit. An empty
// paragraph still adds one empty line, which keeps blank lines in the text.
void wrapParagraph(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& out) {
    if (maxWidth <= 0 || textWidth(font, paragraph) <= maxWidth) {
        out.push_back(trimRight(paragraph));
        return;
    }
    std::string line;
    size_t lastBreak = 0;   // bytes of `line` up to the last break opportunity
    size_t priorBreak = 0;  // the one before it
    for (size_t i = 0; i < paragraph.size();) {
        const size_t n = sequenceLength(paragraph, i);
        const std::string ch = paragraph.substr(i, n);
        i += n;
        std::string candidate = line + ch;
        // Measured without trailing blanks, so a space that just crosses the edge does not force a
        // break. The `line` check lets a first character through even when it alone is too wide;
        // otherwise the loop would emit empty lines.
        if (!line.empty() && textWidth(font, trimRight(candidate)) > maxWidth) {
            // A mark that may not start a line takes the character before it down with it.
            const size_t cut = isNoLineStart(ch) && lastBreak == line.size() ? priorBreak : lastBreak;
            // Example with room for two characters: for "あい。" the line is "あい", lastBreak is 6 and
            // priorBreak 3. The full stop does not fit and may not start a line, so the cut is at
            // 3, giving "あ" and "い。".
            if (cut > 0) {
                out.push_back(trimRight(line.substr(0, cut)));
                line = trimLeft(line.substr(cut) + ch);
            } else {
                // No break opportunity: the word is cut right before this character.
                out.push_back(trimRight(line));
                line = trimLeft(ch);
            }
            // Both offsets counted bytes of the old line and would point to wrong places in the
            // new one.
            lastBreak = priorBreak = 0;
        } else {
            line = std::move(candidate);
        }
        const unsigned char lead = static_cast<unsigned char>(ch[0]);
        // Lead byte 0xE3 begins at U+3000, so kana, kanji, full-width forms and four-byte
        // characters allow a break after them. Accented Latin letters and the 0xE2 punctuation
        // block do not.
        if (ch == " " || ch == "\t" || (n >= 3 && lead >= 0xE3)) {
            priorBreak = lastBreak;
            lastBreak = line.size();
        }
    }
    if (!line.empty() || out.empty()) out.push_back(trimRight(line));
}

// Draws `surface` (any format) over `dst` (RGBA, width w) at (x, y), alpha "over".
void compose(SDL_Surface* surface, std::vector<uint8_t>& dst, int w, int h, int x, int y) {
    // RGBA32 gives the byte order R, G, B, A on any platform, which the indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int sy = 0; sy < rgba->h; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= h) continue;
        // Rows are stepped by pitch, as SDL may pad them beyond 4 bytes per pixel.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + sy * rgba->pitch;
        for (int sx = 0; sx < rgba->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= w) continue;
            const uint8_t* s = row + sx * 4;
            uint8_t* d = &dst[(size_t(dy) * size_t(w) + size_t(dx)) * 4];
            const float sa = s[3] / 255.f, da = d[3] / 255.f;
            // Colours are stored unpremultiplied, so the weighted sum is divided by the resulting
            // alpha. Over an empty pixel da is 0 and the source colour comes through unchanged;
            // half-transparent white over opaque black gives about 128 with alpha 255.
            const float oa = sa + da * (1 - sa);
            // Both pixels fully transparent: skipped, since the division would be by zero.
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = uint8_t(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// A label whose init fails is deleted before it reaches the autorelease pool; the caller gets
// null.
template <class Init>
Label* makeLabel(Init init) {
    auto* label = new Label();
    if (!init(label)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

}  // namespace

Label* Label::create() {
    return makeLabel([](Label* l) { return l->init(); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel([&](Label* l) {
        // init() lays out the default values once. The fields are then set directly and laid out
        // together, instead of once per setter.
        if (!l->init()) return false;
        l->_text = text;
        l->_fontName = fontName;
        l->_fontSize = fontSize;
        l->_dimensions = dimensions;
        l->_hAlignment = hAlignment;
        l->_vAlignment = vAlignment;
        l->relayout();
        return true;
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The font file travels as the font name; FontRegistry resolves both kinds through the same
    // fontFor() call.
    return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label::Label() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Label::~Label() {
    if (_texture) _texture->release();
}

bool Label::init() {
    if (!Node::init()) return false;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    relayout();
    return true;
}

// Layout happens at once, so the content size is right as soon as the setter returns; the texture
// waits for the next getTexture().
void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (fontName == _fontName) return;
    _fontName = fontName;
    relayout();
}

void Label::setSystemFontSize(float fontSize) {
    if (fontSize == _fontSize) return;
    _fontSize = fontSize;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // A dimension of 0 means "fit the text" on that axis, and negative values are treated the same
    // way.
    _dimensions = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    _hAlignment = alignment;
    // Alignment moves lines inside the texture but changes no line break or width, so a new render
    // is enough.
    _dirty = true;
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    _vAlignment = alignment;
    _dirty = true;
}

void Label::setTextColor(const Color4B& color) {
    // The text colour is baked into the texture, so a change costs a render. The node's own colour
    // is applied as a tint in draw() and costs none.
    if (color == _textColor) return;
    _textColor = color;
    _dirty = true;
}

void Label::enableOutline(const Color4B& color, float width) {
    _outlineColor = color;
    _outlineWidth = std::max(0.f, width);
    // Needs a full layout: the outline narrows the wrapping width and enlarges the block by twice
    // its width.
    relayout();
}

void Label::setLineHeight(float lineHeight) {
    // 0 selects the font's own line skip.
    _lineHeight = std::max(0.f, lineHeight);
    relayout();
}

// Converted back to layout units; 0 when no font was found.
float Label::getLineHeight() const { return float(_linePixels) / contentScale(); }

// Fonts are opened at device pixels to stay sharp under scaling, and at no less than 1 pixel.
int Label::pixelSize() const { return std::max(1, int(std::lround(_fontSize * contentScale()))); }

// Works out lines, widths and block size in pixels, then the content size in layout units.
// render() depends on these results, so a field that affects them must lead here when it changes.
void Label::relayout() {
    _dirty = true;
    _lines.clear();
    _lineWidths.clear();
    // Reset first, so that without a usable font the label has no lines and an automatic size of
    // 0.
    _blockWidth = _blockHeight = _linePixels = 0;
    const float scale = contentScale();
    TTF_Font* font = FontRegistry::getInstance()->fontFor(_fontName, pixelSize(), _text);
    if (font) {
        // Text is measured without outline; the outline is added by hand below. A width left on
        // the font would count it twice.
        TTF_SetFontOutline(font, 0);
        const int outline = int(std::lround(_outlineWidth * scale));
        // The outline takes room on both sides: width 100 at scale 2 with a 3 pixel outline leaves
        // 200 - 6 = 194 pixels for text.
        const int maxWidth = _dimensions.width > 0 ? int(std::floor(_dimensions.width * scale)) - 2 * outline : 0;
        if (!_text.empty()) {
            size_t start = 0;
            while (true) {
                const size_t end = _text.find('\n', start);
                // Each newline ends a paragraph that is wrapped on its own, so a trailing newline
                // yields a last empty line.
                wrapParagraph(font, _text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                              std::max(maxWidth, maxWidth > 0 ? 1 : 0), _lines);
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
        _linePixels = _lineHeight > 0 ? int(std::lround(_lineHeight * scale)) : TTF_FontLineSkip(font);
        for (const std::string& line : _lines) {
            _lineWidths.push_back(textWidth(font, line));
            _blockWidth = std::max(_blockWidth, _lineWidths.back() + 2 * outline);
        }
        // The last line counts with the font height instead of the line skip: three lines at a
        // skip of 30, a font height of 28 and an outline of 2 make 60 + 28 + 4 = 92 pixels.
        if (!_lines.empty()) _blockHeight = _linePixels * int(_lines.size() - 1) + TTF_FontHeight(font) + 2 * outline;
    }
    // A fixed dimension wins over the measured one, even when the text is larger and runs out of
    // the box.
    const float width = _dimensions.width > 0 ? _dimensions.width : float(_blockWidth) / scale;
    const float height = _dimensions.height > 0 ? _dimensions.height : float(_blockHeight) / scale;
    setContentSize(Size(width, height));
}

void Label::render() {
    // Cleared before any early return, so text that cannot be rendered is not tried again on each
    // draw, but after the next change.
    _dirty = false;
    if (_texture) {
        _texture->release();
        _texture = nullptr;
    }
    if (_lines.empty() || _blockWidth <= 0 || _blockHeight <= 0) return;
    // Asked for with the same arguments as in relayout(), so that the glyphs match the widths
    // measured there.
    TTF_Font* font = FontRegistry::getInstance()->fontFor(_fontName, pixelSize(), _text);
    if (!font) return;
    const float scale = contentScale();
    const int outline = int(std::lround(_outlineWidth * scale));
    // Lines are aligned inside the label's width (or the text block's when it fits the text).
    const int boxWidth = std::max(_blockWidth, int(std::lround(getContentSize().width * scale)));
    // Starts fully transparent; each line is composed onto it.
    std::vector<uint8_t> pixels(size_t(boxWidth) * size_t(_blockHeight) * 4, 0);
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (_lines[i].empty()) continue;
        int x = outline;
        // For a box of 200, a line of 80 and an outline of 2, CENTER starts at 60 and RIGHT at
        // 118. The start is that of the bare text, without its outline.
        if (_hAlignment == TextHAlignment::CENTER) x = (boxWidth - _lineWidths[i]) / 2;
        if (_hAlignment == TextHAlignment::RIGHT) x = boxWidth - outline - _lineWidths[i];
        const int y = int(i) * _linePixels + outline;
        // The outline goes down first so that the fill covers its inner part. Its surface is
        // larger by the outline width on each side, hence the shift up and left.
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
            const SDL_Color oc{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a};
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, _lines[i].c_str(), oc)) {
                compose(s, pixels, boxWidth, _blockHeight, x - outline, y - outline);
                SDL_FreeSurface(s);
            }
            // Back to 0 before the fill is rendered, and for the next measurement with this font.
            TTF_SetFontOutline(font, 0);
        }
        const SDL_Color fc{_textColor.r, _textColor.g, _textColor.b, _textColor.a};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, _lines[i].c_str(), fc)) {
            compose(s, pixels, boxWidth, _blockHeight, x, y);
            SDL_FreeSurface(s);
        } else {
            logTagged("label", "cannot render \"%s\": %s", _lines[i].c_str(), TTF_GetError());
        }
    }
    _texture = new Texture2D();
    // The pixel buffer is moved into the call, so it must not be read afterwards. On failure the
    // label holds no texture and draws nothing.
    if (!_texture->initWithPixels(std::move(pixels), boxWidth, _blockHeight)) {
        _texture->release();
        _texture = nullptr;
    }
}

// The returned texture belongs to the label and is released by the next render, so a caller that
// keeps it needs its own reference.
Texture2D* Label::getTexture() {
    if (_dirty) render();
    return _texture;
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    const float scale = contentScale();
    // From device pixels back to layout units, undoing the scale used for rendering.
    const Size size = texture->getContentSizeInPixels() / scale;
    float x = 0;
    // Text wider than the box gives a negative x: a texture of 60 in a box of 50 starts at -5 and
    // overhangs equally on both sides.
    if (_hAlignment == TextHAlignment::CENTER) x = (_contentSize.width - size.width) / 2;
    if (_hAlignment == TextHAlignment::RIGHT) x = _contentSize.width - size.width;
    // y up: the text block hangs from the top of the box for TOP.
    float y = _contentSize.height - size.height;
    // In a box 100 high, a block of 40 sits at y 60 for TOP, 30 for CENTER and 0 for BOTTOM.
    if (_vAlignment == TextVAlignment::CENTER) y = (_contentSize.height - size.height) / 2;
    if (_vAlignment == TextVAlignment::BOTTOM) y = 0;
    TexelRegion region;
    region.rect = Rect(Vec2::ZERO, texture->getContentSizeInPixels());
    const Color3B& c = getDisplayedColor();
    renderer.drawTexturedRect(*texture, region, nodeToWorld, Rect(x, y, size.width, size.height),
                              Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
}

}  // namespace engine
