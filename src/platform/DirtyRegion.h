#pragma once

#include <cstddef>
#include <vector>

#include "platform/DrawOp.h"

namespace corvana {

// Where two frames' copy lists put different pixels, as a few rectangles of
// the output. Copies both frames have, in the same order relative to each
// other, leave their pixels alone; every other copy, gone or new, marks its
// bound. So a frame where one reel moves repaints that reel's column only,
// and repainting the rectangles over the kept previous frame gives exactly
// the frame drawn afresh.
//
// A stretched copy is scaled by some renderers with sub-pixel sampling that
// shifts when it is cut by a clip; for those each rectangle is grown until no
// stretched copy of `after` is only partly inside it.
class DirtyRegion {
public:
    // What a clip does to a stretched copy on the renderer at hand.
    enum class ClippedStretch {
        Resamples,     // the scaling is worked out from the clipped box (SDL's software blit)
        SamplesAlike,  // the clip only masks pixels (a scissor, as on a GPU)
    };
    // Past this the rectangles are merged into fewer, larger ones.
    static constexpr std::size_t kMaxRects = 12;
    // Two rectangles are also merged when that repaints at most this many
    // pixels more than painting both (a clip and a pass cost something too).
    static constexpr long long kMergeSlack = 64 * 64;
    // Rectangles covering more than this share of the output become the
    // whole output.
    static constexpr double kWholeShare = 0.6;

    static std::vector<PixelRect> between(const std::vector<DrawOp>& before,
                                          const std::vector<DrawOp>& after, int width, int height,
                                          ClippedStretch clipped = ClippedStretch::Resamples);
};

}  // namespace corvana
