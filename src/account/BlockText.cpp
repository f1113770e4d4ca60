/*
 * Turns untrusted bytes into text fit to show and store. The three field cleaners each pass their
 * own cap and line-break rule to one filter, which decodes a sequence at a time and copies it
 * whole or drops it. Output is therefore well-formed UTF-8, and cleaning it again with the same
 * settings changes nothing.
 */
#include "account/BlockText.h"

#include <algorithm>

namespace corvana::blocktext {

namespace {

// Length of the well-formed UTF-8 sequence at s[i] and its code point, or 0
// when the bytes there are not one (overlong forms and surrogates included).
std::size_t utf8Sequence(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop below, so a sequence cut off by the end of the text is never read
    // past it.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 AF decodes to 0x2F, below 0x80, and is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string clean(std::string_view raw, std::size_t maxChars, LineBreaks lineBreaks, Hash hash) {
    std::string out;
    std::size_t chars = 0;
    // Only kept characters count towards the cap, so dropped bytes never shorten the result.
    for (std::size_t i = 0; i < raw.size() && chars < maxChars;) {
        char32_t cp = 0;
        const std::size_t len = utf8Sequence(raw, i, cp);
        if (len == 0) {  // a stray byte: dropped
            // Moves on one byte, not the length the lead byte promised: in E2 82 41 the first two
            // are dropped and the "A" survives.
            ++i;
            continue;
        }
        const bool lineBreak = cp == U'\r' || cp == U'\n';
        const bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
        const bool keep = !(hash == Hash::Drop && cp == U'#') &&
                          (!control || (lineBreak && lineBreaks == LineBreaks::Keep));
        if (keep) {
            out.append(raw.substr(i, len));
            ++chars;
        }
        i += len;
    }
    return out;
}

std::string cleanUrl(std::string_view raw) {
    // The fragment only names a place on the page; the link leads there without it.
    const std::string cleaned =
        clean(raw.substr(0, raw.find('#')), kMaxUrlChars + 1, LineBreaks::Drop);
    // Counts every byte that is not a continuation byte, which equals the characters because the
    // text is already well-formed.
    const auto characters = std::count_if(cleaned.begin(), cleaned.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    // An overlong address is replaced whole, as a shortened one could lead somewhere else.
    if (static_cast<std::size_t>(characters) > kMaxUrlChars) return std::string(kInertUrl);
    return cleaned;
}

std::string cleanMessage(std::string_view raw) {
    return clean(raw, kMaxMessageChars, LineBreaks::Keep);
}

std::string cleanButton(std::string_view raw) {
    return clean(raw, kMaxButtonChars, LineBreaks::Drop);
}

}  // namespace corvana::blocktext
