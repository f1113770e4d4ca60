/*
 * Reads the language once before the walk, so all titles of one call show the same state; a later
 * language change needs another call.
 */
#include "shell/LanguageTitles.h"

#include <string>
#include <string_view>

#include "shell/Localization.h"

namespace corvana {

void showLanguageTitles(DisplayObject& root) {
    const int language = Localization::getLanguageID();
    constexpr std::string_view suffix = "_text";
    root.forEach([language, suffix](DisplayObject& element) {
        const std::string& name = element.name();
        // The strict comparison keeps the subtraction below from wrapping and leaves out an
        // element named just "_text".
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            element.gotoAndStop(language);
    });
}

}  // namespace corvana
