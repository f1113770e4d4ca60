#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace corvana {

// What a key stands for on a page that takes the keyboard itself (the lobby, the side
// pages); on the game pages every key is its button.
enum class KeyRole {
    Digit,     // the page's own element that sends the button's index (0: the way back)
    Confirm,   // what has the page's focus
    Shortcut,  // a caption's initial (L for LOBBY) or an arrow: the button only; the LOBBY
               // key also goes back
};

// The keyboard keys of the ten control buttons. Keys are named as SDL names
// them (SDL_GetKeyName); holding a key is holding its button.
struct ControlKey {
    std::string_view key;
    int button;
    KeyRole role = KeyRole::Digit;
};

// The default table: digits 0-9 (and the keypad digits) for buttons 0-9,
// Space and Return for button 7, plus a few keys that read naturally.
const std::vector<ControlKey>& defaultControlKeys();
// The button of a key name, none for a key without a button.
std::optional<int> controlButtonForKey(std::string_view keyName);

}  // namespace corvana
