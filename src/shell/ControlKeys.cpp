#include "shell/ControlKeys.h"

namespace corvana {

const std::vector<ControlKey>& defaultControlKeys() {
    static const std::vector<ControlKey> keys{
        {"0", 0},
        {"1", 1},
        {"2", 2},
        {"3", 3},
        {"4", 4},
        {"5", 5},
        {"6", 6},
        {"7", 7},
        {"8", 8},
        {"9", 9},
        {"Keypad 0", 0},
        {"Keypad 1", 1},
        {"Keypad 2", 2},
        {"Keypad 3", 3},
        {"Keypad 4", 4},
        {"Keypad 5", 5},
        {"Keypad 6", 6},
        {"Keypad 7", 7},
        {"Keypad 8", 8},
        {"Keypad 9", 9},
        // START / TAKE is the key a player reaches for most.
        {"Space", 7, KeyRole::Confirm},
        {"Return", 7, KeyRole::Confirm},
        {"Keypad Enter", 7, KeyRole::Confirm},
        {"L", 0, KeyRole::Shortcut},      // LOBBY
        {"I", 1, KeyRole::Shortcut},      // INFO
        {"B", 8, KeyRole::Shortcut},      // BET / GAMBLE
        {"M", 9, KeyRole::Shortcut},      // MAX BET
        {"Left", 2, KeyRole::Shortcut},   // 1 LINE / RED: the left-hand choice in the gambles
        {"Right", 6, KeyRole::Shortcut},  // 9 LINES / BLACK: the right-hand choice
    };
    return keys;
}

std::optional<int> controlButtonForKey(std::string_view keyName) {
    for (const auto& key : defaultControlKeys())
        if (key.key == keyName) return key.button;
    return std::nullopt;
}

}  // namespace corvana
