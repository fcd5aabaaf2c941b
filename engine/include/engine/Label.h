// Label: a node showing text in a system font (names mapped to installed fonts by FontRegistry):
// line breaks at "\n", word wrap at the dimensions' width, horizontal and vertical alignment,
// text colour, optional outline. The text is rendered into a texture when first drawn after a
// change; the content size is measured at once, so layout code can read it right after setString.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // Autoreleased labels. `fontSize` is in points; a zero dimension means "as wide/tall as the
    // text". A font that cannot be found falls back to the installed default.
    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // The same with a font file (resolved through FileUtils) as the font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    Label();
    ~Label() override;
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _fontName; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _fontSize; }

    // Wrap width and box height in points (0 = fit the text).
    void setDimensions(float width, float height);
    void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return _dimensions; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setAlignment(TextHAlignment h, TextVAlignment v) {
        setHorizontalAlignment(h);
        setVerticalAlignment(v);
    }

    // Colour of the glyphs (white by default); the node's colour and opacity tint on top.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // An outline of `width` points around the glyphs; width 0 turns it off.
    void enableOutline(const Color4B& color, float width);
    void disableOutline() { enableOutline(_outlineColor, 0); }

    // Distance between baselines, in points (the font's own line spacing until set; 0 resets).
    void setLineHeight(float lineHeight);
    float getLineHeight() const;

    // The lines shown after breaking and wrapping.
    const std::vector<std::string>& getLines() const { return _lines; }
    int getStringNumLines() const { return int(_lines.size()); }
    // The rendered text (rendered now if needed); null for empty text or when no font opens.
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void relayout();  // breaks lines and sets the content size
    void render();    // makes _texture from _lines
    int pixelSize() const;

    std::string _text;
    std::string _fontName;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    float _outlineWidth = 0;
    float _lineHeight = 0;  // 0: the font's

    std::vector<std::string> _lines;
    std::vector<int> _lineWidths;                            // pixels
    int _blockWidth = 0, _blockHeight = 0, _linePixels = 0;  // pixels
    Texture2D* _texture = nullptr;                           // retained
    bool _dirty = true;
};

}  // namespace engine
