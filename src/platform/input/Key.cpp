/*
 * Maps between Key values and their SDL names through one table indexed by the Key value.
 * KeyFromName scans it, ignoring case, and KeyName indexes it directly, so the table and the enum
 * must keep the same order: a key added to one needs its entry at the same place in the other.
 */
#include "platform/input/Key.h"

#include <cstring>

namespace sg {

namespace {

// Indexed by Key; the names SDL_GetKeyName gives.
constexpr const char* kNames[size_t(Key::Count)] = {
    "",           "A",
    "B",          "C",
    "D",          "E",
    "F",          "G",
    "H",          "I",
    "J",          "K",
    "L",          "M",
    "N",          "O",
    "P",          "Q",
    "R",          "S",
    "T",          "U",
    "V",          "W",
    "X",          "Y",
    "Z",          "0",
    "1",          "2",
    "3",          "4",
    "5",          "6",
    "7",          "8",
    "9",          "F1",
    "F2",         "F3",
    "F4",         "F5",
    "F6",         "F7",
    "F8",         "F9",
    "F10",        "F11",
    "F12",        "Escape",
    "Space",      "Return",
    "Tab",        "Backspace",
    "Delete",     "Insert",
    "Home",       "End",
    "PageUp",     "PageDown",
    "Up",         "Down",
    "Left",       "Right",
    "Left Ctrl",  "Right Ctrl",
    "Left Shift", "Right Shift",
    "Left Alt",   "Right Alt",
    "=",          "-",
    ",",          ".",
    "/",          ";",
    "'",          "[",
    "]",          "\\",
    "`",          "Keypad Enter",
    "AC Back",
};

// Folds ASCII letters only, whatever the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

Key KeyFromName(std::string_view sdlName) {
    if (sdlName.empty()) return Key::None;
    // Starts at 1 because slot 0 holds the empty name of Key::None.
    for (size_t i = 1; i < size_t(Key::Count); ++i)
        if (SameName(sdlName, kNames[i])) return Key(i);
    return Key::None;
}

// The bound check covers Key::Count and values cast from outside the enum, which would read past
// the table.
const char* KeyName(Key key) { return size_t(key) < size_t(Key::Count) ? kNames[size_t(key)] : ""; }

}  // namespace sg
