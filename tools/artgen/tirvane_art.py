"""Game 32, Tirvane: a Venetian carnival of masks on a night of fireworks.

The symbols rise from the carnival's trinkets (fan, tambourine, plume, lantern)
through the city (gondola, goblet) to its masks (jester cap, Columbina, the
plague doctor, the golden volto, the harlequin); the crowned mask is wild and
the fireworks ticket is the bonus symbol. The frame is gilded baroque with
red velvet."""

import math

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, group,
                    sparkle, rays, text, pic, frame)
import nineline_scenery as sc
from housestyle import panel_svg
import book_page as bp
from book_page import add
from book_texts import TIRVANE as T

game = "Tirvane"

pal = dict(bp.BASE_PAL, **{
    "panel_top": "#7a1a5a", "panel_bottom": "#2a0424", "rim": "#e0a030", "rim_lo": "#7a4a10",
    "caption_dim": "#8a6a3a", "hint": "#ffd6ec", "auto": "#c0206a", "auto_hi": "#ffb0d8", "marker_dark": "#2a0424",
    "reel_top": "#3a0a36", "reel_mid": "#5e1a56", "mark_glow": "#ff4fa0", "mark_rim": "#ffe0f0",
})

GOLD, GOLD_DK = bp.GOLD, bp.GOLD_DK
WILD, BONUS = 11, 12

TILES = [("#ffb0c8", "#a01848"), ("#ffd890", "#a05a10"), ("#b0f0ff", "#1a7090"), ("#ffc0a0", "#a03a18"),
         ("#a0c8ff", "#1a3a8a"), ("#ffe0a0", "#8a5a10"),
         ("#c8a0ff", "#4a1a8a"), ("#90f0e0", "#0a6a6a"), ("#f0f0f0", "#6a6a80"),
         ("#fff0a0", "#c08010"), ("#ff9090", "#600010"),
         ("#fff6c0", "#d04a9a"), ("#a0e8ff", "#3a1a9a")]
RIMS = ["#8a8472", "#8a8472", "#8a8472", "#8a8472", "#c9d2dc", "#c9d2dc", "#e8eef5", "#e8eef5",
        "#ffd75a", "#ffe98f", "#ffe98f", "#ffffff", "#ffffff"]
STARS = [1, 1, 1, 1, 2, 2, 3, 3, 4, 5, 5, 0, 0]
BURSTS = {WILD: "#fff6c0", BONUS: "#ffffff"}


# --- symbols ---------------------------------------------------------------------

def mask_shape(cx, cy, w, h):
    """The outline of an eye mask centred at (cx, cy)."""
    return (f"M{cx - w / 2},{cy - h * 0.1} C{cx - w / 2},{cy - h * 0.6} {cx - w * 0.1},{cy - h * 0.55} {cx},{cy - h * 0.3} "
            f"C{cx + w * 0.1},{cy - h * 0.55} {cx + w / 2},{cy - h * 0.6} {cx + w / 2},{cy - h * 0.1} "
            f"C{cx + w / 2},{cy + h * 0.45} {cx + w * 0.15},{cy + h * 0.5} {cx},{cy + h * 0.2} "
            f"C{cx - w * 0.15},{cy + h * 0.5} {cx - w / 2},{cy + h * 0.45} {cx - w / 2},{cy - h * 0.1} Z")


def eyes(cx, cy, w, h, colour="#1a0420"):
    return (ellipse(cx - w * 0.22, cy - h * 0.05, w * 0.12, h * 0.14, colour) +
            ellipse(cx + w * 0.22, cy - h * 0.05, w * 0.12, h * 0.14, colour))


