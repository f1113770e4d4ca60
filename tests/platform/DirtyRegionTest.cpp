#include <gtest/gtest.h>

#include <vector>

#include "platform/DirtyRegion.h"

namespace corvana {
namespace {

constexpr int kW = 1000, kH = 600;

DrawOp copy(std::uint64_t source, int x, int y, int w, int h, bool opaque = false) {
    DrawOp op;
    op.source = source;
    op.dest = {x, y, w, h};
    op.opaque = opaque;
    return op;
}

DrawOp stretchedCopy(std::uint64_t source, float x, float y, float w, float h) {
    DrawOp op;
    op.source = source;
    op.stretched = true;
    op.fx = x, op.fy = y, op.fw = w, op.fh = h;
    op.dest = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w) + 2,
               static_cast<int>(h) + 2};
    return op;
}

long long area(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const PixelRect& r : rects) a += r.area();
    return a;
}

bool covered(const std::vector<PixelRect>& rects, const PixelRect& wanted) {
    // Every pixel of wanted lies in some rectangle (checked on a grid of 1 px).
    for (int y = wanted.y; y < wanted.y + wanted.h; ++y)
        for (int x = wanted.x; x < wanted.x + wanted.w; ++x) {
            bool in = false;
            for (const PixelRect& r : rects) in |= r.contains({x, y, 1, 1});
            if (!in) return false;
        }
    return true;
}

// A screen: background, two panels, a reel strip, a counter on top.
std::vector<DrawOp> screen() {
    return {copy(1, 0, 0, kW, kH, true), copy(2, 100, 100, 300, 200), copy(3, 500, 100, 300, 200),
            copy(4, 120, 120, 60, 60), copy(5, 700, 500, 80, 30)};
}

TEST(DirtyRegion, SameFrameRepaintsNothing) {
    EXPECT_TRUE(DirtyRegion::between(screen(), screen(), kW, kH).empty());
    EXPECT_TRUE(DirtyRegion::between({}, {}, kW, kH).empty());
}

struct ChangeCase {
    const char* what;
    std::vector<DrawOp> after;
    std::vector<PixelRect> mustRepaint;
    long long atMost;  // pixels
};

TEST(DirtyRegion, RepaintsWhereACopyChangedAndLittleElse) {
    auto edit = [](auto fn) {
        std::vector<DrawOp> ops = screen();
        fn(ops);
        return ops;
    };
    const std::vector<ChangeCase> cases{
        {"moved",
         edit([](auto& o) { o[3].dest.y = 140; }),
         {{120, 120, 60, 80}},
         60 * 80 + 64 * 64},
        {"new picture in place",
         edit([](auto& o) { o[4].source = 9; }),
         {{700, 500, 80, 30}},
         80 * 30},
        {"hidden", edit([](auto& o) { o.erase(o.begin() + 3); }), {{120, 120, 60, 60}}, 60 * 60},
        {"shown",
         edit([](auto& o) { o.push_back(copy(6, 10, 10, 20, 20)); }),
         {{10, 10, 20, 20}},
         20 * 20},
        {"now opaque",
         edit([](auto& o) { o[2].opaque = true; }),
         {{500, 100, 300, 200}},
         300 * 200},
        // The panel drawn last now lies over the small piece instead of under it.
        {"raised",
         edit([](auto& o) { std::swap(o[2], o[3]); }),
         {{120, 120, 60, 60}},
         300 * 200 + 60 * 60},
        {"cut by the edge",
         edit([](auto& o) { o[4].dest.x = 980; }),
         {{700, 500, 80, 30}, {980, 500, 20, 30}},
         80 * 30 + 20 * 30 + 64 * 64},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rects = DirtyRegion::between(screen(), c.after, kW, kH);
        for (const PixelRect& r : c.mustRepaint) EXPECT_TRUE(covered(rects, r));
        EXPECT_LE(area(rects), c.atMost);
        for (const PixelRect& r : rects) EXPECT_TRUE(PixelRect({0, 0, kW, kH}).contains(r));
    }
}

TEST(DirtyRegion, AMovedLayerBelowTheRestRepaintsOnlyItsOwnPlaces) {
    // The background stays first; a panel goes from the top of the order to
    // just above the background. Only that panel's place changes order with
    // the copies it overlaps.
    std::vector<DrawOp> before = screen();
    std::vector<DrawOp> after = screen();
    std::rotate(after.begin() + 1, after.begin() + 4,
                after.begin() + 5);  // counter to just above background
    const auto rects = DirtyRegion::between(before, after, kW, kH);
    EXPECT_TRUE(covered(rects, {700, 500, 80, 30}));
    EXPECT_LE(area(rects), 80 * 30);
}

