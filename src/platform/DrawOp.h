#pragma once

#include <cstdint>

namespace corvana {

// A rectangle of whole output pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h &&
               o.y < y + h;
    }
    bool contains(const PixelRect& o) const {
        return o.empty() || (x <= o.x && y <= o.y && o.x + o.w <= x + w && o.y + o.h <= y + h);
    }
    PixelRect intersection(const PixelRect& o) const {
        const int x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        const int x1 = x + w < o.x + o.w ? x + w : o.x + o.w;
        const int y1 = y + h < o.y + o.h ? y + h : o.y + o.h;
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int x0 = x < o.x ? x : o.x, y0 = y < o.y ? y : o.y;
        const int x1 = x + w > o.x + o.w ? x + w : o.x + o.w;
        const int y1 = y + h > o.y + o.h ? y + h : o.y + o.h;
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const PixelRect&) const = default;
};

// One copy of a rasterised picture (or a tile of one) to the output, as the
// renderer queues it for a frame. Two operations with equal fields put the
// same pixels in the same place: `source` names the pixels, and the renderer
// never gives a new picture the number of one it dropped.
struct DrawOp {
    std::uint64_t source = 0;
    PixelRect dest;          // every pixel it may touch (a stretched copy: a bound)
    bool opaque = false;     // replaces every pixel of dest
    bool stretched = false;  // scaled to (fx, fy, fw, fh) rather than copied pixel for pixel
    float fx = 0, fy = 0, fw = 0, fh = 0;
    PixelRect part;  // a stretched copy's part of its source; empty: all of it

    bool operator==(const DrawOp&) const = default;
};

}  // namespace corvana
