/*
 * Turns a text and its style into a cached texture, settling the font size before anything is
 * drawn. A one-line text is first narrowed by measuring its width; a shrinking style then searches
 * for a size whose rendered texture also fits the box height. Fonts, rendered textures and search
 * results are each remembered under keys built from what affects them. Without a usable font,
 * widths measure 0 and no texture is returned.
 */
#include "platform/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ArtDef.h"
#include "platform/DebugLog.h"
#include "platform/native/FontFiles.h"

namespace corvana {

SdlTextRenderer::SdlTextRenderer(TileMaker& maker) : maker_(maker) {
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) debug::line(std::string("SdlRenderer: no text: ") + TTF_GetError());
}

TiledTexture* SdlTextRenderer::render(const std::string& text, const TextStyle& style, int px,
                                      double boxW, double boxH) {
    // At least 1 for a multiline text, because SDL_ttf takes a wrap width of 0 as "break at
    // newlines only", which is what a one-line field uses.
    const int wrap = style.multiline ? std::max(1, static_cast<int>(boxW)) : 0;
    // A one-line field always fits its width; a wrapped text asking to shrink fits its box.
    px = fitPixels(text, style, px, boxW);
    if (style.fit == TextStyle::Fit::Shrink) px = fittingSize(text, style, px, wrap, boxW, boxH);
    // Once the table is full, new texts are left out, but those already in it still get their
    // minimum lowered.
    if (auto it = drawnSizes_.find(text); it != drawnSizes_.end())
        it->second = std::min(it->second, px);
    else if (drawnSizes_.size() < kMaxDrawnTexts)
        drawnSizes_.emplace(text, px);
    return texture(text, style, px, wrap);
}

TTF_Font* SdlTextRenderer::font(bool bold, int px) {
    if (!ttfReady_) return nullptr;
    const auto key = std::make_pair(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Clearing destroys the handles, so a font pointer from an earlier call must not be held
    // across another call that may load a size.
    if (fonts_.size() > 48) fonts_.clear();  // animated sizes: start over rather than grow
    TtfFontPtr f(TTF_OpenFont(bold ? FontFiles::bold : FontFiles::regular, px));
    if (!f && !fontMissingReported_) {
        fontMissingReported_ = true;
        debug::line(std::string("SdlRenderer: cannot open DejaVu Sans: ") + TTF_GetError());
    }
    if (!f) return nullptr;
    return (fonts_[key] = std::move(f)).get();
}

int SdlTextRenderer::textWidth(const std::string& text, bool bold, int px) {
    TTF_Font* f = font(bold, px);
    if (!f) return 0;
    int widest = 0;
    std::size_t start = 0;
    // "ab\ncd" gives ends 2 and 5; start then becomes 6, past the size of 5, and the loop stops.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        std::erase(line, '\r');
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

int SdlTextRenderer::fittedTextPixels(const std::string& text, const TextStyle& style,
                                      double scale) {
    return fitPixels(text, style, static_cast<int>(std::lround(style.fontSize * scale)),
                     style.boxWidth * scale);
}

int SdlTextRenderer::fitPixels(const std::string& text, const TextStyle& style, int px,
                               double boxW) {
    // Size 20 with a width of 150 in a box of 100 jumps to 13, then steps down while still more
    // than half a pixel too wide. It stops at 2 even if that overflows. A width of 0 from a
    // missing font normally leaves the size alone.
    if (style.multiline || px < 2) return px;
    const int width = textWidth(text, style.bold, px);
    if (width <= boxW + 0.5) return px;
    // Text width grows about linearly with the size: one step close, then down.
    px = std::max(2, static_cast<int>(px * boxW / width));
    while (px > 2 && textWidth(text, style.bold, px) > boxW + 0.5) --px;
    return px;
}

TiledTexture* SdlTextRenderer::texture(const std::string& text, const TextStyle& style, int px,
                                       int wrapPx) {
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + (style.bold ? "b" : "r") + std::to_string(style.colour) + "/" +
           std::to_string(wrapPx) + "/" + std::to_string(static_cast<int>(style.align));
    if (TiledTexture* hit = cache_.lookUp(key)) return hit;
    TTF_Font* f = font(style.bold, px);
    if (!f) return nullptr;
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean += c;
    // The colour is packed as RGBA, red in the top byte. Glyphs are rendered with alpha 255, and
    // the low byte is applied to the whole texture afterwards.
    const SDL_Color colour{static_cast<Uint8>(style.colour >> 24),
                           static_cast<Uint8>(style.colour >> 16),
                           static_cast<Uint8>(style.colour >> 8), 255};
    // Alignment is state of the font, which styles of the same weight and size share, so it is set
    // before every render.
    TTF_SetFontWrappedAlign(f, style.align == TextStyle::Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == TextStyle::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
    const SdlSurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(
        f, clean.c_str(), colour, static_cast<Uint32>(std::max(0, wrapPx))));
    if (!surface) return nullptr;
    Tile tile = maker_.whole(surface.get());
    if (!tile.texture) return nullptr;
    SDL_SetTextureAlphaMod(tile.texture.get(), static_cast<Uint8>(style.colour & 0xFF));
    const int w = tile.w, h = tile.h;
    std::vector<Tile> tiles;
    tiles.push_back(std::move(tile));
    return cache_.keep(key, std::move(tiles), w, h);
}

int SdlTextRenderer::fittingSize(const std::string& text, const TextStyle& style, int px, int wrap,
                                 double boxW, double boxH) {
    // Colour and alignment are left out since they do not change the size; boxes that round to the
    // same pixels share a result.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(px) + (style.bold ? "b" : "r") + std::to_string(wrap) + "/" +
           std::to_string(std::lround(boxW)) + "x" + std::to_string(std::lround(boxH));
    if (auto it = fittingSizes_.find(key); it != fittingSizes_.end()) return it->second;
    // The text as drawn at p pixels stays within the box (a line: its width too).
    auto fits = [&](int p) {
        // Trials go through the texture cache, so the size chosen may already be rendered when it
        // is drawn. A failed render counts as not fitting.
        const TiledTexture* t = texture(text, style, p, wrap);
        return t && t->height <= boxH + 0.5 && t->width <= boxW + 0.5;
    };
    int lo = std::min(px, kMinFittedPx), hi = px;
    if (fits(hi)) {
        lo = hi;
    } else {
        // The largest size that fits, by halving; the smallest is taken when none does.
        --hi;
        while (lo < hi) {
            // Rounding up guarantees progress: with lo 14 and hi 15, mid is 15, whereas rounding
            // down would test 14 forever. If px is already at or below the minimum, hi falls below
            // lo and px is returned unchanged.
            const int mid = (lo + hi + 1) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
    }
    if (fittingSizes_.size() >= kMaxFittedTexts) fittingSizes_.clear();
    fittingSizes_.emplace(std::move(key), lo);
    return lo;
}

}  // namespace corvana
