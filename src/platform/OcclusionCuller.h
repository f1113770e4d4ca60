#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/DrawOp.h"

namespace corvana {

// Works out which parts of a frame's copies can be seen at all. Walking from
// the top copy down, the output's cells that opaque copies wholly cover are
// marked; a copy below them is then drawn only where its cells are still
// open, as a few rectangles, or not at all. Blending is the software
// renderer's main cost and full-screen layers overlap a lot, so this keeps
// the pixels blended close to the pixels seen. The result is exact: what is
// left out is under opaque pixels.
class OcclusionCuller {
public:
    static constexpr int kCell = 16;

    // Part of one copy to draw, in output pixels. A stretched copy is never
    // cut: its piece is its whole bound.
    struct Piece {
        std::size_t op = 0;
        PixelRect rect;
    };

    // ops are bottom to top; pieces come out in the order to draw them.
    void cull(const std::vector<DrawOp>& ops, int width, int height, std::vector<Piece>& pieces);
    // Whether opaque copies of the last cull cover every pixel of r.
    bool covers(const PixelRect& r) const;

private:
    // Cells r touches at all, or (inner) lies over wholly; [c0, c1) x [r0, r1).
    void cellsOf(const PixelRect& r, bool inner, int& c0, int& r0, int& c1, int& r1) const;
    bool isCovered(int col, int row) const {
        return covered_[static_cast<std::size_t>(row) * cols_ + col] != 0;
    }
    void addOpenPieces(std::size_t op, const PixelRect& visible, int c0, int r0, int c1, int r1,
                       std::vector<Piece>& pieces);

    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    std::vector<std::uint8_t> covered_;
    struct Run {
        int from, to;       // cells [from, to) of a row
        std::size_t piece;  // the piece it grows
    };
    std::vector<Run> runs_, nextRuns_;
};

}  // namespace corvana
