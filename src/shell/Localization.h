#pragma once

#include <optional>
#include <string>

namespace corvana {

// The display language, from the device language, and a few texts by id.
// The language id doubles as the state number of language-specific artwork
// (1 English, 2 Russian, 3 German).
class Localization {
public:
    Localization() = delete;

    static constexpr int LANGUAGE_EN = 1;
    static constexpr int LANGUAGE_RU = 2;
    static constexpr int LANGUAGE_DE = 3;

    static constexpr int BONUS_CREDITS_ADDED = 0;
    static constexpr int BONUS_IS_READY_ID = 6;
    static constexpr int CLICK_TO_GET_BONUS_CHIPS_ID = 7;
    static constexpr int OK_ID = 8;
    static constexpr int ENABLE_NOTIFICATION = 100;
    static constexpr int GAME_CANNOT_BE_SAVED_ID = 101;

    // Read from the device at every call: "de" and "ru" exactly, else English.
    static int getLanguageID();
    // The text of that id in the current language; no text for unknown ids.
    static std::optional<std::string> getText(int id);
    // Of a text's three forms, the one of `language` (English for any other id).
    template <typename T>
    static const T& inLanguage(int language, const T& english, const T& russian, const T& german) {
        if (language == LANGUAGE_RU) return russian;
        if (language == LANGUAGE_DE) return german;
        return english;
    }
    // Of a text's three forms, the one of the display language.
    template <typename T>
    static const T& inDisplayLanguage(const T& english, const T& russian, const T& german) {
        return inLanguage(getLanguageID(), english, russian, german);
    }
};

}  // namespace corvana
