/*
 * Chooses the display language from the device's language code and looks up texts in a fixed
 * table. getLanguageID turns the code into an id, and getText uses that id to pick a language's
 * texts and then searches them for the text id. The language is not stored here, so a changed
 * device code counts from the next call.
 */
#include "shell/Localization.h"

#include <map>

#include "platform/Device.h"
#include "platform/Platform.h"

namespace corvana {

namespace {

using Texts = std::map<int, std::string>;

// Language id first, text id second. Built on first use, never changed.
const std::map<int, Texts>& dictionary() {
    // Each language lists the same six ids. A new text belongs in all three, because getText does
    // not fall back to English for an id one of them lacks.
    static const std::map<int, Texts> table{
        {Localization::LANGUAGE_EN,
         {{Localization::BONUS_CREDITS_ADDED, "BONUS CHIPS ADDED"},
          {Localization::BONUS_IS_READY_ID, "The bonus is ready"},
          {Localization::CLICK_TO_GET_BONUS_CHIPS_ID, "Click to get bonus chips"},
          {Localization::OK_ID, "OK"},
          {Localization::ENABLE_NOTIFICATION, "Please, enable notifications in device settings"},
          {Localization::GAME_CANNOT_BE_SAVED_ID,
           "The game cannot be saved right now.\nPlay is paused and goes on by itself as soon as "
           "saving works again."}}},
        {Localization::LANGUAGE_RU,
         {{Localization::BONUS_CREDITS_ADDED, "БОНУСНЫЕ ФИШКИ ДОБАВЛЕНЫ"},
          {Localization::BONUS_IS_READY_ID, "Бонус готов"},
          {Localization::CLICK_TO_GET_BONUS_CHIPS_ID, "Нажмите для получения бонусных фишек"},
          {Localization::OK_ID, "OK"},
          {Localization::ENABLE_NOTIFICATION, "Включите уведомления в настройках устройства"},
          {Localization::GAME_CANNOT_BE_SAVED_ID,
           "Игру сейчас не удаётся сохранить.\nИгра приостановлена и продолжится сама, как только "
           "сохранение снова заработает."}}},
        {Localization::LANGUAGE_DE,
         {{Localization::BONUS_CREDITS_ADDED, "BONUS-CHIPS HINZUGEFÜGT"},
          {Localization::BONUS_IS_READY_ID, "Der Bonus ist bereit"},
          {Localization::CLICK_TO_GET_BONUS_CHIPS_ID, "Klicken, um Bonus-Chips zu erhalten"},
          {Localization::OK_ID, "OK"},
          {Localization::ENABLE_NOTIFICATION, "Benachrichtigungen in den Einstellungen aktivieren"},
          {Localization::GAME_CANNOT_BE_SAVED_ID,
           "Speichern ist gerade nicht möglich.\nDas Spiel pausiert und läuft von selbst "
           "weiter, sobald das Speichern wieder gelingt."}}},
    };
    return table;
}

}  // namespace

int Localization::getLanguageID() {
    const Device* device = Platform::current().device;
    // Without a device the code stays empty and the English default below applies.
    const std::string code = device ? device->languageCode() : std::string();
    // The whole code must match, so "de-DE" or "DE" would give English.
    if (code == "de") return LANGUAGE_DE;
    if (code == "ru") return LANGUAGE_RU;
    return LANGUAGE_EN;
}

std::optional<std::string> Localization::getText(int id) {
    const auto& table = dictionary();
    const auto language = table.find(getLanguageID());
    // The three ids getLanguageID returns all have an entry, so this matters only once a language
    // is added there without texts.
    if (language == table.end()) return std::nullopt;
    const auto text = language->second.find(id);
    if (text == language->second.end()) return std::nullopt;
    // The caller gets its own copy. On a German device id 6 gives "Der Bonus ist bereit", while id
    // 5 has no entry and gives nullopt.
    return text->second;
}

}  // namespace corvana
