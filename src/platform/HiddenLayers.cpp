#include "platform/HiddenLayers.h"

#include <algorithm>
#include <tuple>

namespace corvana {
namespace {

// Replaces the pieces with what of them lies outside `hole`.
void cut(std::vector<PixelRect>& pieces, const PixelRect& hole, std::vector<PixelRect>& scratch) {
    scratch.clear();
    for (const PixelRect& p : pieces) {
        const PixelRect in = p.intersection(hole);
        if (in.empty()) {
            scratch.push_back(p);
            continue;
        }
        // Above and below the hole across the piece, then left and right of it.
        const PixelRect bands[4] = {{p.x, p.y, p.w, in.y - p.y},
                                    {p.x, in.y + in.h, p.w, p.y + p.h - (in.y + in.h)},
                                    {p.x, in.y, in.x - p.x, in.h},
                                    {in.x + in.w, in.y, p.x + p.w - (in.x + in.w), in.h}};
        for (const PixelRect& b : bands)
            if (!b.empty()) scratch.push_back(b);
    }
    pieces.swap(scratch);
}

// The rectangle mirrored across the diagonal: rows become columns.
PixelRect turned(const PixelRect& r) {
    return {r.y, r.x, r.h, r.w};
}

// Rectangles of the same top and height, each starting where the last ends, joined.
std::vector<PixelRect> joinedInRows(std::vector<PixelRect> rects) {
    std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
        return std::tie(a.y, a.h, a.x) < std::tie(b.y, b.h, b.x);
    });
    std::vector<PixelRect> out;
    for (const PixelRect& r : rects) {
        if (!out.empty() && out.back().y == r.y && out.back().h == r.h &&
            out.back().x + out.back().w == r.x) {
            out.back().w += r.w;
            continue;
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace

std::vector<bool> HiddenLayers::find(const std::vector<Layer>& layers, const PixelRect& output) {
    std::vector<bool> hidden(layers.size(), false);
    std::vector<PixelRect> pieces, scratch;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        pieces.assign(1, layers[i].bound.intersection(output));
        if (pieces.front().empty()) continue;  // off the output: not this check's business
        for (std::size_t above = i + 1; above < layers.size() && !pieces.empty(); ++above) {
            for (const PixelRect& hole : layers[above].opaque) {
                cut(pieces, hole, scratch);
                if (pieces.empty() || pieces.size() > kMaxPieces) break;
            }
            if (pieces.size() > kMaxPieces) break;
        }
        hidden[i] = pieces.empty();
    }
    return hidden;
}

std::vector<PixelRect> HiddenLayers::joined(std::vector<PixelRect> rects) {
    rects.erase(
        std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.empty(); }),
        rects.end());
    // Along the rows, then (the rectangles turned on their side) along the columns.
    std::vector<PixelRect> rows = joinedInRows(std::move(rects));
    for (PixelRect& r : rows) r = turned(r);
    std::vector<PixelRect> columns = joinedInRows(std::move(rows));
    for (PixelRect& r : columns) r = turned(r);
    return columns;
}

}  // namespace corvana
