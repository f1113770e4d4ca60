#pragma once

#include <cstddef>
#include <vector>

#include "platform/DrawOp.h"

namespace corvana {

// Which of a frame's layers the opaque layers drawn after them hide entirely,
// to the pixel. A large window's backdrops lie one above the other (the
// host's felt under a game's background under its bonus backdrop), and a
// layer no pixel of which shows need not be rasterised at all.
class HiddenLayers {
public:
    struct Layer {
        PixelRect bound;                // every pixel it may touch
        std::vector<PixelRect> opaque;  // where it replaces what is below
    };
    // Past this many pieces of a layer left to check it counts as shown.
    static constexpr std::size_t kMaxPieces = 64;

    // layers are bottom to top; true where a layer is hidden within `output`.
    static std::vector<bool> find(const std::vector<Layer>& layers, const PixelRect& output);
    // The rectangles with neighbours of the same height in a row, then of
    // the same width in a column, joined: a picture's opaque tiles become a
    // few large rectangles.
    static std::vector<PixelRect> joined(std::vector<PixelRect> rects);
};

}  // namespace corvana