def s_fan():
    defs = lin("f", ["#ffd0e0", "#e0306a"])
    blades = "".join(group(path("M50,76 L44,22 Q50,18 56,22 Z", "url(#f)", "#7a0a30", 1.2), f"rotate({a} 50 76)")
                     for a in range(-60, 61, 15))
    body = (blades + path("M20,56 Q50,10 80,56", "none", GOLD, 2.5) + circle(50, 76, 5, GOLD, GOLD_DK, 1.5) +
            path("M50,80 Q44,88 38,86 M50,80 Q56,88 62,86", "none", "#e0306a", 2.5))
    return body, defs


def s_tambourine():
    defs = rad("d", ["#fff6e0", "#e8c890"], 0.45, 0.4, 0.7) + lin("r", ["#ffb040", "#8a3a10"])
    jingles = "".join(group(ellipse(50, 17, 6, 3.5, GOLD, GOLD_DK, 1.2), f"rotate({a} 50 50)") for a in range(0, 360, 60))
    body = (circle(50, 50, 34, "url(#r)", "#5a2008", 2) + circle(50, 50, 27, "url(#d)", "#a07838", 1.5) + jingles +
            path("M30,40 Q50,30 70,40", "none", "#e0306a", 3) + path("M30,60 Q50,70 70,60", "none", "#2a8ae0", 3) +
            path("M70,74 Q80,86 74,92 M74,74 Q88,80 86,90", "none", "#e0306a", 2.5))
    return body, defs


def s_plume():
    defs = lin("p", ["#ffffff", "#7ae0ff", "#1a60c0"], x2=1, y2=1)
    body = (path("M36,84 C30,60 40,30 66,12 C70,30 64,56 40,80 Z", "url(#p)", "#0a3a7a", 1.5) +
            "".join(path(f"M{40 + i * 3},{78 - i * 8} l{10 + i},{-10}", "none", "#ffffff", 1.2, "opacity='0.7'") for i in range(7)) +
            path("M36,84 C44,60 52,40 64,16", "none", "#0a3a7a", 1.5) +
            circle(36, 84, 5, GOLD, GOLD_DK, 1.5) + sparkle(72, 30, 6))
    return body, defs


def s_lantern():
    defs = rad("l", ["#fff6b0", "#ff9a20", "#c03a10"], 0.5, 0.5, 0.6) + lin("g", ["#ffe08a", GOLD_DK])
    body = (path("M50,8 L50,18", "none", GOLD_DK, 2) + rect(40, 16, 20, 6, "url(#g)", 2, GOLD_DK, 1) +
            ellipse(50, 48, 24, 28, "url(#l)", "#7a1a08", 2) +
            "".join(path(f"M{50 + dx},22 Q{50 + dx * 1.9},48 {50 + dx},74", "none", "#7a1a08", 1.2) for dx in (-12, 0, 12)) +
            rect(40, 74, 20, 6, "url(#g)", 2, GOLD_DK, 1) + path("M50,80 L50,90", "none", "#e0306a", 2.5) +
            circle(50, 48, 30, "#fff2a0", extra="opacity='0.15'"))
    return body, defs


def s_gondola():
    defs = lin("w", ["#7ad0ff", "#1a4a9a"]) + lin("b", ["#3a3a4a", "#0a0a14"])
    body = (rect(8, 66, 84, 20, "url(#w)", 6) +
            path("M12,62 Q50,74 84,58 L90,44 L88,58 Q92,52 94,46 L92,60 Q60,84 14,70 Z", "url(#b)", "#000000", 1.5) +
            path("M84,58 L92,40 L88,40 L84,50 Z", "#c0c0d0", "#303040", 1) +
            path("M40,62 L44,52 L58,52 L60,62", "#a01838", "#400010", 1.2) +
            path("M26,64 L22,30", "none", "#6a4020", 2.5) + rect(21, 24, 8, 8, "#ffe08a", 2, GOLD_DK, 1) +
            path("M14,78 Q24,74 34,78 M44,80 Q54,76 64,80 M70,78 Q80,74 90,78", "none", "#ffffff", 1.5, "opacity='0.6'"))
    return body, defs


