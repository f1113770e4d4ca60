/*
 * Turns copies listed bottom to top into the rectangles worth drawing, using a grid of kCell-pixel
 * cells. cull() goes from the top copy down and tests each against the cells marked so far; an
 * opaque, unstretched one then marks the cells it fills. Rounding errs towards drawing, since a
 * copy is tested on the cells it touches but marks only those it fills. covers() reads the grid
 * the last cull() left.
 */
#include "platform/OcclusionCuller.h"

#include <algorithm>

namespace corvana {

// For x from 10 to 40 the touched cells are [0, 3) and the inner ones [1, 2), since only cell 1,
// pixels 16 to 31, is filled. In an output 40 wide the inner range becomes [1, 3): the cut last
// column counts as filled.
void OcclusionCuller::cellsOf(const PixelRect& r, bool inner, int& c0, int& r0, int& c1,
                              int& r1) const {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(width_, r.x + r.w), y1 = std::min(height_, r.y + r.h);
    if (x1 <= x0 || y1 <= y0) {
        c0 = r0 = c1 = r1 = 0;
        return;
    }
    if (inner) {  // the last column and row may be cut by the output's edge
        c0 = (x0 + kCell - 1) / kCell, r0 = (y0 + kCell - 1) / kCell;
        c1 = x1 == width_ ? cols_ : x1 / kCell, r1 = y1 == height_ ? rows_ : y1 / kCell;
    } else {
        c0 = x0 / kCell, r0 = y0 / kCell;
        c1 = (x1 + kCell - 1) / kCell, r1 = (y1 + kCell - 1) / kCell;
    }
}

void OcclusionCuller::cull(const std::vector<DrawOp>& ops, int width, int height,
                           std::vector<Piece>& pieces) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    cols_ = (width_ + kCell - 1) / kCell;
    rows_ = (height_ + kCell - 1) / kCell;
    covered_.assign(static_cast<std::size_t>(cols_) * rows_, 0);
    pieces.clear();
    const PixelRect output{0, 0, width_, height_};
    for (std::size_t i = ops.size(); i-- > 0;) {
        const DrawOp& op = ops[i];
        const PixelRect visible = op.dest.intersection(output);
        if (visible.empty()) continue;
        int c0, r0, c1, r1;
        cellsOf(visible, false, c0, r0, c1, r1);
        int open = 0;
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) open += !isCovered(c, r);
        if (open == 0) continue;
        if (open == (c1 - c0) * (r1 - r0) || op.stretched)
            pieces.push_back({i, visible});
        else
            addOpenPieces(i, visible, c0, r0, c1, r1, pieces);
        if (op.opaque && !op.stretched) {
            // Marked after its own test, so a copy does not hide itself. An inner range can be
            // reversed: x from 18 to 30 gives c0 2 and c1 1, hence the count is held at 0 or more.
            cellsOf(visible, true, c0, r0, c1, r1);
            for (int r = r0; r < r1; ++r)
                std::fill_n(covered_.begin() + static_cast<std::ptrdiff_t>(r) * cols_ + c0,
                            std::max(0, c1 - c0), 1);
        }
    }
    // Pieces of one copy do not overlap, so reversing their order within it is harmless.
    std::reverse(pieces.begin(), pieces.end());
}

void OcclusionCuller::addOpenPieces(std::size_t op, const PixelRect& visible, int c0, int r0,
                                    int c1, int r1, std::vector<Piece>& pieces) {
    // Each row's runs of open cells; a run with the same columns as one in
    // the row above lengthens that piece instead of starting another.
    runs_.clear();
    for (int r = r0; r < r1; ++r) {
        nextRuns_.clear();
        std::size_t above = 0;
        for (int c = c0; c < c1;) {
            if (isCovered(c, r)) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < c1 && !isCovered(c, r)) ++c;
            // Clipped, as edge cells can reach beyond the copy.
            const PixelRect band =
                PixelRect{from * kCell, r * kCell, (c - from) * kCell, kCell}.intersection(visible);
            while (above < runs_.size() && runs_[above].from < from) ++above;
            if (above < runs_.size() && runs_[above].from == from && runs_[above].to == c) {
                // Runs hold an index, not a pointer, because push_back may move the pieces.
                PixelRect& grown = pieces[runs_[above].piece].rect;
                grown.h = band.y + band.h - grown.y;
                nextRuns_.push_back({from, c, runs_[above].piece});
            } else {
                pieces.push_back({op, band});
                nextRuns_.push_back({from, c, pieces.size() - 1});
            }
        }
        runs_.swap(nextRuns_);
    }
}

// An r outside the output touches no cells and counts as covered.
bool OcclusionCuller::covers(const PixelRect& r) const {
    int c0, r0, c1, r1;
    cellsOf(r, false, c0, r0, c1, r1);
    for (int row = r0; row < r1; ++row)
        for (int c = c0; c < c1; ++c)
            if (!isCovered(c, row)) return false;
    return true;
}

}  // namespace corvana
