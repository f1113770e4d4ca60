#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTiles.h"

namespace corvana {

struct TextStyle;

// Texts set in DejaVu Sans and made into textures, kept within a bound in
// bytes, with the sizes that make them fit their boxes.
//
// A one-line field never draws wider than its box: the text's font size in
// output pixels is made smaller until its widest line fits, down to 2.
// Multi-line fields wrap instead; one that asks to shrink is set at the
// largest size whose wrapped lines fit its box.
class SdlTextRenderer {
public:
    static constexpr std::size_t kMaxBytes = 8u << 20;

    explicit SdlTextRenderer(TileMaker& maker);

    void beginFrame(std::uint64_t frame) { cache_.beginFrame(frame); }
    // The text as one texture, set at `px` pixels or smaller as its box of
    // boxW x boxH output pixels asks; nullptr without fonts.
    TiledTexture* render(const std::string& text, const TextStyle& style, int px, double boxW,
                         double boxH);

    // The font size in output pixels of a one-line field (style size x scale).
    int fittedTextPixels(const std::string& text, const TextStyle& style, double scale);
    // Width in pixels of the widest line of `text` at that font size (0 without fonts).
    int textWidth(const std::string& text, bool bold, int px);

    std::size_t bytes() const { return cache_.bytes(); }
    // Every text drawn so far with the smallest font size in output pixels it
    // was drawn at, after fitting (up to kMaxDrawnTexts texts): what a check of
    // the sizes players read looks at.
    const std::unordered_map<std::string, int>& drawnSizes() const { return drawnSizes_; }

private:
    static constexpr int kMinFittedPx = 6;               // smaller is not read anyway
    static constexpr std::size_t kMaxFittedTexts = 512;  // sizes remembered before starting over
    static constexpr std::size_t kMaxDrawnTexts = 8192;

    TTF_Font* font(bool bold, int px);
    // The size `px` made smaller until the one-line text fits boxW.
    int fitPixels(const std::string& text, const TextStyle& style, int px, double boxW);
    // The largest size up to `px` at which the text, wrapped at `wrap` (0: one
    // line), fits boxW x boxH; remembered per text, style and box.
    int fittingSize(const std::string& text, const TextStyle& style, int px, int wrap, double boxW,
                    double boxH);
    TiledTexture* texture(const std::string& text, const TextStyle& style, int px, int wrapPx);

    TileMaker& maker_;
    TileCache cache_{kMaxBytes};
    std::map<std::pair<bool, int>, TtfFontPtr> fonts_;
    bool ttfReady_ = false;
    bool fontMissingReported_ = false;
    std::unordered_map<std::string, int> fittingSizes_;  // sizes shrinking texts were fitted at
    std::unordered_map<std::string, int> drawnSizes_;
};

}  // namespace corvana
