// Keyboard events: a key pressed or released. The phone's back key arrives as KEY_BACK (code 6);
// the desktop host sends Escape as the back key.
#pragma once

#include "engine/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    // Codes are frozen: game code compares against the number 6 for the back key.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6,  // the phone's back key; the desktop host sends Escape as this
        KEY_ESCAPE = KEY_BACK,
        KEY_BACKSPACE = 8,
        KEY_TAB = 9,
        KEY_RETURN = 13,
        KEY_MENU = 15,
        KEY_SPACE = 32,
        KEY_LEFT_ARROW = 37,
        KEY_UP_ARROW = 38,
        KEY_RIGHT_ARROW = 39,
        KEY_DOWN_ARROW = 40,
    };

    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace engine
