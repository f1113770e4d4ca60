"""Pieces the two side pages share: the velvet hall under its marquee (the
lobby's look), titles in the three languages, framed panels, glossy buttons,
the red-and-gold card back and the suit signs.

Imported by cards_bonus_art.py and gamble_bonus_art.py."""

from svgkit import doc, lin, rad, rect, circle, ellipse, path, poly, rays, sparkle, star_points, text, frame
from nineline_common import suit_shape
from velvet_hall import hall_defs, hall_body

W, H = 1024, 768
GOLD = "#ffd76a"
GOLD_DK = "#a8711c"
INK = "#1a0b1e"
RED = "#d0142c"
BLACK = "#1b1b28"

# The side pages number the suits 0 diamonds, 1 hearts, 2 clubs, 3 spades;
# the shared card artwork numbers them 0 clubs, 1 diamonds, 2 hearts, 3 spades.
SUIT_ART = {0: 1, 1: 2, 2: 0, 3: 3}
SUIT_COLOUR = {0: RED, 1: RED, 2: BLACK, 3: BLACK}


def suit_sign(suit, cx, cy, size, fill=None):
    """The sign of a side-page suit (0 diamonds .. 3 spades) centred at (cx, cy)."""
    return suit_shape(SUIT_ART[suit], cx, cy, size, fill or SUIT_COLOUR[suit])


def langs(texts, x, y, w, h, colour="#ffffff", bold=True, align="center"):
    """Three frames, one per language id (1 English, 2 Russian, 3 German);
    texts is a list of (text, size) pairs in that order."""
    return [frame(texts=[text(t, x, y, w, h, size, colour, align, bold)]) for t, size in texts]


def lang_class(m, name, w, h, texts, colour="#ffffff", bold=True, align="center"):
    """A title element: one frame per language, drawn in a w x h box."""
    m.add_class(name, {"width": w, "height": h, "hitArea": False, "languageStates": True,
                       "frames": langs(texts, 0, 0, w, h, colour, bold, align)})
    return name


def hall(extra="", extra_defs=""):
    """The lobby's velvet hall under a lower marquee; `extra` is drawn over it
    (with its gradients in `extra_defs`)."""
    defs = hall_defs(velvet_cy=0.45, velvet_r=0.78, spot_opacity=0.3) + extra_defs
    body = hall_body(W, H, marquee=82, rays_y=160, ray_opacity=0.05, spot=(440, 480, 260), floor_y=600)
    return doc(W, H, body + extra, defs)


def panel(w, h, top="#3a1230", bottom="#14040f", rim=GOLD, rx=18, sw=3, glow=None):
    """A framed plate: a dark gradient inside a gold rim, a faint inner line."""
    defs = lin("p", [top, bottom])
    b = rect(sw / 2 + 0.5, sw / 2 + 0.5, w - sw - 1, h - sw - 1, "url(#p)", rx, rim, sw)
    b += rect(sw + 5, sw + 5, w - 2 * sw - 10, h - 2 * sw - 10, "none", max(2, rx - 5), "#ffe9a0", 1,
              "opacity='0.3'")
    if glow:
        b += rect(1, 1, w - 2, h - 2, "none", rx + 1, glow, 2, "opacity='0.8'")
    return doc(w, h, b, defs)


def glossy_button(w, h, stops, rim, rx=None, icon=""):
    """A rounded glossy button: a gradient body, a light gloss band, a rim."""
    rx = h / 2 if rx is None else rx
    defs = lin("b", stops)
    b = rect(2, 2, w - 4, h - 4, "url(#b)", rx, rim, 3)
    b += rect(10, 6, w - 20, h * 0.36, "#ffffff", min(rx, h * 0.18), extra="opacity='0.22'")
    return doc(w, h, b + icon, defs)


def selection_ring(w, h, rx=18):
    """The mark around a chosen button: a bright double rim with glints."""
    b = rect(3, 3, w - 6, h - 6, "none", rx, "#fff6c0", 5)
    b += rect(0.5, 0.5, w - 1, h - 1, "none", rx + 2, "#ffb020", 3, "opacity='0.9'")
    for x, y in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
        b += sparkle(x, y, 10, "#ffffff", 0.95)
    return doc(w, h, b)


def card_back_body(w, h):
    """The side games' card back: deep red, a gold lattice and a crowned star."""
    k = w / 80.0
    b = rect(1, 1, w - 2, h - 2, "#fffaf0", 7 * k, "#8a5a10", 1.5 * k)
    b += rect(5 * k, 5 * k, w - 10 * k, h - 10 * k, "url(#back)", 5 * k)
    step = 12 * k
    y = 10 * k
    while y < h - 8 * k:
        x = 10 * k + (step / 2 if int(y / step) % 2 else 0)
        while x < w - 8 * k:
            b += poly([(x, y - 4 * k), (x + 3 * k, y), (x, y + 4 * k), (x - 3 * k, y)], GOLD,
                      extra="opacity='0.28'")
            x += step
        y += step * 0.8
    b += rect(9 * k, 9 * k, w - 18 * k, h - 18 * k, "none", 4 * k, GOLD, 1.2 * k, "opacity='0.8'")
    b += circle(w / 2, h / 2, 17 * k, "#5a0416", GOLD, 2 * k)
    b += poly(star_points(w / 2, h / 2 + 1 * k, 12 * k, 5 * k), "url(#star)", "#7a4a00", 1 * k)
    b += sparkle(w / 2 - 20 * k, h / 2 - 30 * k, 5 * k) + sparkle(w / 2 + 21 * k, h / 2 + 31 * k, 4 * k)
    return b


def card_back_defs():
    return (lin("back", ["#c81e3c", "#7a0820", "#4a0414"]) + lin("star", ["#fff4b0", "#f0b43c", "#a86a10"]))


def card_back(w, h):
    return doc(w, h, card_back_body(w, h), card_back_defs())
