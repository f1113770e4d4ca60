/*
 * Builds the escaped copy in one pass over the bytes: a newline becomes \x0a, while bytes from
 * 0x80 up pass unchanged, so UTF-8 text keeps its letters.
 */
#include "platform/TextEscape.h"

namespace corvana {

std::string escapeControlCharacters(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace corvana
