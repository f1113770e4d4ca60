#pragma once

// What the fuzz targets hold every input to. A broken property stops the run
// with the property's name, so libFuzzer keeps the input as a finding.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace corvana::fuzz {

// Stops the run with `what` unless `holds`.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

// Characters of well-formed UTF-8 in `text`, or nothing (-1) when it is not:
// stray bytes, overlong forms, surrogates and code points past U+10FFFF.
// Each character's code point goes to `each`.
template <class Each>
long long utf8Characters(std::string_view text, Each each) {
    long long count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const std::size_t len = b0 < 0x80                  ? 1
                                : b0 >= 0xC2 && b0 <= 0xDF ? 2
                                : b0 >= 0xE0 && b0 <= 0xEF ? 3
                                : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                                           : 0;
        if (len == 0 || i + len > text.size()) return -1;
        char32_t cp = len == 1 ? b0 : b0 & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return -1;
            cp = cp << 6 | (b & 0x3F);
        }
        const char32_t least = len == 1 ? 0 : len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
        each(cp);
        i += len;
    }
    return count;
}

// A block text as it may be shown and stored: well-formed UTF-8 of at most
// `maxChars` characters, no control characters but CR and LF where
// `lineBreaks` allows them, and no "#" unless `hash` allows it.
inline void requireBlockText(std::string_view text, std::size_t maxChars, bool lineBreaks,
                             bool hash) {
    bool control = false, breaks = false, hashes = false;
    const long long chars = utf8Characters(text, [&](char32_t cp) {
        const bool lineBreak = cp == U'\r' || cp == U'\n';
        if (lineBreak) breaks = true;
        if (!lineBreak && (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F))) control = true;
        if (cp == U'#') hashes = true;
    });
    require(chars >= 0, "a block text is well-formed UTF-8");
    require(static_cast<std::size_t>(chars) <= maxChars, "a block text keeps its length cap");
    require(!control, "a block text holds no control characters");
    require(lineBreaks || !breaks, "a one-line block text holds no line breaks");
    require(hash || !hashes, "a stored block text holds no \"#\"");
}

}  // namespace corvana::fuzz