def s_goblet():
    defs = lin("g", ["#fff2a8", "#e0a020", "#8a4a10"]) + lin("wn", ["#d02050", "#600020"])
    body = (path("M28,18 L72,18 Q72,52 50,58 Q28,52 28,18 Z", "url(#g)", GOLD_DK, 2) +
            path("M32,24 L68,24 Q66,46 50,50 Q34,46 32,24 Z", "url(#wn)") +
            rect(46, 56, 8, 16, "url(#g)", 2, GOLD_DK, 1.5) + ellipse(50, 78, 20, 6, "url(#g)", GOLD_DK, 2) +
            circle(40, 36, 3, "#3ad0ff", "#0a4a7a", 1) + circle(60, 36, 3, "#3ad0ff", "#0a4a7a", 1) +
            circle(50, 40, 3.5, "#ff3a6a", "#7a0a2a", 1) + sparkle(70, 14, 7))
    return body, defs


def s_jester():
    defs = lin("a", ["#ff5a8a", "#a0104a"]) + lin("b", ["#6ad0ff", "#1a4aa0"])
    body = (path("M22,64 Q14,30 10,22 Q30,30 44,52 Z", "url(#a)", "#400018", 1.5) +
            path("M78,64 Q86,30 90,22 Q70,30 56,52 Z", "url(#b)", "#0a2050", 1.5) +
            path("M36,60 Q50,10 64,60 Z", "url(#a)", "#400018", 1.5) +
            path("M50,35 Q57,45 64,60 L50,60 Z", "url(#b)") +
            rect(20, 60, 60, 14, GOLD, 6, GOLD_DK, 2) +
            "".join(poly([(x, 63), (x + 4, 67), (x, 71), (x - 4, 67)], "#e0306a" if i % 2 else "#2a8ae0") for i, x in enumerate(range(28, 76, 8))) +
            circle(10, 22, 6, GOLD, GOLD_DK, 1.5) + circle(90, 22, 6, GOLD, GOLD_DK, 1.5) + circle(50, 12, 6, GOLD, GOLD_DK, 1.5))
    return body, defs


def s_columbina():
    defs = lin("m", ["#7af0e0", "#0a8a8a"], x2=1, y2=0) + lin("g", ["#fff2a8", GOLD_DK])
    body = (path("M60,30 C66,10 80,6 90,10 C80,14 72,22 66,34 Z", "#ff5a8a", "#7a0a30", 1.2) +
            path("M66,32 C78,18 92,20 96,28 C86,28 76,32 70,38 Z", GOLD, GOLD_DK, 1.2) +
            path(mask_shape(48, 52, 70, 40), "url(#m)", "#064040", 2) +
            path(mask_shape(48, 52, 62, 32), "none", "url(#g)", 2) + eyes(48, 52, 70, 40) +
            "".join(circle(48 + dx, 66, 2.2, "#ffffff") for dx in (-20, -10, 0, 10, 20)) +
            path("M16,50 L6,84", "none", GOLD_DK, 3) + circle(6, 86, 3, GOLD))
    return body, defs


def s_plague():
    defs = lin("w", ["#ffffff", "#c8c8d8"]) + lin("h", ["#3a3a4a", "#0a0a14"])
    body = (ellipse(46, 20, 34, 8, "url(#h)", "#000000", 1.5) + rect(28, 6, 36, 14, "url(#h)", 4, "#000000", 1.5) +
            path("M28,26 Q40,22 56,28 L90,72 Q88,78 80,76 L52,62 Q32,62 26,48 Z", "url(#w)", "#5a5a6a", 2) +
            circle(38, 38, 7, "#1a1a2a", GOLD, 2) + circle(52, 38, 6, "#1a1a2a", GOLD, 2) +
            path("M56,50 L86,72", "none", "#8a8a9a", 1.2) +
            circle(36, 36, 2, "#ffffff", extra="opacity='0.7'") + path("M24,52 Q30,76 48,80", "none", "#2a2a3a", 6))
    return body, defs


