#pragma once

#include "platform/DisplayObject.h"

namespace corvana {

// Shows the language state (Localization::getLanguageID) on every element of
// the tree whose name ends in "_text": the titles of a page, which hold one
// state per language.
void showLanguageTitles(DisplayObject& root);

}  // namespace corvana
