#pragma once
// Keyboard keys, named as SDL names them ("Escape", "Space", "Return", "Up", "A", "=", "-",
// "Left Ctrl", "F11", …), so a source can map SDL_GetKeyName() straight through KeyFromName.

#include <cstdint>
#include <string_view>

namespace sg {

enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Up, Down, Left, Right,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
    Equals, Minus, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
    Backquote, KeypadEnter, AcBack,
    Count
};

// Case-insensitive; Key::None for a name it does not know.
Key KeyFromName(std::string_view sdlName);
const char* KeyName(Key key);  // the SDL name; "" for Key::None

}  // namespace sg