def s_volto():
    defs = lin("g", ["#fff6c0", "#ffd040", "#a86a10"]) + rad("sh", [(0, "#ffffff", 0.5), (1, "#ffffff", 0)])
    body = (path("M50,10 C72,10 80,28 78,48 C76,70 64,86 50,88 C36,86 24,70 22,48 C20,28 28,10 50,10 Z",
                 "url(#g)", GOLD_DK, 2.5) +
            ellipse(38, 40, 7, 4.5, "#2a1000") + ellipse(62, 40, 7, 4.5, "#2a1000") +
            path("M30,34 Q38,28 46,34 M54,34 Q62,28 70,34", "none", GOLD_DK, 1.8) +
            path("M50,42 L46,58 L54,58", "none", GOLD_DK, 1.8) +
            path("M40,68 Q50,74 60,68", "none", "#a01030", 3) + ellipse(42, 24, 10, 6, "url(#sh)") +
            "".join(circle(50 + 18 * math.cos(a), 18 - 10 * math.sin(a) + 4, 2, "#ff3a6a") for a in (0.5, 1.2, 1.9, 2.6)))
    return body, defs


def s_harlequin():
    defs = lin("r", ["#ff5a5a", "#a0101a"])
    diamonds = ""
    for i in range(5):
        for j in range(6):
            x, y = 22 + i * 14, 16 + j * 14
            fill = "url(#r)" if (i + j) % 2 else "#1a1a24"
            diamonds += poly([(x, y - 7), (x + 7, y), (x, y + 7), (x - 7, y)], fill)
    face = "M50,10 C72,10 80,28 78,48 C76,70 64,86 50,88 C36,86 24,70 22,48 C20,28 28,10 50,10 Z"
    body = (path(face, "#1a1a24", GOLD_DK, 2.5) + diamonds + path(face, "none", GOLD, 3) +
            path(mask_shape(50, 42, 54, 26), "#ffffff", "#303040", 1.5) + eyes(50, 42, 54, 26) +
            path("M40,68 Q50,76 60,68", "none", "#ffffff", 3) + circle(50, 6, 4, GOLD, GOLD_DK, 1.2))
    return body, defs


def s_wild():
    defs = lin("m", ["#fff6c0", "#ffd040", "#a86a10"]) + lin("c", ["#fff2a8", "#e0a020"])
    body = (poly([(28, 30), (32, 12), (42, 24), (50, 8), (58, 24), (68, 12), (72, 30)], "url(#c)", GOLD_DK, 2) +
            circle(50, 10, 3, "#ff3a6a") + circle(32, 12, 2.5, "#3ad0ff") + circle(68, 12, 2.5, "#3ad0ff") +
            path(mask_shape(50, 50, 76, 44), "url(#m)", GOLD_DK, 2.5) + eyes(50, 50, 76, 44, "#5a0a3a") +
            path("M14,48 Q4,62 10,74 M86,48 Q96,62 90,74", "none", "#e0306a", 3) + sparkle(84, 24, 7) + sparkle(16, 26, 6))
    return body, defs


def s_bonus():
    defs = lin("t", ["#ffe9a0", "#e0a020"])
    bursts = ""
    for cx, cy, r, colour in ((34, 30, 16, "#ff5a8a"), (66, 26, 14, "#5ad1ff"), (50, 46, 12, "#ffe04a")):
        bursts += rays(cx, cy, 3, r, 12, colour, 10) + circle(cx, cy, 3, "#ffffff")
    body = (bursts + path("M22,56 L78,56 L78,74 L22,74 Z", "url(#t)", GOLD_DK, 2) +
            "".join(circle(x, 65, 2, "#a86a10") for x in (30, 70)) +
            path("M22,56 L22,74 M78,56 L78,74", "none", "#ffffff", 1, "opacity='0.6'") + sparkle(84, 44, 6))
    return body, defs


