#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace corvana {

// The keyboard keys of the ten control buttons. Keys are named as SDL names
// them (SDL_GetKeyName); holding a key is holding its button.
struct ControlKey {
    std::string_view key;
    int button;
};

// The default table: digits 0-9 (and the keypad digits) for buttons 0-9,
// Space and Return for button 7, plus a few keys that read naturally.
const std::vector<ControlKey>& defaultControlKeys();
// The button of a key name, none for a key without a button.
std::optional<int> controlButtonForKey(std::string_view keyName);

}  // namespace corvana
