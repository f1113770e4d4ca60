/*
 * Tests the search for layers that opaque ones above them cover, and the joining of tiles into
 * fewer rectangles. Layers are listed bottom to top, each with a bound and the opaque rectangles
 * in it. One table of stacks goes both to HiddenLayers::find and to a slow count over pixels, so a
 * wrong expected answer shows up as well as a wrong result. Joining is checked by areas and an
 * upper limit, which leaves open how the tiles are grouped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/HiddenLayers.h"

namespace corvana {
namespace {

using Layer = HiddenLayers::Layer;

// A layer whose bound is all opaque, or not at all.
Layer solid(int x, int y, int w, int h) {
    return {{x, y, w, h}, {{x, y, w, h}}};
}
Layer glass(int x, int y, int w, int h) {
    return {{x, y, w, h}, {}};
}

// Checked against every pixel: a layer is hidden where no pixel of it inside
// the output is outside the opaque rectangles of the layers above it.
std::vector<bool> hiddenByPixels(const std::vector<Layer>& layers, const PixelRect& output) {
    std::vector<bool> hidden(layers.size(), false);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const PixelRect r = layers[i].bound.intersection(output);
        // A layer wholly off the output has no pixel to test and keeps false: it counts as not
        // hidden.
        if (r.empty()) continue;
        bool shows = false;
        for (int y = r.y; y < r.y + r.h && !shows; ++y)
            for (int x = r.x; x < r.x + r.w && !shows; ++x) {
                bool covered = false;
                // Only layers later in the list lie above layer i, so the last layer can never be
                // hidden.
                for (std::size_t a = i + 1; a < layers.size() && !covered; ++a)
                    for (const PixelRect& o : layers[a].opaque) covered |= o.contains({x, y, 1, 1});
                shows = !covered;
            }
        hidden[i] = !shows;
    }
    return hidden;
}

TEST(HiddenLayers, ALayerIsHiddenOnlyWhereOpaqueLayersAboveCoverEveryPixelOfIt) {
    const PixelRect output{0, 0, 200, 120};
    struct Case {
        const char* what;
        std::vector<Layer> layers;
        std::vector<bool> hidden;
    };
    // In the open-column case the felt spans x 20 to 180 and its cover 21 to 180, so column 20
    // shows. In the hole case the opaque rectangles take rows 0 to 59 and 61 to 119, so row 60
    // shows although the cover's bound spans it.
    const std::vector<Case> cases{
        {"a backdrop over the felt, at the same place",
         {solid(21, 0, 160, 120), solid(21, 0, 160, 120)},
         {true, false}},
        {"one column of the felt left open",
         {solid(20, 0, 161, 120), solid(21, 0, 160, 120)},
         {false, false}},
        {"two halves cover it together",
         {solid(0, 0, 200, 120), solid(0, 0, 100, 120), solid(100, 0, 100, 120)},
         {true, false, false}},
        {"glass above covers nothing",
         {solid(0, 0, 200, 120), glass(0, 0, 200, 120)},
         {false, false}},
        {"an opaque layer below covers nothing above it",
         {solid(0, 0, 200, 120), solid(50, 50, 10, 10)},
         {false, false}},
        {"what lies past the output's edge does not count",
         {solid(-500, -300, 1200, 720), solid(0, 0, 200, 120)},
         {true, false}},
        {"a layer off the output is left alone",
         {solid(300, 0, 50, 50), solid(0, 0, 200, 120)},
         {false, false}},
        {"a hole in the cover shows it",
         {solid(0, 0, 200, 120), Layer{{0, 0, 200, 120}, {{0, 0, 200, 60}, {0, 61, 200, 59}}}},
         {false, false}},
        {"a layer in the middle hidden, the felt below too",
         {solid(0, 0, 200, 120), glass(10, 10, 30, 30), solid(0, 0, 200, 120)},
         {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HiddenLayers::find(c.layers, output), c.hidden);
        EXPECT_EQ(hiddenByPixels(c.layers, output), c.hidden) << "the expected answer itself";
    }
}

TEST(HiddenLayers, ACoverCutIntoTooManyPiecesCountsAsShowing) {
    // Opaque squares in a chequer leave more pieces than are followed.
    Layer chequer{{0, 0, 400, 400}, {}};
    // Even rows start at x 0 and odd ones at 20: ten squares in each of 20 rows, 200 in all,
    // touching only at corners.
    for (int y = 0; y < 400; y += 20)
        for (int x = (y / 20) % 2 * 20; x < 400; x += 40) chequer.opaque.push_back({x, y, 20, 20});
    const std::vector<bool> hidden =
        HiddenLayers::find({solid(0, 0, 400, 400), chequer}, {0, 0, 400, 400});
    EXPECT_FALSE(hidden[0]);
}

TEST(HiddenLayers, TilesSideBySideJoinIntoTheSamePixels) {
    struct Case {
        const char* what;
        std::vector<PixelRect> tiles;
        std::size_t most;  // rectangles at most after joining
    };
    // Of four columns by three rows, holed drops the tile at (128, 128) and ragged narrows the
    // column at x 384 to 40.
    std::vector<PixelRect> grid, holed, ragged;
    for (int y = 0; y < 3 * 128; y += 128)
        for (int x = 0; x < 4 * 128; x += 128) {
            grid.push_back({x, y, 128, 128});
            if (!(x == 128 && y == 128)) holed.push_back({x, y, 128, 128});
            ragged.push_back({x, y, x == 3 * 128 ? 40 : 128, 128});
        }
    // The hole needs four rectangles: for example the full rows above and below it, and the parts
    // to its left and right.
    const std::vector<Case> cases{
        {"a full grid", grid, 1},
        {"a grid with a hole", holed, 4},
        {"a grid with a narrower last column", ragged, 2},
        {"nothing", {}, 0},
        {"one tile and an empty one", {{5, 5, 10, 10}, {0, 0, 0, 9}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PixelRect> joined = HiddenLayers::joined(c.tiles);
        EXPECT_LE(joined.size(), c.most);
        // The same pixels, each once.
        long long area = 0, joinedArea = 0;
        for (const PixelRect& t : c.tiles) area += t.area();
        for (const PixelRect& j : joined) joinedArea += j.area();
        EXPECT_EQ(joinedArea, area);
        for (const PixelRect& j : joined) {
            // These tiles do not overlap, so the intersections add up to the rectangle's area only
            // if tiles fill it; one laid across the hole would come out 128 * 128 short.
            long long inside = 0;
            for (const PixelRect& t : c.tiles) inside += j.intersection(t).area();
            EXPECT_EQ(inside, j.area()) << "a joined rectangle holds only tiles' pixels";
        }
    }
}

}  // namespace
}  // namespace corvana
