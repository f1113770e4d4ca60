#include <gtest/gtest.h>

#include <vector>

#include "platform/OcclusionCuller.h"

namespace corvana {
namespace {

DrawOp copy(int x, int y, int w, int h, bool opaque) {
    DrawOp op;
    op.dest = {x, y, w, h};
    op.opaque = opaque;
    return op;
}

// Per output pixel, the copies the pieces draw there, bottom to top.
std::vector<std::vector<std::size_t>> drawnAt(const std::vector<OcclusionCuller::Piece>& pieces,
                                              int w, int h) {
    std::vector<std::vector<std::size_t>> at(static_cast<std::size_t>(w) * h);
    for (const auto& p : pieces)
        for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
            for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x)
                at[static_cast<std::size_t>(y) * w + x].push_back(p.op);
    return at;
}

// What must be drawn at each pixel: the copies over it from the topmost
// opaque one up (all of them over no opaque one).
std::vector<std::vector<std::size_t>> needed(const std::vector<DrawOp>& ops, int w, int h) {
    std::vector<std::vector<std::size_t>> at(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto& list = at[static_cast<std::size_t>(y) * w + x];
            for (std::size_t i = 0; i < ops.size(); ++i) {
                if (!ops[i].dest.contains({x, y, 1, 1})) continue;
                if (ops[i].opaque) list.clear();
                list.push_back(i);
            }
        }
    return at;
}

// Each pixel gets, in order, every copy that shows there: those below the
// topmost opaque copy may be left out, nothing is drawn twice.
void expectExact(const std::vector<DrawOp>& ops, int w, int h) {
    OcclusionCuller culler;
    std::vector<OcclusionCuller::Piece> pieces;
    culler.cull(ops, w, h, pieces);
    for (std::size_t i = 1; i < pieces.size(); ++i)
        ASSERT_LE(pieces[i - 1].op, pieces[i].op) << "drawing order";
    const auto drawn = drawnAt(pieces, w, h);
    const auto must = needed(ops, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto& d = drawn[static_cast<std::size_t>(y) * w + x];
            const auto& m = must[static_cast<std::size_t>(y) * w + x];
            // The drawn list ends with exactly the needed copies; anything
            // before them lies under an opaque copy of them.
            ASSERT_GE(d.size(), m.size()) << x << "," << y;
            ASSERT_TRUE(
                std::equal(m.begin(), m.end(), d.end() - static_cast<std::ptrdiff_t>(m.size())))
                << x << "," << y;
            for (std::size_t k = 1; k < d.size(); ++k)
                ASSERT_LT(d[k - 1], d[k]) << "drawn twice at " << x << "," << y;
        }
}

TEST(OcclusionCuller, DrawsExactlyWhatShows) {
    constexpr int W = 150, H = 100;  // not multiples of the cell
    const std::vector<std::vector<DrawOp>> frames{
        {copy(0, 0, W, H, true), copy(10, 10, 50, 50, false)},
        {copy(0, 0, W, H, false), copy(20, 20, 70, 40, true), copy(5, 5, 140, 90, false),
         copy(33, 7, 64, 64, true)},
        {copy(-20, -20, 90, 90, true), copy(40, 30, 130, 90, true), copy(0, 0, W, H, false)},
        {copy(3, 3, 100, 70, false), copy(0, 0, 17, 17, true), copy(16, 16, 33, 33, true),
         copy(100, 60, 60, 60, true)},
        {copy(0, 0, W, H, true), copy(0, 0, W, H, true),
         copy(1, 1, 8, 8, true)},  // smaller than a cell
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        expectExact(frames[f], W, H);
    }
}

TEST(OcclusionCuller, SkipsWhatOpaqueCopiesHideAndCutsWhatTheyHalfHide) {
    OcclusionCuller culler;
    std::vector<OcclusionCuller::Piece> pieces;
    // A full-screen panel, then an opaque picture over its left half.
    culler.cull(
        {copy(0, 0, 256, 128, false), copy(0, 0, 128, 128, true), copy(10, 10, 20, 20, false)}, 256,
        128, pieces);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].op, 0u);
    EXPECT_EQ(pieces[0].rect, (PixelRect{128, 0, 128, 128})) << "only the open half, as one piece";
    EXPECT_EQ(pieces[1].rect, (PixelRect{0, 0, 128, 128}));
    EXPECT_EQ(pieces[2].rect, (PixelRect{10, 10, 20, 20}));
    EXPECT_TRUE(culler.covers({0, 0, 128, 128}));
    EXPECT_FALSE(culler.covers({100, 0, 40, 10}));

    // Everything under a full-screen opaque copy goes.
    culler.cull({copy(0, 0, 64, 64, true), copy(5, 5, 20, 20, false), copy(0, 0, 64, 64, true)}, 64,
                64, pieces);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].op, 2u);
    EXPECT_TRUE(culler.covers({0, 0, 64, 64}));
}

TEST(OcclusionCuller, ACopyOffTheOutputOrEmptyDrawsNothing) {
    OcclusionCuller culler;
    std::vector<OcclusionCuller::Piece> pieces;
    culler.cull({copy(-50, 0, 40, 40, true), copy(10, 10, 0, 5, true), copy(70, 70, 10, 10, false)},
                64, 64, pieces);
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(culler.covers({0, 0, 1, 1})) << "nothing opaque landed";
    culler.cull({copy(0, 0, 10, 10, true)}, 0, 0, pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST(OcclusionCuller, AStretchedCopyIsDrawnWholeOrNotAtAll) {
    OcclusionCuller culler;
    std::vector<OcclusionCuller::Piece> pieces;
    DrawOp glow = copy(0, 0, 64, 64, false);
    glow.stretched = true;
    culler.cull({glow, copy(0, 0, 32, 64, true)}, 64, 64, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].rect, (PixelRect{0, 0, 64, 64}));
    // A stretched copy covers nothing, even if its pixels are opaque.
    glow.opaque = true;
    culler.cull({copy(0, 0, 64, 64, false), glow}, 64, 64, pieces);
    EXPECT_EQ(pieces.size(), 2u);
}

}  // namespace
}  // namespace corvana