SYMBOLS = [s_fan, s_tambourine, s_plume, s_lantern, s_gondola, s_goblet, s_jester, s_columbina, s_plague,
           s_volto, s_harlequin, s_wild, s_bonus]
CAPTIONS = {WILD: ("wild_caption", "#7a0a40"), BONUS: ("bonus_caption", "#ffffff")}


def symbol_name(i):
    """The key of symbol i's picture (in book_32.json, made by symbols())."""
    return f"tirvane_sym_{i}"


def symbol_key(m, i):
    """The picture of symbol i (made once)."""
    return bp.symbol_picture(m, symbol_name(i), SYMBOLS[i], TILES[i], RIMS[i], STARS[i], BURSTS.get(i))


def symbols(m):
    """The thirteen frames of TirvaneSlot: symbol s on state s + 1."""
    frames = []
    for i in range(13):
        texts = []
        if i in CAPTIONS:
            k, colour = CAPTIONS[i]
            texts = [text(T[k], 0, 77, 100, 18, 15, colour)]
        frames.append(frame([pic(symbol_key(m, i))], texts))
    return frames


# --- scenery ----------------------------------------------------------------------

def firework(cx, cy, r, colour, n=18):
    return (rays(cx, cy, r * 0.15, r, n, colour, 5, extra="opacity='0.7'") +
            "".join(circle(cx + r * 1.05 * math.cos(a), cy + r * 1.05 * math.sin(a), 2.2, colour)
                    for a in (i * 2 * math.pi / n for i in range(n))) + circle(cx, cy, r * 0.12, "#ffffff"))


