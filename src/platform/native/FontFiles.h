#pragma once

namespace corvana {

// The font files every text is drawn and measured in: DejaVu Sans (Latin, Cyrillic and
// the German letters), from Debian's fonts-dejavu-core.
struct FontFiles {
    static constexpr const char* regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace corvana
