"""Small helpers for writing SVG pictures and artwork manifests.

The renderer rasterises SVG with nanosvg: shapes, paths, fills, strokes,
gradients and opacity only. No <text>, no filters, no masks or clip paths.
Captions are static frame texts (see text()).
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART_DIR = os.path.join(ROOT, "assets", "art")


def doc(w, h, body, defs=""):
    """A complete SVG document of w x h design units."""
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{w}' height='{h}' "
            f"viewBox='0 0 {w} {h}'><defs>{defs}</defs>{body}</svg>")


def _stops(stops):
    out = []
    for i, s in enumerate(stops):
        if isinstance(s, str):
            off, colour, op = i / max(1, len(stops) - 1), s, 1
        else:
            off, colour = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
        out.append(f"<stop offset='{off:.3f}' stop-color='{colour}' stop-opacity='{op}'/>")
    return "".join(out)


def _pc(v):
    # Positions over the shape's box are given in percent: nanosvg reads a
    # bare number as user units even for objectBoundingBox gradients.
    return f"{v * 100:g}%"


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    """Linear gradient over the shape's box (vertical by default)."""
    return (f"<linearGradient id='{gid}' x1='{_pc(x1)}' y1='{_pc(y1)}' x2='{_pc(x2)}' y2='{_pc(y2)}'>"
            f"{_stops(stops)}</linearGradient>")


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return (f"<radialGradient id='{gid}' cx='{_pc(cx)}' cy='{_pc(cy)}' r='{_pc(r)}' fx='{_pc(fx)}' "
            f"fy='{_pc(fy)}'>{_stops(stops)}</radialGradient>")


def _paint(fill, stroke, sw, extra):
    a = f" fill='{fill}'" if fill else " fill='none'"
    if stroke:
        a += f" stroke='{stroke}' stroke-width='{sw}' stroke-linejoin='round' stroke-linecap='round'"
    if extra:
        a += " " + extra
    return a


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=2, extra=""):
    return f"<rect x='{x}' y='{y}' width='{w}' height='{h}' rx='{rx}'{_paint(fill, stroke, sw, extra)}/>"


def circle(cx, cy, r, fill, stroke=None, sw=2, extra=""):
    return f"<circle cx='{cx}' cy='{cy}' r='{r}'{_paint(fill, stroke, sw, extra)}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=2, extra=""):
    return f"<ellipse cx='{cx}' cy='{cy}' rx='{rx}' ry='{ry}'{_paint(fill, stroke, sw, extra)}/>"


def path(d, fill, stroke=None, sw=2, extra=""):
    return f"<path d='{d}'{_paint(fill, stroke, sw, extra)}/>"


def poly(points, fill, stroke=None, sw=2, extra=""):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f"<polygon points='{pts}'{_paint(fill, stroke, sw, extra)}/>"


def line(x1, y1, x2, y2, stroke, sw=2, extra=""):
    return (f"<line x1='{x1}' y1='{y1}' x2='{x2}' y2='{y2}' stroke='{stroke}' "
            f"stroke-width='{sw}' stroke-linecap='round' {extra}/>")


def polyline(points, stroke, sw=2, extra=""):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f"<polyline points='{pts}' fill='none' stroke='{stroke}' stroke-width='{sw}' "
            f"stroke-linejoin='round' stroke-linecap='round' {extra}/>")


def group(body, transform=None, opacity=None):
    a = ""
    if transform:
        a += f" transform='{transform}'"
    if opacity is not None:
        a += f" opacity='{opacity}'"
    return f"<g{a}>{body}</g>"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rays(cx, cy, r_in, r_out, n, fill, width_deg=8, rot=0, extra=""):
    """Sun-burst wedges, drawn as one path."""
    d = []
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        w = math.radians(width_deg / 2)
        p0 = (cx + r_in * math.cos(a), cy + r_in * math.sin(a))
        p1 = (cx + r_out * math.cos(a - w), cy + r_out * math.sin(a - w))
        p2 = (cx + r_out * math.cos(a + w), cy + r_out * math.sin(a + w))
        d.append(f"M{p0[0]:.1f},{p0[1]:.1f} L{p1[0]:.1f},{p1[1]:.1f} L{p2[0]:.1f},{p2[1]:.1f} Z")
    return path(" ".join(d), fill, extra=extra)


