#pragma once

#include <string>
#include <string_view>

namespace corvana {

// The text with every control byte written as \xNN and every backslash as
// \\, so a message that quotes outside input shows all of it (a NUL no
// longer ends it) and cannot drive the terminal that displays it.
std::string escapeControlCharacters(std::string_view text);

}  // namespace corvana