def palazzo(x, base, w, h, colour, windows="#ffd76a"):
    """A palace front in silhouette with lit arched windows."""
    body = rect(x, base - h, w, h, colour)
    cols = max(2, int(w // 26))
    for r in range(int(h // 46)):
        for c in range(cols):
            wx = x + 8 + c * (w - 16) / cols
            wy = base - h + 14 + r * 46
            ww = (w - 16) / cols - 8
            body += path(f"M{wx},{wy + 24} L{wx},{wy + 8} Q{wx + ww / 2},{wy - 4} {wx + ww},{wy + 8} L{wx + ww},{wy + 24} Z",
                         windows, extra=f"opacity='{0.55 + 0.3 * ((r + c) % 2):.2f}'")
    return body


def garland(x0, x1, y, sag, n, colours):
    d = f"M{x0},{y} Q{(x0 + x1) / 2},{y + sag * 2} {x1},{y}"
    out = path(d, "none", "#2a0a20", 2)
    for i in range(1, n):
        t = i / n
        px = x0 + (x1 - x0) * t
        py = y + sag * 4 * t * (1 - t)
        colour = colours[i % len(colours)]
        out += circle(px, py + 4, 5, colour, "#2a0a20", 1) + circle(px, py + 4, 10, colour, extra="opacity='0.25'")
    return out


def backdrop(m):
    """Venice at carnival time: fireworks over the lagoon, palaces with lit
    windows, a gondola by the left column, garlands of lights and confetti."""
    key = "tirvane_backdrop"
    if key in m.svg:
        return key
    w, h = bp.SCREEN_W, bp.SCREEN_H
    defs = (lin("sky", ["#2a0a4a", "#5a1a6a", "#8a2a6a"]) + lin("lagoon", ["#1a5a8a", "#0a1a3a"]) +
            lin("plaque", ["#7a1a5a", "#2a0424"]) + rad("moon", [(0, "#fff6dc", 0.6), (1, "#fff6dc", 0)]))
    body = rect(0, 0, w, h, "url(#sky)")
    for cx, cy, r, colour in ((90, 70, 60, "#ff5a8a"), (250, 40, 40, "#5ad1ff"), (980, 40, 50, "#ffe04a"),
                              (180, 150, 34, "#9aff6a"), (40, 210, 30, "#ffe04a")):
        body += firework(cx, cy, r, colour)
    body += palazzo(0, 560, 120, 280, "#1a0620") + palazzo(110, 560, 90, 220, "#240a2a") + palazzo(190, 560, 120, 300, "#1a0620")
    body += rect(250, 180, 40, 380, "#120414") + poly([(244, 180), (270, 120), (296, 180)], "#120414")
    body += path("M300,560 L300,300 L1024,300 L1024,560 Z", "#1a0620", extra="opacity='0.6'")
    body += rect(0, 556, w, 212, "url(#lagoon)")
    body += "".join(path(f"M{x},{y} q10,-5 20,0 t20,0", "none", "#7ad0ff", 1.5, "opacity='0.35'")
                    for x in range(10, 1000, 70) for y in (590, 640, 700, 750))
    # the gondola by the left column
    body += (path("M20,600 Q150,628 270,590 L286,570 L280,590 Q290,582 294,574 L290,596 Q170,650 26,612 Z", "#0a0a14") +
             path("M60,598 L56,520", "none", "#3a2010", 3) + path("M56,520 L40,630", "none", "#3a2010", 3))
    body += garland(0, 300, 84, 20, 9, ["#ff5a8a", "#ffe04a", "#5ad1ff", "#9aff6a"])
    for i in range(40):
        x, y = (i * 53) % 300, (i * 37) % 520 + 60
        colour = ("#ff5a8a", "#5ad1ff", "#ffe04a", "#9aff6a")[i % 4]
        body += rect(x, y, 5, 3, colour, 1, extra=f"transform='rotate({i * 37} {x} {y})' opacity='0.8'")
    tx, ty, tw, th = bp.TITLE
    body += (rect(tx + 2, ty + 4, tw, th, "#000000", 18, extra="opacity='0.4'") +
             rect(tx, ty, tw, th, "url(#plaque)", 18, GOLD, 3) +
             rect(tx + 6, ty + 5, tw - 12, th - 10, "none", 14, "#fff1b0", 1, "opacity='0.6'") +
             group(path(mask_shape(0, 0, 44, 26), GOLD, GOLD_DK, 1.5) + eyes(0, 0, 44, 26), f"translate({tx + 36},{ty + th / 2})") +
             group(path(mask_shape(0, 0, 44, 26), GOLD, GOLD_DK, 1.5) + eyes(0, 0, 44, 26), f"translate({tx + tw - 36},{ty + th / 2})"))
    return m.add_svg(key, doc(w, h, body, defs))


def screen(m):
    """The backdrop of the pay table, the rules and the gamble."""
    key = "tirvane_screen"
    if key in m.svg:
        return key
    confetti = ""
    for i in range(90):
        x, y = (i * 97) % 1000 + 12, (i * 61) % 740 + 14
        colour = ("#ff5a8a", "#5ad1ff", "#ffe04a", "#9aff6a")[i % 4]
        confetti += rect(x, y, 6, 3, colour, 1, extra=f"transform='rotate({i * 41} {x} {y})' opacity='0.45'")
    defs, body = sc.screen_backdrop("#5a1050", "#1a0220", "#8a5a10", GOLD, confetti)
    return m.add_svg(key, doc(bp.SCREEN_W, bp.SCREEN_H, body, defs))


def background(m):
    """background_mc: the gilded frame round the reels with its plates and the
    bars between the reels (it does not change in this game)."""
    fw, fh = bp.FRAME_W, bp.FRAME_H
    gx, gy, gw, gh = bp.HOLE
    defs, body = sc.window_frame(fw, fh, gx, gy, gw, gh, ["#fff1b0", "#e0a030", "#8a5a10"], "#3a1a04", 24,
                                 inner_rim="#fff6dc", gid="fr")
    defs += lin("vel", ["#a01838", "#4a0418"])
    body += path(f"M18,18 L{fw - 18},18 L{fw - 18},{fh - 18} L18,{fh - 18} Z M{gx - 8},{gy - 8} L{gx - 8},{gy + gh + 8} "
                 f"L{gx + gw + 8},{gy + gh + 8} L{gx + gw + 8},{gy - 8} Z", "url(#vel)", extra="fill-rule='evenodd'")
    body += "".join(circle(x, 11, 3.2, "#fff6dc", "#8a5a10", 1) + circle(x, fh - 11, 3.2, "#fff6dc", "#8a5a10", 1)
                    for x in range(40, fw - 30, 36))
    body += "".join(circle(11, y, 3.2, "#fff6dc", "#8a5a10", 1) + circle(fw - 11, y, 3.2, "#fff6dc", "#8a5a10", 1)
                    for y in range(40, fh - 30, 36))
    body += bp.frame_plates("#7a1a5a", "#2a0424", GOLD)
    for i in range(4):
        x = gx + 100 + 114 * i
        body += rect(x, gy, 14, gh, "#3a1a04") + rect(x + 3, gy, 8, gh, "url(#fr)", 2)
    for x, y in ((26, 26), (fw - 26, 26), (26, fh - 26), (fw - 26, fh - 26)):
        body += group(path(mask_shape(0, 0, 36, 22), GOLD, GOLD_DK, 1.2) + eyes(0, 0, 36, 22), f"translate({x},{y})")
    key = m.add_svg("tirvane_frame", doc(fw, fh, body, defs))
    return add(m, "TirvaneBackground", bp.SCREEN_W, bp.SCREEN_H, [frame([pic(key, bp.FRAME_X, bp.TOP_Y, fw, fh)])])


MASK_COVER = "tirvane_mask_cover"  # in book_32_bonus.json, with the mask


def mask_cover_body():
    """The mask laid over a symbol in the free games: purple velvet with a
    golden eye mask (the lights round it are a child of the mask element)."""
    defs = rad("v", ["#8a2a8a", "#3a0640", "#1a0220"], 0.5, 0.45, 0.7) + lin("g", ["#fff6c0", "#ffd040", "#a86a10"])
    body = (rect(0, 0, 100, 100, "url(#v)", 14, GOLD, 3) + rect(8, 8, 84, 84, "none", 10, "#ffe0f0", 1, "opacity='0.5'") +
            path(mask_shape(50, 52, 66, 38), "url(#g)", GOLD_DK, 2) + eyes(50, 52, 66, 38, "#3a0640") +
            path("M24,40 Q12,30 14,18 M76,40 Q88,30 86,18", "none", "#ff5a8a", 2.5) +
            circle(50, 40, 3, "#ff3a6a"))
    return body, defs


def card_back(w, h, shimmer=None):
    """The gamble card's back: harlequin diamonds with a golden mask."""
    defs = lin("b", ["#a01848", "#3a0420"])
    diamonds = ""
    for i in range(int(w // 24) + 1):
        for j in range(int(h // 24) + 1):
            if (i + j) % 2:
                x, y = 12 + i * 24, 12 + j * 24
                diamonds += poly([(x, y - 12), (x + 12, y), (x, y + 12), (x - 12, y)], "#ffffff", extra="opacity='0.12'")
    body = (rect(2, 2, w - 4, h - 4, "#fff6dc", w * 0.08, "#8a5a10", 2) +
            rect(10, 10, w - 20, h - 20, "url(#b)", w * 0.06, GOLD, 2) + diamonds +
            group(path(mask_shape(0, 0, w * 0.6, h * 0.22), GOLD, GOLD_DK, 2) + eyes(0, 0, w * 0.6, h * 0.22, "#3a0420"),
                  f"translate({w / 2},{h / 2})"))
    if shimmer is not None:
        x = -40 + (w + 80) * shimmer
        body += path(f"M{x},10 L{x + 30},10 L{x - 20},{h - 10} L{x - 50},{h - 10} Z", "#ffffff", extra="opacity='0.18'")
    return doc(w, h, body, defs)


# --- pay table and rules --------------------------------------------------------------

PAY = [[0, 2, 5, 25, 100], [0, 0, 5, 25, 100], [0, 0, 5, 25, 100], [0, 0, 5, 25, 100], [0, 0, 10, 50, 125],
       [0, 0, 10, 50, 125], [0, 0, 15, 75, 250], [0, 0, 15, 75, 250], [0, 0, 20, 100, 400], [0, 2, 25, 125, 750],
       [0, 2, 25, 125, 750], [0, 10, 250, 2500, 9000], [0, 2, 5, 20, 500]]
LINES = 9


def pay_table(b):
    """TirvanePayTable: every symbol with slot_<s>_<c>_txt for each count that
    pays, and slot_<s>_<c>_double_txt (the pay with a wild) for symbols 0 to 10."""
    m = b.m
    pics, texts, kids = [], [], []
    texts += b.heading(T["pays_title"], T["pays_hint"])
    card_w, card_h = 316, 118
    order = [WILD, BONUS, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0]
    for i, s in enumerate(order):
        x, y = 30 + (i % 3) * (card_w + 8), 92 + (i // 3) * (card_h + 7)
        values = [p * (LINES if s == BONUS else 1) for p in PAY[s]]
        counts = [c for c in range(1, 6) if PAY[s][c - 1] > 0]
        note = {WILD: T["pays_wild_note"], BONUS: T["pays_bonus_note"]}.get(s)
        p, t, f = b.pay_card_beside(x, y, card_w, card_h, s, symbol_key(m, s), counts, values, T["symbol_names"][s],
                                    72 if s not in (WILD, BONUS) else 88, s not in (WILD, BONUS),
                                    note if s != WILD else None)
        pics += p
        texts += t
        kids += f
    # the two last boxes: the free games and the wild's rule
    x, y = 30 + 1 * (card_w + 8), 92 + 4 * (card_h + 7)
    w = 2 * card_w + 8
    pics.append(pic(panel_svg(m, "tirvane_pay_note", w, card_h, pal, rx=12), x, y, w, card_h))
    pics.append(pic(symbol_key(m, BONUS), x + 12, y + 10, 64, 64))
    pics.append(pic(symbol_key(m, WILD), x + w - 76, y + 10, 64, 64))
    texts += [text(T["pays_note_title"], x + 90, y + 10, w - 180, 22, 18, pal["caption"]),
              text(T["rules_free_short"], x + 90, y + 36, w - 180, 40, 13, pal["hint"], bold=False),
              text(T["pays_wild_note"], x + 90, y + 80, w - 180, 20, 12, pal["hint"], bold=False)]
    texts.append(text(T["pays_next"], 0, 722, bp.SCREEN_W, 22, 17, pal["caption"]))
    b.overlay("TirvanePayTable", pics, texts, kids)


def info(b):
    """TirvaneInfo: the rules, in the words and pictures the player sees."""
    m = b.m
    cap, hint = pal["caption"], pal["hint"]
    wild = ([pic(symbol_key(m, WILD), 50, 356, 84, 84), pic(symbol_key(m, BONUS), 146, 356, 84, 84)],
            [text(T["rules_wild_title"], 250, 354, 730, 24, 18, cap, "left"),
             text(T["rules_wild"], 250, 384, 730, 60, 14, hint, "left", False)])
    free = ([pic(MASK_COVER, 50 + i * 62, 478, 56, 56) for i in range(3)] +
            [pic(symbol_key(m, 9), 50 + 3 * 62 - 6, 478, 56, 56)],
            [text(T["rules_free_title"], 300, 472, 680, 24, 18, cap, "left"),
             text(T["rules_free"], 300, 502, 680, 64, 14, hint, "left", False)])
    b.rules_page([((30, 344, 964, 110), *wild), ((30, 462, 964, 120), *free)], (30, 590, 964, 110))

