// EditBox: text entry driven by the host's keyboard events.
#include "engine/EditBox.h"

#include "TouchListenerHelper.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

#include <cstring>

namespace engine {

namespace {
// Byte length of the UTF-8 sequence starting with `lead` (1 for stray bytes, so nothing loops).
size_t sequenceLength(unsigned char lead) {
    // Only the lead byte is examined: 0xF0-0xF4 gives 4, 0xE0-0xEF gives 3, 0xC2-0xDF gives 2, and
    // the rest, ASCII and continuation bytes included, gives 1. For "é" (C3 A9) the lead C3 gives
    // 2.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

// Cuts text into one string per UTF-8 sequence, which is the unit used for length limits, password
// dots and deletion. Joining the pieces gives back the input unchanged.
std::vector<std::string> splitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off at the end of the text is clipped to the bytes that remain.
        if (i + n > text.size()) n = text.size() - i;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t countCharacters(const std::string& text) { return splitCharacters(text).size(); }

// Margin between the field's left edge and its text.
constexpr float kTextMargin = 5;
}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    if (background) {
        _background = background;
        addChild(background, -1);
    }
    _label = Label::createWithSystemFont("", _fontName, _fontSize);
    if (_label) {
        _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        addChild(_label);
    }
    attachTouchListener(
        this, {[this](Touch* t, Event* e) { return onTouchBegan(t, e); }, nullptr,
               [this](Touch* t, Event* e) { onTouchEnded(t, e); }, [this](Touch*, Event*) { _touchDown = false; }});
    // Runs after the content size, background and label are in place, because it positions the
    // children from that size.
    layoutChildren();
    refreshLabel();
    return true;
}

void EditBox::layoutChildren() {
    const Size& size = getContentSize();
    if (_background) {
        _background->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _background->setPreferredSize(size);
        _background->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    if (_label) _label->setPosition(Vec2(kTextMargin, size.height / 2));
}

void EditBox::setBackgroundSpriteFrame(const std::string& frameName) {
    Scale9Sprite* bg = Scale9Sprite::createWithSpriteFrameName(frameName);
    // The new sprite is obtained before the old one is removed, so a failed lookup leaves the
    // current background in place.
    if (!bg) return;
    if (_background) removeChild(_background, true);
    _background = bg;
    addChild(bg, -1);
    layoutChildren();
}

// Counts characters, not bytes: with a limit of 3, "añbc" becomes "añb", which is 4 bytes. The
// delegate is not told about text set this way.
void EditBox::setText(const std::string& text) {
    std::string cut;
    int n = 0;
    for (const std::string& ch : splitCharacters(text)) {
        if (_maxLength > 0 && n >= _maxLength) break;
        cut += ch;
        ++n;
    }
    _text = cut;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    _placeholderColor = color;
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
    _fontColor = color;
    refreshLabel();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    _fontName = fontName;
    // A size of zero or less changes the font name only.
    if (fontSize > 0) _fontSize = fontSize;
    if (_label) {
        _label->setSystemFontName(_fontName);
        _label->setSystemFontSize(_fontSize);
    }
    refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    // The field has one label, shared by the text and the placeholder.
    setFont(fontName, fontSize);
}

void EditBox::setMaxLength(int maxLength) {
    // Zero means no limit, and negative values are turned into it.
    _maxLength = maxLength < 0 ? 0 : maxLength;
    // Passing the text through setText() again trims it to the new limit.
    if (_maxLength > 0 && countCharacters(_text) > size_t(_maxLength)) setText(_text);
}

void EditBox::setInputFlag(InputFlag flag) {
    _inputFlag = flag;
    refreshLabel();
}

std::string EditBox::getDisplayedText() const {
    if (_text.empty()) return _placeholder;
    if (_inputFlag != InputFlag::PASSWORD) return _text;
    std::string dots;
    // Adds one dot per character, so a two-byte letter still shows as a single dot.
    for (size_t i = countCharacters(_text); i > 0; --i) dots += "\xE2\x97\x8F";  // U+25CF
    return dots;
}

void EditBox::refreshLabel() {
    if (!_label) return;
    _label->setString(getDisplayedText());
    // Colour follows the same test as getDisplayedText(): empty text means the placeholder is
    // showing.
    _label->setColor(_text.empty() ? _placeholderColor : _fontColor);
}

void EditBox::openKeyboard() {
    if (_editing) return;
    _editing = true;
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

// Clears _editing before calling out, so a delegate that closes the keyboard again causes no
// second round. The end notice comes before the return notice, and _delegate is tested again
// because the first call may have changed it.
void EditBox::endEditing(bool withReturn) {
    if (!_editing) return;
    _editing = false;
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxEditingDidEnd(this);
    if (withReturn && _delegate) _delegate->editBoxReturn(this);
}

void EditBox::closeKeyboard() { endEditing(false); }

// insertText() passes just the first byte of a character. Multi-byte characters therefore arrive
// as 0x80 or above: the digit modes refuse them and the default mode lets them through.
bool EditBox::acceptsChar(uint32_t c) const {
    switch (_inputMode) {
        case InputMode::NUMERIC: return c >= '0' && c <= '9';
        case InputMode::DECIMAL: return (c >= '0' && c <= '9') || c == '.' || c == '-';
        case InputMode::PHONE_NUMBER: return (c >= '0' && c <= '9') || (c < 128 && std::strchr("+-() *#", int(c)));
        default: return c >= 0x20 && c != 0x7F;  // no control characters in a one-line field
    }
}

// Adds typed or pasted text at the end, and only while editing. In NUMERIC mode without a limit,
// "1a2\n3" appends "12": the letter is skipped, the line break ends the entry and the 3 is
// dropped.
void EditBox::insertText(const std::string& text) {
    if (!_editing) return;
    RefPtr<EditBox> keep(this);
    std::string before = _text;
    size_t count = countCharacters(_text);
    bool returned = false;
    for (const std::string& ch : splitCharacters(text)) {
        // Tested before the length limit, so Return on its own still works in a full field.
        if (ch == "\n" || ch == "\r") {
            returned = true;
            break;
        }
        uint32_t lead = static_cast<unsigned char>(ch[0]);
        if (!acceptsChar(lead)) continue;
        if (_maxLength > 0 && count >= size_t(_maxLength)) break;
        _text += ch;
        ++count;
    }
    // The delegate hears of a change once per call, and not at all if every character was refused.
    if (_text != before) {
        refreshLabel();
        if (_delegate) _delegate->editBoxTextChanged(this, _text);
    }
    // Comes after the change notice, so the delegate has the final text first. If it closed the
    // keyboard there, this does nothing.
    if (returned) endEditing(true);
}

void EditBox::deleteBackward() {
    if (!_editing || _text.empty()) return;
    auto chars = splitCharacters(_text);
    // Removes all bytes of the last character, so no partial sequence is left behind.
    _text.resize(_text.size() - chars.back().size());
    refreshLabel();
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

// Searches depth first, the node before its children, and returns the first box being edited, or
// null.
EditBox* EditBox::findEditing(Node* root) {
    if (!root) return nullptr;
    if (auto* box = dynamic_cast<EditBox*>(root); box && box->isEditing()) return box;
    for (Node* child : root->getChildren())
        if (EditBox* found = findEditing(child)) return found;
    return nullptr;
}

bool EditBox::onTouchBegan(Touch* touch, Event*) {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 local = convertToNodeSpace(touchLocation(touch));
    _touchDown = Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
    return _touchDown;
}

// The keyboard opens only if the touch both began and ended inside the box.
void EditBox::onTouchEnded(Touch* touch, Event*) {
    if (!_touchDown) return;
    _touchDown = false;
    Vec2 local = convertToNodeSpace(touchLocation(touch));
    if (Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local)) openKeyboard();
}

}  // namespace engine
