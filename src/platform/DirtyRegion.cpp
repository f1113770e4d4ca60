/*
 * Compares two frames' copy lists and returns the rectangles to repaint. Equal copies are paired
 * through a hash map, a longest increasing subsequence picks the pairs that kept their order, and
 * the rest mark their bounds, clipped to the output. Those bounds are deduplicated, merged and
 * grown over partly covered stretched copies until nothing changes, or traded for the whole output
 * when they cover too much of it.
 */
#include "platform/DirtyRegion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>
#include <unordered_map>

namespace corvana {
namespace {

struct OpHash {
    std::size_t operator()(const DrawOp& op) const {
        std::uint64_t h = op.source * 0x9E3779B97F4A7C15ull;
        // Xor, then multiply, so the order in which the fields are mixed matters.
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
        mix(static_cast<std::uint32_t>(op.dest.x));
        mix(static_cast<std::uint32_t>(op.dest.y));
        mix(static_cast<std::uint32_t>(op.dest.w));
        mix(static_cast<std::uint32_t>(op.dest.h));
        mix((op.opaque ? 1u : 0u) | (op.stretched ? 2u : 0u));
        if (op.stretched)
            for (float f : {op.fx, op.fy, op.fw, op.fh}) mix(std::bit_cast<std::uint32_t>(f));
        return static_cast<std::size_t>(h);
    }
};

// Which entries of a sequence form a longest strictly increasing
// subsequence (entries below zero take no part).
std::vector<bool> longestIncreasing(const std::vector<long>& values) {
    // Stays strictly ascending, which the binary search below relies on. For 1, 0, 2 it goes {1},
    // {0}, {0, 2}, and the entries kept are 0 and 2.
    std::vector<long> tailValue;         // smallest last value of a run of each length
    std::vector<std::size_t> tailIndex;  // where that run ends
    std::vector<long> previous(values.size(), -1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < 0) continue;
        // lower_bound makes an equal value replace its twin instead of extending the run, which
        // keeps the run strictly increasing.
        const auto at = std::lower_bound(tailValue.begin(), tailValue.end(), values[i]);
        const std::size_t length = static_cast<std::size_t>(at - tailValue.begin());
        previous[i] = length > 0 ? static_cast<long>(tailIndex[length - 1]) : -1;
        if (at == tailValue.end()) {
            tailValue.push_back(values[i]);
            tailIndex.push_back(i);
        } else {
            *at = values[i];
            tailIndex[length] = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    // Walks back from the end of the longest run through the stored predecessors; -1 ends the
    // walk.
    for (long i = tailIndex.empty() ? -1 : static_cast<long>(tailIndex.back()); i >= 0;
         i = previous[i])
        kept[static_cast<std::size_t>(i)] = true;
    return kept;
}

// Pixels painted twice or needlessly when a and b are painted as one.
long long waste(const PixelRect& a, const PixelRect& b) {
    // Two 10x10 squares side by side waste 0; with a gap of 10 between them the union is 300
    // pixels, so 100 are wasted. The result is never negative, which lets merge use -1 for "no
    // pair yet".
    return a.united(b).area() - a.area() - b.area() + a.intersection(b).area();
}

// Joins the cheapest pair per round. Above kMaxRects it joins whatever the cost; at or below that
// it stops once the cheapest pair wastes more than kMergeSlack.
void merge(std::vector<PixelRect>& rects) {
    for (;;) {
        std::size_t bestA = 0, bestB = 0;
        long long best = -1;
        for (std::size_t a = 0; a < rects.size(); ++a)
            for (std::size_t b = a + 1; b < rects.size(); ++b) {
                const long long w = waste(rects[a], rects[b]);
                if (best < 0 || w < best) best = w, bestA = a, bestB = b;
            }
        if (best < 0 || (best > DirtyRegion::kMergeSlack && rects.size() <= DirtyRegion::kMaxRects))
            return;
        rects[bestA] = rects[bestA].united(rects[bestB]);
        // bestB is greater than bestA, so erasing it leaves the united rectangle in place.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}

}  // namespace

std::vector<PixelRect> DirtyRegion::between(const std::vector<DrawOp>& before,
                                            const std::vector<DrawOp>& after, int width, int height,
                                            ClippedStretch clipped) {
    const PixelRect output{0, 0, std::max(0, width), std::max(0, height)};
    if (output.empty()) return {};

    // The k-th copy of a kind in `after` pairs with the k-th in `before`; the
    // pairs that keep their order are the unchanged copies.
    struct Occurrences {
        std::vector<long> at;
        std::size_t next = 0;
    };
    std::unordered_map<DrawOp, Occurrences, OpHash> earlier;
    earlier.reserve(before.size());
    for (std::size_t j = 0; j < before.size(); ++j)
        earlier[before[j]].at.push_back(static_cast<long>(j));
    // Before A B C, after B A C: the partners are 1, 0, 2, of which 0 and 2 are kept. A and C stay
    // untouched, and B is marked once from either list, as the same rectangle.
    std::vector<long> partner(after.size(), -1);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto it = earlier.find(after[i]);
        if (it != earlier.end() && it->second.next < it->second.at.size())
            partner[i] = it->second.at[it->second.next++];
    }
    const std::vector<bool> kept = longestIncreasing(partner);
    std::vector<bool> beforeKept(before.size(), false);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (kept[i]) beforeKept[static_cast<std::size_t>(partner[i])] = true;

    std::vector<PixelRect> rects;
    auto mark = [&](const DrawOp& op) {
        const PixelRect r = op.dest.intersection(output);
        if (!r.empty()) rects.push_back(r);
    };
    for (std::size_t j = 0; j < before.size(); ++j)
        if (!beforeKept[j]) mark(before[j]);
    for (std::size_t i = 0; i < after.size(); ++i)
        if (!kept[i]) mark(after[i]);
    if (rects.empty()) return {};

    // Identical rectangles are common (a picture that changed in place).
    std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
        // Compares the four fields, so equal rectangles end up adjacent, as std::unique needs.
        return std::tie(a.y, a.x, a.h, a.w) < std::tie(b.y, b.x, b.h, b.w);
    });
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
    // merge tries the pairs again each round, so more than 48 rectangles collapse into their
    // bounding box first.
    if (rects.size() > 4 * kMaxRects) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.united(r);
        rects = {all};
    }

    std::vector<PixelRect> stretched;
    for (const DrawOp& op : after)
        if (op.stretched && clipped == ClippedStretch::Resamples)
            if (const PixelRect r = op.dest.intersection(output); !r.empty())
                stretched.push_back(r);
    // Growing can create new overlaps and merging can cut into another stretched copy, so both
    // repeat until no rectangle grows. This ends because rectangles only get larger and stay
    // within the output.
    for (bool grew = true; grew;) {
        merge(rects);
        grew = false;
        for (PixelRect& r : rects)
            for (const PixelRect& s : stretched)
                if (r.intersects(s) && !r.contains(s)) {
                    r = r.united(s);
                    grew = true;
                }
    }

    // Overlaps count twice here. For an 800x600 output the limit is 288000 pixels.
    long long total = 0;
    for (const PixelRect& r : rects) total += r.area();
    if (static_cast<double>(total) > kWholeShare * static_cast<double>(output.area()))
        return {output};
    return rects;
}

}  // namespace corvana
