/*
 * Checks the mapping from key names to the ten control buttons, by looking names up and by walking
 * the default bindings. Names are case-sensitive: Space gives button 7, while space gives none.
 */
#include <gtest/gtest.h>

#include <set>

#include "shell/ControlKeys.h"

namespace corvana {
namespace {

TEST(ControlKeysTest, DigitsKeypadAndStartKeysReachTheirButtons) {
    const struct {
        const char* key;
        std::optional<int> button;
    } cases[] = {
        {"0", 0},
        {"5", 5},
        {"9", 9},
        {"Keypad 3", 3},
        {"Space", 7},
        {"Return", 7},
        {"Keypad Enter", 7},
        {"B", 8},
        {"M", 9},
        {"L", 0},
        {"I", 1},
        {"Escape", std::nullopt},
        {"F11", std::nullopt},
        {"", std::nullopt},
        {"space", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(controlButtonForKey(c.key), c.button) << c.key;
}

TEST(ControlKeysTest, EveryButtonHasAKeyAndNoKeyIsBoundTwice) {
    std::set<int> buttons;
    std::set<std::string_view> keys;
    for (const auto& k : defaultControlKeys()) {
        EXPECT_TRUE(keys.insert(k.key).second) << k.key;
        EXPECT_GE(k.button, 0);
        EXPECT_LE(k.button, 9);
        buttons.insert(k.button);
    }
    // The values lie in 0 to 9, so ten distinct ones mean that no button is left without a key.
    EXPECT_EQ(buttons.size(), 10u);
}

}  // namespace
}  // namespace corvana
