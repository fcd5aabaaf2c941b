// EditBox: a one-line text field with a nine-slice background, a placeholder and a delegate.
// On the desktop the text arrives from the host while the keyboard is open: insertText(),
// deleteBackward(); closeKeyboard() (or a return) ends the editing.
#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

class EditBox;
class Scale9Sprite;
class Label;
class Touch;
class Event;

// Told, on the frame thread, as editing goes: begin, each change, end, then return when the
// editing ended with the return key.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Node {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO };

    // `background` may be null.
    static EditBox* create(const Size& size, Scale9Sprite* background);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

    // Replaces the background with a nine-slice of a sprite frame (a missing frame is reported by
    // the frame cache and leaves the old background).
    void setBackgroundSpriteFrame(const std::string& frameName);

    // The text, cut to the maximum length (in characters, UTF-8 aware).
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return _placeholderColor; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return _fontColor; }
    void setFont(const std::string& fontName, float fontSize);
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    // 0 = no limit. Shortens the current text when it is longer.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return _maxLength; }
    void setInputMode(InputMode mode) { _inputMode = mode; }
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    // Keyboard, as the host drives it.
    void openKeyboard();
    // Ends editing (editingDidEnd) without a return.
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    // Appends typed text while editing; a "\n" ends the editing as a return. Characters past the
    // maximum length are dropped; in numeric and phone modes characters that do not fit are dropped.
    void insertText(const std::string& text);
    // Removes the last character (UTF-8 aware) while editing.
    void deleteBackward();
    // The first box under `root` (depth first, `root` included) whose keyboard is open; null when
    // none. The desktop host sends typed text there.
    static EditBox* findEditing(Node* root);

    // What the field shows: the text (dots for passwords) or the placeholder when empty.
    std::string getDisplayedText() const;
    Label* getTextLabel() const { return _label; }
    Scale9Sprite* getBackground() const { return _background; }

    // A tap inside the field opens the keyboard.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);

protected:
    EditBox() = default;
    void refreshLabel();
    void layoutChildren();
    // Ends editing: editingDidEnd, then editBoxReturn when `withReturn`.
    void endEditing(bool withReturn);
    bool acceptsChar(uint32_t codepoint) const;

    std::string _text;
    std::string _placeholder;
    Color3B _placeholderColor = Color3B::GRAY;
    Color3B _fontColor = Color3B::WHITE;
    std::string _fontName;
    float _fontSize = 20;
    int _maxLength = 0;
    InputMode _inputMode = InputMode::SINGLE_LINE;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
    Scale9Sprite* _background = nullptr;  // child
    Label* _label = nullptr;              // child
    bool _touchDown = false;
};

}  // namespace engine