def _inside_rounded(px, py, box):
    x, y, w, h, r = box
    qx = min(max(px, x + r), x + w - r)
    qy = min(max(py, y + r), y + h - r)
    return (px - qx) ** 2 + (py - qy) ** 2 <= r * r + 1e-9


def _reach(cx, cy, a, box):
    """Distance from (cx, cy) along angle a to the edge of a rounded box."""
    lo, hi = 0.0, box[2] + box[3]
    for _ in range(40):
        mid = (lo + hi) / 2
        if _inside_rounded(cx + mid * math.cos(a), cy + mid * math.sin(a), box):
            lo = mid
        else:
            hi = mid
    return lo


def rays_in_box(cx, cy, r_in, n, fill, width_deg, box, rot=0, extra=""):
    """Sun-burst wedges that end on the edge of a rounded box (x, y, w, h, r)
    instead of running past it: SVG here has no clipping."""
    d = []
    w = math.radians(width_deg / 2)
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        p0 = (cx + r_in * math.cos(a), cy + r_in * math.sin(a))
        pts = [p0]
        for k in range(5):
            b = a - w + k * w / 2
            r = _reach(cx, cy, b, box)
            pts.append((cx + r * math.cos(b), cy + r * math.sin(b)))
        d.append("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z")
    return path(" ".join(d), fill, extra=extra)


def sparkle(cx, cy, r, fill="#ffffff", opacity=0.9):
    """A four-pointed glint."""
    k = r * 0.22
    d = (f"M{cx},{cy - r} Q{cx + k},{cy - k} {cx + r},{cy} Q{cx + k},{cy + k} {cx},{cy + r} "
         f"Q{cx - k},{cy + k} {cx - r},{cy} Q{cx - k},{cy - k} {cx},{cy - r} Z")
    return path(d, fill, extra=f"opacity='{opacity}'")


# --- manifest pieces ---------------------------------------------------------

def text(t, x, y, w, h, size, colour="#ffffff", align="center", bold=True):
    """A static text drawn as part of a frame."""
    return {"text": t, "x": x, "y": y, "width": w, "height": h, "size": size,
            "colour": colour, "align": align, "bold": bold}


def field(name, x, y, w, h, size, colour="#ffffff", align="center", bold=True,
          initial="", multiline=False, frames=None, fit=None):
    """A text-field child the pages write into; fit="shrink" for texts of any length."""
    c = {"name": name, "x": x, "y": y,
         "text": {"width": w, "height": h, "size": size, "colour": colour,
                  "align": align, "bold": bold, "multiline": multiline},
         "initial": initial}
    if fit:
        c["text"]["fit"] = fit
    if frames:
        c["frames"] = frames
    return c


def child(name, cls, x=0, y=0, **kw):
    c = {"name": name, "class": cls, "x": x, "y": y}
    c.update(kw)
    return c


def pic(key, x=None, y=None, w=None, h=None):
    p = {"svg": key}
    if x is not None:
        p["x"] = x
    if y is not None:
        p["y"] = y
    if w is not None:
        p["width"] = w
    if h is not None:
        p["height"] = h
    return p


def frame(pictures=(), texts=()):
    f = {}
    if pictures:
        f["pictures"] = list(pictures)
    if texts:
        f["texts"] = list(texts)
    return f


class Manifest:
    """Collects SVG pictures and classes, then writes one manifest file."""

    def __init__(self, name):
        self.name = name
        self.svg = {}
        self.classes = {}

    def add_svg(self, key, document):
        if key in self.svg and self.svg[key] != document:
            raise ValueError(f"svg key {key} defined twice")
        self.svg[key] = document
        return key

    def add_class(self, name, definition):
        if name in self.classes:
            raise ValueError(f"class {name} defined twice")
        self.classes[name] = definition
        return name

    def write(self):
        os.makedirs(ART_DIR, exist_ok=True)
        out = os.path.join(ART_DIR, self.name)
        with open(out, "w", encoding="utf-8") as f:
            json.dump({"svg": self.svg, "classes": self.classes}, f, ensure_ascii=False,
                      indent=1, sort_keys=True)
            f.write("\n")
        return out
