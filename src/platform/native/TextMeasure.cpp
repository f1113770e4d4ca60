/*
 * Opens both font faces once and resizes the chosen one for each measurement, so a call costs no
 * file access of its own.
 */
#include "platform/native/TextMeasure.h"

#include <SDL_ttf.h>

#include "platform/DebugLog.h"
#include "platform/native/FontFiles.h"

namespace corvana {

TextMeasure::TextMeasure() {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            debug::line(std::string("TextMeasure: no font library: ") + TTF_GetError());
            return;
        }
        // Remembered so that the destructor shuts the library down only when this object started
        // it.
        startedTtf_ = true;
    }
    regular_ = TTF_OpenFont(FontFiles::regular, 16);
    bold_ = TTF_OpenFont(FontFiles::bold, 16);
    if (!ok()) debug::line(std::string("TextMeasure: cannot open DejaVu Sans: ") + TTF_GetError());
}

TextMeasure::~TextMeasure() {
    // Fonts are closed before TTF_Quit(), since they depend on the running library.
    if (regular_) TTF_CloseFont(static_cast<TTF_Font*>(regular_));
    if (bold_) TTF_CloseFont(static_cast<TTF_Font*>(bold_));
    if (startedTtf_) TTF_Quit();
}

int TextMeasure::width(const std::string& text, bool bold, int px) {
    auto* font = static_cast<TTF_Font*>(bold ? bold_ : regular_);
    // A null font means it could not be opened.
    if (!font || px < 1) return -1;
    if (TTF_SetFontSize(font, px) != 0) return -1;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return -1;
    return w;
}

}  // namespace corvana
