"""Scenery pieces the three nine-line themes draw with: leaves, plates, frames
and screen backdrops. Each takes its colours from the theme's palette."""

import math

from svgkit import doc, lin, rad, rect, circle, ellipse, path, poly, group, sparkle, rays


def leaf(cx, cy, length, angle, fill, vein="#0b3d12", width=0.38):
    """A pointed leaf from (cx, cy) pointing at `angle` degrees, with a vein."""
    w = length * width
    d = (f"M0,0 C{length * 0.3:.1f},{-w:.1f} {length * 0.75:.1f},{-w * 0.8:.1f} {length:.1f},0 "
         f"C{length * 0.75:.1f},{w * 0.8:.1f} {length * 0.3:.1f},{w:.1f} 0,0 Z")
    body = path(d, fill, vein, 1.5) + path(f"M2,0 L{length * 0.92:.1f},0", "none", vein, 1.5,
                                          "opacity='0.7'")
    return group(body, f"translate({cx:.1f},{cy:.1f}) rotate({angle:.1f})")


def frond(cx, cy, length, angle, fill, vein, n=7):
    """A palm frond: a stem with leaflets on both sides."""
    out = []
    a = math.radians(angle)
    for i in range(1, n + 1):
        t = i / (n + 1)
        px, py = cx + math.cos(a) * length * t, cy + math.sin(a) * length * t
        size = length * 0.42 * (1 - t * 0.6)
        out.append(leaf(px, py, size, angle - 55, fill, vein, 0.3))
        out.append(leaf(px, py, size, angle + 55, fill, vein, 0.3))
    stem = path(f"M{cx:.1f},{cy:.1f} L{cx + math.cos(a) * length:.1f},{cy + math.sin(a) * length:.1f}",
                "none", vein, 3)
    return stem + "".join(out)


def vine(points, colour, width=7, leaf_fill=None, vein="#0b3d12", leaf_every=2):
    """A hanging vine through the given points (smooth), with leaves."""
    d = f"M{points[0][0]:.1f},{points[0][1]:.1f}"
    for i in range(1, len(points)):
        (x0, y0), (x1, y1) = points[i - 1], points[i]
        d += f" Q{x0 + (x1 - x0) * 0.5 + (12 if i % 2 else -12):.1f},{(y0 + y1) / 2:.1f} {x1:.1f},{y1:.1f}"
    out = path(d, "none", "#1d3b10", width + 3) + path(d, "none", colour, width)
    if leaf_fill:
        for i, (x, y) in enumerate(points[1:-1], 1):
            if i % leaf_every == 0:
                out += leaf(x, y, 30, 200 if i % 4 else -20, leaf_fill, vein)
    return out


def plate(x, y, w, h, top, bottom, rim, rx=18, gid="pl"):
    """Defs and body of a plain plate (used behind titles and in backdrops)."""
    defs = lin(gid, [top, bottom])
    body = (rect(x + 2, y + 4, w, h, "#000000", rx, extra="opacity='0.35'") +
            rect(x, y, w, h, f"url(#{gid})", rx, rim, 4) +
            rect(x + 8, y + 6, w - 16, h * 0.38, "#ffffff", rx * 0.7, extra="opacity='0.16'"))
    return defs, body


def window_frame(fw, fh, gx, gy, gw, gh, stops, rim, rx=26, inner_rim=None, gid="fr"):
    """Defs and body of a frame of fw x fh with a transparent gw x gh window at (gx, gy)."""
    defs = lin(gid, stops)
    hole = (f"M0,{rx} Q0,0 {rx},0 L{fw - rx},0 Q{fw},0 {fw},{rx} L{fw},{fh - rx} Q{fw},{fh} {fw - rx},{fh} "
            f"L{rx},{fh} Q0,{fh} 0,{fh - rx} Z M{gx},{gy} L{gx},{gy + gh} L{gx + gw},{gy + gh} "
            f"L{gx + gw},{gy} Z")
    body = path(hole, f"url(#{gid})", rim, 3, "fill-rule='evenodd'")
    body += rect(gx - 3, gy - 3, gw + 6, gh + 6, "none", 4, inner_rim or rim, 3)
    return defs, body


def screen_backdrop(top, bottom, rim, rim_hi, pattern=""):
    """A full-screen overlay backdrop: gradient, decoration, a double border."""
    w, h = 1024, 768
    defs = lin("sb", [top, bottom]) + lin("sr", [rim_hi, rim, rim_hi])
    body = (rect(0, 0, w, h, "url(#sb)") + pattern +
            path(f"M0,0 L{w},0 L{w},{h} L0,{h} Z M14,14 L14,{h - 14} L{w - 14},{h - 14} L{w - 14},14 Z",
                 "url(#sr)", extra="fill-rule='evenodd'") +
            rect(22, 22, w - 44, h - 44, "none", 16, rim_hi, 2, "opacity='0.7'"))
    return defs, body


def light_rays(cx, cy, n, colour, opacity=0.12, r=900):
    return rays(cx, cy, 0, r, n, colour, 7, rot=20, extra=f"opacity='{opacity}'")


def bubbles(points, colour="#ffffff", opacity=0.35):
    return "".join(circle(x, y, r, "none", colour, 2, f"opacity='{opacity}'") +
                   circle(x - r * 0.3, y - r * 0.3, r * 0.25, colour, extra=f"opacity='{opacity}'")
                   for x, y, r in points)


def glints(points):
    return "".join(sparkle(x, y, r) for x, y, r in points)
