// MyHelpers: numbers drawn with one digit sprite per character.
#include "util/MyHelpers.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "ui/MyHelpersSprite.h"

namespace MyHelpers {

namespace {

// The word that stands in for "%d" in the frame name of each sign the sheets draw.
const char* signWord(char c) {
    // Letters match as capitals only, and '-' has no word, so the sign of a negative value ends up
    // as a character without a frame.
    switch (c) {
        case '#': return "sharp";
        case '$': return "dol";
        case '+': return "plus";
        case ',': return "comma";
        case '.': return "period";
        case '/': return "slash";
        case ':': return "colon";
        case 'D': return "down";
        case 'U': return "up";
        case '\\': return "yen";
        default: return nullptr;
    }
}

// Only the first "%d" is replaced, as plain text and not by printf rules: in "text_l%d" it sits at
// position 6, so "comma" gives "text_lcomma". Without a marker the result is "", which callers
// take as "no sprite". The test must stay ahead of replace(), which throws when the position is
// past the end.
std::string replaceMarker(const std::string& format, const std::string& with) {
    std::string name = format;
    size_t at = name.find("%d");
    if (at == std::string::npos) return std::string();
    return name.replace(at, 2, with);
}

// Hidden and null sprites count as zero, so this is the width of the number shown, not of the
// whole pool.
float totalVisibleWidth(const std::vector<engine::Sprite*>& sprites) {
    float width = 0;
    for (engine::Sprite* sprite : sprites)
        if (sprite != nullptr && sprite->isVisible()) width += sprite->getContentSize().width;
    return width;
}

// The move is relative and includes hidden sprites, so the spacing inside the row is kept.
void shiftAll(const std::vector<engine::Sprite*>& sprites, float dx) {
    for (engine::Sprite* sprite : sprites)
        if (sprite != nullptr) sprite->setPositionX(sprite->getPositionX() + dx);
}

}  // namespace

std::string getNumberFrameName(char c, const std::string& format) {
    if (c >= '0' && c <= '9') return replaceMarker(format, std::string(1, c));
    const char* word = signWord(c);
    return word != nullptr ? replaceMarker(format, word) : std::string();
}

// The value becomes bare digits without grouping; a number with commas has to come through the
// text overload.
void applyNumber(const std::vector<engine::Sprite*>& sprites, int value, const std::string& format) {
    applyNumber(sprites, std::to_string(value), format);
}

void applyNumber(const std::vector<engine::Sprite*>& sprites, const std::string& text, const std::string& format) {
    for (engine::Sprite* sprite : sprites)
        if (sprite != nullptr) sprite->setVisible(false);
    // Right-aligned: the last character on the last sprite.
    size_t slot = sprites.size();
    // With three sprites, "12" puts '2' on sprite 2 and '1' on sprite 1 and leaves sprite 0
    // hidden, while "1234" shows 234. The slot is used up before the checks, so a null sprite or a
    // character without a frame leaves a gap instead of moving the rest.
    for (size_t i = text.size(); i > 0 && slot > 0; --i) {
        engine::Sprite* sprite = sprites[--slot];
        std::string frame = getNumberFrameName(text[i - 1], format);
        if (sprite == nullptr) continue;
        if (frame.empty()) {
            engine::logTagged("helpers", "applyNumber: no sprite for '%c' in \"%s\"", text[i - 1], text.c_str());
            continue;
        }
        sprite->setSpriteFrame(frame);
        sprite->setVisible(true);
    }
}

void applyNumberAndInitCenter(engine::Node* parent, const engine::Vec2& center, int maxCount,
                              std::vector<engine::Sprite*>& sprites, int value, const std::string& format) {
    applyNumberAndInitCenter(parent, center, maxCount, sprites, std::to_string(value), format);
}

void applyNumberAndInitCenter(engine::Node* parent, const engine::Vec2& center, int maxCount,
                              std::vector<engine::Sprite*>& sprites, const std::string& text,
                              const std::string& format) {
    if (parent == nullptr) {
        engine::logTagged("helpers", "applyNumberAndInitCenter: no parent");
        return;
    }
    const std::string zeroFrame = getNumberFrameName('0', format);
    // A later call with the same vector reuses its sprites and adds only what is lacking; a
    // smaller maxCount removes none.
    while (static_cast<int>(sprites.size()) < maxCount) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(zeroFrame);
        if (sprite == nullptr) break;  // the sheet is not loaded: already reported by the cache
        sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        parent->addChild(sprite);
        sprites.push_back(sprite);
    }
    applyNumber(sprites, text, format);
    // Measured after applyNumber, which decides what is visible. With anchor x at 0 each position
    // is a left edge: three digits 20 wide around 100 go to 70, 90 and 110, and the row ends at
    // 130.
    float x = center.x - totalVisibleWidth(sprites) / 2;
    for (engine::Sprite* sprite : sprites) {
        if (sprite == nullptr || !sprite->isVisible()) continue;
        sprite->setPosition(x, center.y);
        x += sprite->getContentSize().width;
    }
}

// A row 60 wide centred on 100 spans 70 to 130; moved by -30 it spans 40 to 100. The shift adds to
// the present positions, so the row must be laid out again before a second call.
void applyCenterToRight(const std::vector<engine::Sprite*>& sprites) {
    shiftAll(sprites, -totalVisibleWidth(sprites) / 2);
}

// The same row moved by +30 spans 100 to 160.
void applyCenterToLeft(const std::vector<engine::Sprite*>& sprites) {
    shiftAll(sprites, totalVisibleWidth(sprites) / 2);
}

engine::Node* createNumberFromNumber(const std::string& text, const std::string& format) {
    engine::Node* row = engine::Node::create();
    float x = 0, height = 0;
    std::vector<engine::Sprite*> digits;
    for (char c : text) {
        std::string frame = getNumberFrameName(c, format);
        engine::Sprite* sprite = frame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(frame);
        // A skipped character takes no width, so the next one closes up, unlike the gap
        // applyNumber leaves.
        if (sprite == nullptr) {
            engine::logTagged("helpers", "createNumberFromNumber: no sprite for '%c'", c);
            continue;
        }
        sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        row->addChild(sprite);
        digits.push_back(sprite);
        sprite->setPositionX(x);
        x += sprite->getContentSize().width;
        height = std::max(height, sprite->getContentSize().height);
    }
    // The tallest sprite is known only after the first pass: a digit 30 high and a comma 12 high
    // both get y 15. Empty text gives a 0 x 0 node.
    for (engine::Sprite* sprite : digits) sprite->setPositionY(height / 2);
    row->setContentSize(engine::Size(x, height));
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return row;
}

engine::Node* createNumberFromNumber(int value, const std::string& format) {
    return createNumberFromNumber(std::to_string(value), format);
}

}  // namespace MyHelpers