TEST(DirtyRegion, TheSamePictureTwiceKeepsItsCopiesApart) {
    // Two copies of one source; one moves. The other must stay untouched.
    const std::vector<DrawOp> before{copy(1, 0, 0, 50, 50), copy(1, 200, 0, 50, 50)};
    const std::vector<DrawOp> after{copy(1, 0, 0, 50, 50), copy(1, 300, 0, 50, 50)};
    const auto rects = DirtyRegion::between(before, after, kW, kH);
    EXPECT_TRUE(covered(rects, {200, 0, 50, 50}));
    EXPECT_TRUE(covered(rects, {300, 0, 50, 50}));
    EXPECT_LE(area(rects), 2 * 50 * 50 + 64 * 64);
    for (const PixelRect& r : rects) EXPECT_FALSE(r.intersects({0, 0, 50, 50}));
}

TEST(DirtyRegion, ManyScatteredChangesStayFewRectangles) {
    std::vector<DrawOp> before{copy(1, 0, 0, kW, kH, true)}, after = before;
    for (int i = 0; i < 40; ++i) {
        before.push_back(copy(100 + i, (i * 97) % 900, (i * 53) % 550, 10, 10));
        after.push_back(copy(200 + i, (i * 97) % 900, (i * 53) % 550, 10, 10));
    }
    const auto rects = DirtyRegion::between(before, after, kW, kH);
    EXPECT_LE(rects.size(), DirtyRegion::kMaxRects);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(covered(rects, {(i * 97) % 900, (i * 53) % 550, 10, 10})) << i;
}

TEST(DirtyRegion, MostOfTheScreenChangedRepaintsAllOfIt) {
    std::vector<DrawOp> after = screen();
    after[0].source = 42;  // a new background
    const auto rects = DirtyRegion::between(screen(), after, kW, kH);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (PixelRect{0, 0, kW, kH}));
}

TEST(DirtyRegion, WhereAClipOnlyMasksAStretchedCopyIsCutLikeAnyOther) {
    // The counter changes under the same stretched glow; on a renderer whose
    // clip leaves the scaling alone only the counter's place is repainted.
    std::vector<DrawOp> before = screen(), after = screen();
    before.push_back(stretchedCopy(7, 650.5f, 450.25f, 200.f, 120.f));
    after.push_back(stretchedCopy(7, 650.5f, 450.25f, 200.f, 120.f));
    after[4].source = 8;
    const auto rects =
        DirtyRegion::between(before, after, kW, kH, DirtyRegion::ClippedStretch::SamplesAlike);
    EXPECT_TRUE(covered(rects, after[4].dest));
    EXPECT_LE(area(rects), after[4].dest.area());
}

TEST(DirtyRegion, AStretchedCopyIsNeverCutByARectangle) {
    // The counter changes under a stretched glow that spans it; the glow is
    // repainted whole so its scaling samples as in a full repaint.
    std::vector<DrawOp> before = screen(), after = screen();
    before.push_back(stretchedCopy(7, 650.5f, 450.25f, 200.f, 120.f));
    after.push_back(stretchedCopy(7, 650.5f, 450.25f, 200.f, 120.f));
    after[4].source = 8;
    const auto rects = DirtyRegion::between(before, after, kW, kH);
    const PixelRect glow = after.back().dest;
    bool whole = false;
    for (const PixelRect& r : rects) {
        EXPECT_TRUE(!r.intersects(glow) || r.contains(glow));
        whole |= r.contains(glow);
    }
    EXPECT_TRUE(whole);
    // A move of a stretched copy by a fraction of a pixel is a change.
    std::vector<DrawOp> nudged = before;
    nudged.back().fx += 0.25f;
    EXPECT_FALSE(DirtyRegion::between(before, nudged, kW, kH).empty());
}

TEST(DirtyRegion, CopiesOffTheOutputChangeNothing) {
    std::vector<DrawOp> after = screen();
    after.push_back(copy(9, -500, -500, 100, 100));
    after.push_back(copy(10, kW + 5, 0, 100, 100));
    EXPECT_TRUE(DirtyRegion::between(screen(), after, kW, kH).empty());
    EXPECT_TRUE(DirtyRegion::between(screen(), after, 0, 0).empty());
}

}  // namespace
}  // namespace corvana
