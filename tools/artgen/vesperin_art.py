"""Game 48, Vesperin: an ancient library at night, glowing books and night magic.

The symbols rise from the reading desk (candle, quill, scroll, hourglass, key)
to the magic of the house (potion, crystal ball, owl, the night mage); the
golden book is wild and scatter. The frame around the reels is carved walnut
with gold; in the free games it turns to midnight velvet with glowing runes."""

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, group, star_points,
                    sparkle, rays, text, child, pic, frame)
import nineline_scenery as sc
import book_page as bp
from reel_grid import REEL_GAP
from book_page import add
from book_texts import VESPERIN as T

game = "Vesperin"

pal = dict(bp.BASE_PAL, **{
    "panel_top": "#2b3174", "panel_bottom": "#0c0f33", "rim": "#d9a441", "rim_lo": "#6b4710",
    "caption_dim": "#8a7440", "hint": "#cdd6ff", "auto": "#3a4ad0", "auto_hi": "#b8c6ff", "marker_dark": "#0c0f33",
    "reel_top": "#1a2052", "reel_mid": "#2d3678", "mark_glow": "#9a6cff", "mark_rim": "#e2d6ff",
})

GOLD, GOLD_DK = bp.GOLD, bp.GOLD_DK
INK = "#0c0f33"
PARCHMENT = ("#fff6dc", "#e8d09a")

# Tile colours (top, bottom), rim and value stars per symbol: the desk's plain
# tiles, the silver of the magic and the gold of the mage and the book.
TILES = [("#6fd6c8", "#14665e"), ("#ff9aa8", "#8a1830"), ("#a8e07a", "#2e6a14"),
         ("#8fb0ff", "#23388a"), ("#e0a0ff", "#6a2490"),
         ("#7affc0", "#0f6a48"), ("#b8a0ff", "#3c1e8a"), ("#ffc880", "#8a4a10"),
         ("#c080ff", "#30106a"), ("#fff2a8", "#d08a10")]
RIMS = ["#8a8472", "#8a8472", "#8a8472", "#c9d2dc", "#c9d2dc",
        "#e8eef5", "#e8eef5", "#ffd75a", "#ffe98f", "#ffffff"]
STARS = [1, 1, 1, 2, 2, 3, 3, 4, 5, 0]


# --- symbols ---------------------------------------------------------------------

def s_candle():
    defs = (lin("w", ["#fffdf2", "#e6dcc0"], x2=1, y2=0) + rad("fl", ["#ffffff", "#fff27a", "#ff9a1a"], 0.5, 0.7, 0.6) +
            rad("hl", [(0, "#fff2a0", 0.8), (1, "#fff2a0", 0)]) + lin("br", ["#ffe08a", "#a8701a"]))
    body = (circle(50, 26, 26, "url(#hl)") +
            rect(40, 34, 20, 40, "url(#w)", 3, "#a89a70", 1.5) +
            path("M40,40 Q44,46 42,52 Q46,48 48,40 Z", "#f4ecd4", "#c9b98a", 1) +
            path("M50,14 C58,24 56,32 50,34 C44,32 42,24 50,14 Z", "url(#fl)", "#ff8a1a", 1) +
            line_(50, 30, 50, 35, "#3a2a10", 2) +
            ellipse(50, 76, 24, 7, "url(#br)", GOLD_DK, 2) + rect(36, 70, 28, 6, "url(#br)", 2, GOLD_DK, 1.5) +
            path("M74,76 Q86,74 84,64 Q80,60 76,66", "none", GOLD_DK, 3))
    return body, defs


def line_(x1, y1, x2, y2, colour, width):
    return path(f"M{x1},{y1} L{x2},{y2}", "none", colour, width)


def s_quill():
    defs = lin("f", ["#ffffff", "#cfd8e8"]) + lin("ink", ["#3a4a8a", "#0c0f33"]) + lin("g", ["#ffe08a", "#a8701a"])
    body = (path("M70,12 C54,22 42,42 40,64 L46,66 C52,46 62,30 78,16 Z", "url(#f)", "#7a8aa8", 1.5) +
            path("M70,12 C62,30 52,46 46,66", "none", "#7a8aa8", 1.2) +
            "".join(path(f"M{70 - i * 4},{16 + i * 7} l{-8 - i},{4}", "none", "#9aa8c0", 1) for i in range(5)) +
            path("M40,64 L38,72", "none", "#2a2a3a", 2.5) +
            path("M30,70 L70,70 L66,84 L34,84 Z", "url(#ink)", "#05061a", 2) +
            ellipse(50, 70, 20, 5, "#1a2260", "#05061a", 1.5) + rect(30, 80, 40, 5, "url(#g)", 2, GOLD_DK, 1))
    return body, defs


def s_scroll():
    defs = lin("p", PARCHMENT) + lin("r", ["#e8c890", "#a07838"], x2=1, y2=0) + rad("s", ["#ff5a5a", "#8a0a14"])
    body = (rect(26, 26, 48, 46, "url(#p)", 2, "#a07838", 1.5) +
            "".join(rect(32, 34 + i * 8, 36 - (i % 2) * 10, 2.5, "#a08a5a", 1) for i in range(4)) +
            ellipse(50, 24, 28, 8, "url(#r)", "#7a5420", 2) + ellipse(50, 74, 28, 8, "url(#r)", "#7a5420", 2) +
            ellipse(22, 24, 4, 8, "#7a5420") + ellipse(78, 74, 4, 8, "#7a5420") +
            path("M58,70 L54,84 L60,80 L64,86 L66,72 Z", "#d02030", "#6a0a10", 1.2) +
            circle(62, 68, 8, "url(#s)", "#6a0a10", 1.5) + poly(star_points(62, 68, 4.5, 2), "#ffd76a"))
    return body, defs


def s_hourglass():
    defs = lin("b", ["#ffe08a", "#a8701a"]) + lin("gl", ["#e8f4ff", "#9ab8e0"], x2=1, y2=0) + lin("sd", ["#ffe6a0", "#e0a040"])
    body = (rect(26, 14, 48, 8, "url(#b)", 3, GOLD_DK, 1.5) + rect(26, 76, 48, 8, "url(#b)", 3, GOLD_DK, 1.5) +
            rect(28, 20, 4, 58, "url(#b)", 1) + rect(68, 20, 4, 58, "url(#b)", 1) +
            path("M34,22 L66,22 Q66,40 52,49 Q66,58 66,76 L34,76 Q34,58 48,49 Q34,40 34,22 Z", "url(#gl)",
                 "#5a7aa8", 1.5, "opacity='0.9'") +
            path("M40,34 L60,34 Q58,42 50,47 Q42,42 40,34 Z", "url(#sd)") +
            path("M50,49 L50,66", "none", "#e0a040", 1.5) +
            path("M37,76 Q50,62 63,76 Z", "url(#sd)") + sparkle(62, 30, 5))
    return body, defs


def s_key():
    defs = lin("k", ["#fff2a8", "#e0a020", "#8a5a10"])
    body = (circle(34, 36, 18, "url(#k)", GOLD_DK, 2) + circle(34, 36, 8, "#5a2490", GOLD_DK, 2) +
            poly(star_points(34, 36, 5, 2.2), "#ffe9a0") +
            path("M48,46 L78,76 L84,70 L88,74 L80,82 L76,78 L72,82 L68,78 L72,74 L44,50 Z", "url(#k)", GOLD_DK, 2) +
            sparkle(72, 26, 7) + sparkle(20, 70, 5))
    return body, defs


def s_potion():
    defs = (rad("liq", ["#d8ffb0", "#40e070", "#0a7a3a"], 0.45, 0.6, 0.6) + lin("gl", [(0, "#ffffff", 0.6), (1, "#ffffff", 0)]) +
            rad("h", [(0, "#7affc0", 0.7), (1, "#7affc0", 0)]))
    body = (circle(50, 58, 34, "url(#h)") +
            rect(43, 12, 14, 10, "#a06a3a", 3, "#5a3010", 1.5) +
            path("M44,22 L56,22 L56,36 C70,40 76,52 74,62 C72,76 62,84 50,84 C38,84 28,76 26,62 C24,52 30,40 44,36 Z",
                 "url(#liq)", "#0a5a2a", 2) +
            path("M30,56 Q50,50 70,56", "none", "#ffffff", 1.5, "opacity='0.6'") +
            ellipse(40, 50, 6, 10, "url(#gl)") +
            circle(56, 66, 3, "#ffffff", extra="opacity='0.8'") + circle(46, 72, 2, "#ffffff", extra="opacity='0.7'") +
            circle(60, 56, 2, "#ffffff", extra="opacity='0.7'") + sparkle(70, 24, 7))
    return body, defs


def s_crystal_ball():
    defs = (rad("o", ["#ffffff", "#c8b8ff", "#6a40e0", "#2a1070"], 0.38, 0.34, 0.7) + lin("st", ["#ffe08a", "#8a5a10"]) +
            rad("h", [(0, "#c8b8ff", 0.8), (1, "#c8b8ff", 0)]))
    body = (circle(50, 44, 36, "url(#h)") +
            path("M28,74 L72,74 L66,84 L34,84 Z", "url(#st)", GOLD_DK, 2) + rect(34, 68, 32, 8, "url(#st)", 3, GOLD_DK, 1.5) +
            circle(50, 44, 28, "url(#o)", "#3a1a8a", 2) +
            path("M38,44 Q50,30 62,44 Q50,56 38,44 Z", "none", "#ffffff", 1.5, "opacity='0.55'") +
            poly(star_points(50, 44, 7, 3), "#ffffff", extra="opacity='0.9'") +
            ellipse(40, 32, 7, 4, "#ffffff", extra="opacity='0.7'") + sparkle(76, 20, 7) + sparkle(22, 26, 5))
    return body, defs


def s_owl():
    defs = rad("f", ["#e8c08a", "#8a5a2a"], 0.5, 0.4, 0.7) + rad("e", ["#fff6a0", "#ffb020"]) + lin("br", ["#6a4020", "#2a1608"])
    body = (rect(20, 78, 60, 6, "url(#br)", 3) +
            path("M30,34 L26,16 L40,28 Q50,24 60,28 L74,16 L70,34 Q80,50 74,66 Q66,82 50,82 Q34,82 26,66 Q20,50 30,34 Z",
                 "url(#f)", "#3a2208", 2) +
            path("M34,58 Q50,52 66,58 Q64,76 50,78 Q36,76 34,58 Z", "#f4e2c0", extra="opacity='0.85'") +
            "".join(path(f"M{40 + i * 7},{62 + (i % 2) * 5} q3,3 6,0", "none", "#a07848", 1.2) for i in range(4)) +
            circle(40, 42, 10, "#fff6e0", "#3a2208", 1.5) + circle(60, 42, 10, "#fff6e0", "#3a2208", 1.5) +
            circle(40, 42, 7, "url(#e)") + circle(60, 42, 7, "url(#e)") + circle(40, 42, 3.5, "#1a0a00") +
            circle(60, 42, 3.5, "#1a0a00") + circle(41.5, 40.5, 1.2, "#ffffff") + circle(61.5, 40.5, 1.2, "#ffffff") +
            path("M46,50 L54,50 L50,57 Z", "#f0a020", "#6a3a00", 1.2) +
            path("M38,80 l-3,4 M44,81 l0,4 M56,81 l0,4 M62,80 l3,4", "none", "#f0a020", 2))
    return body, defs


def s_mage():
    defs = (lin("c", ["#6a3ad0", "#1c0a4a"]) + rad("fc", ["#2a1a4a", "#05030c"]) + rad("eye", ["#ffffff", "#9affff"]) +
            lin("st", ["#ffe08a", "#8a5a10"]) + rad("orb", ["#ffffff", "#fff27a", "#ff9a1a"]))
    body = (path("M50,10 C64,14 72,28 74,44 L82,84 L18,84 L26,44 C28,28 36,14 50,10 Z", "url(#c)", "#0c0428", 2) +
            path("M50,16 C60,20 64,30 64,42 C64,54 58,60 50,60 C42,60 36,54 36,42 C36,30 40,20 50,16 Z", "url(#fc)") +
            ellipse(44, 42, 4, 2.5, "url(#eye)") + ellipse(56, 42, 4, 2.5, "url(#eye)") +
            path("M36,60 Q50,70 64,60 L60,84 L40,84 Z", "#e8eaff", "#8a8ab0", 1, "opacity='0.9'") +
            "".join(poly(star_points(x, y, 3, 1.2), GOLD) for x, y in ((30, 70), (70, 66), (62, 78), (34, 52))) +
            path("M80,20 L80,86", "none", "url(#st)", 4) + circle(80, 18, 7, "url(#orb)", GOLD_DK, 1.5) +
            sparkle(80, 18, 12, "#ffffff", 0.8))
    return body, defs


def book_body(cx=50, cy=50, s=1.0, glow=True):
    """The golden book, closed, with the rune star on its cover."""
    k = s
    defs = (lin("bc", ["#fff2a8", "#e0a020", "#8a4a10"]) + lin("bp", PARCHMENT, x2=1, y2=0) +
            rad("bg", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)]))
    body = ""
    if glow:
        body += circle(cx, cy, 44 * k, "url(#bg)")
    body += (path(f"M{cx - 30 * k},{cy - 26 * k} L{cx + 24 * k},{cy - 30 * k} L{cx + 30 * k},{cy + 28 * k} "
                  f"L{cx - 24 * k},{cy + 32 * k} Z", "#6a2a08", "#3a1000", 2) +
             path(f"M{cx - 26 * k},{cy + 30 * k} L{cx + 30 * k},{cy + 26 * k} L{cx + 30 * k},{cy + 30 * k} "
                  f"L{cx - 24 * k},{cy + 35 * k} Z", "url(#bp)", "#a07838", 1) +
             path(f"M{cx - 32 * k},{cy - 30 * k} L{cx + 22 * k},{cy - 34 * k} L{cx + 28 * k},{cy + 24 * k} "
                  f"L{cx - 26 * k},{cy + 28 * k} Z", "url(#bc)", GOLD_DK, 2.5) +
             path(f"M{cx - 25 * k},{cy - 24 * k} L{cx + 16 * k},{cy - 27 * k} L{cx + 21 * k},{cy + 18 * k} "
                  f"L{cx - 20 * k},{cy + 21 * k} Z", "none", "#fff6c0", 1.5, "opacity='0.8'") +
             poly(star_points(cx - 2 * k, cy - 3 * k, 14 * k, 6 * k, 8), "#fff6c0", GOLD_DK, 1.2) +
             circle(cx - 2 * k, cy - 3 * k, 4 * k, "#ff5a8a", "#6a0a2a", 1))
    return body, defs


def s_book():
    body, defs = book_body()
    return body + sparkle(18, 18, 8) + sparkle(84, 22, 6) + sparkle(84, 78, 7), defs


SYMBOLS = [s_candle, s_quill, s_scroll, s_hourglass, s_key, s_potion, s_crystal_ball, s_owl, s_mage, s_book]


def symbol_name(i):
    """The key of symbol i's picture (in book_48.json, made by symbols())."""
    return f"vesperin_sym_{i}"


def symbol_key(m, i):
    """The picture of symbol i (made once)."""
    return bp.symbol_picture(m, symbol_name(i), SYMBOLS[i], TILES[i], RIMS[i], STARS[i],
                             "#fff6c0" if i == 9 else None)


def symbols(m):
    """The ten frames of VesperinSlot: symbol s on state s + 1."""
    frames = []
    for i in range(10):
        texts = [text(T["book_caption"], 0, 76, 100, 18, 14, "#6a2a08")] if i == 9 else []
        frames.append(frame([pic(symbol_key(m, i))], texts))
    return frames


# --- scenery ----------------------------------------------------------------------

BOOK_COLOURS = ["#8a1830", "#1c4a8a", "#2e6a14", "#6a2490", "#a06a1a", "#14665e", "#5a1a0a", "#30306a"]


def shelf_books(x0, y0, width, height, seed):
    """A row of book spines on a shelf, some of them glowing."""
    out, x, i = "", x0, seed
    while x < x0 + width - 8:
        w = 12 + (i * 7) % 10
        h = height - (i * 13) % 22
        colour = BOOK_COLOURS[i % len(BOOK_COLOURS)]
        out += rect(x, y0 + height - h, w, h, colour, 2, "#05030c", 1)
        out += rect(x + 2, y0 + height - h + 6, w - 4, 3, GOLD, 1, extra="opacity='0.7'")
        out += rect(x + 2, y0 + height - 12, w - 4, 2, GOLD, 1, extra="opacity='0.5'")
        if i % 5 == 2:
            out += rect(x - 2, y0 + height - h - 2, w + 4, h + 4, "none", 3, "#fff2a0", 2, "opacity='0.5'")
        x += w + 2
        i += 3
    return out


def bookshelf(x, y, w, h, rows):
    defs = lin("wood", ["#4a2a14", "#24120a"])
    body = rect(x, y, w, h, "url(#wood)", 6, "#120804", 3)
    row_h = (h - 16) / rows
    for r in range(rows):
        ry = y + 8 + r * row_h
        body += rect(x + 8, ry, w - 16, row_h - 10, "#120a10", 3)
        body += shelf_books(x + 10, ry + 4, w - 20, row_h - 16, r * 5 + int(x))
        body += rect(x + 4, ry + row_h - 10, w - 8, 8, "#6a3a18", 2, "#24120a", 1.5)
    return defs, body


def backdrop(m):
    """The reading room at night: a moonlit round window over a bookshelf on
    the left, shelves behind the reels, floating sparks of magic."""
    key = "vesperin_backdrop"
    if key in m.svg:
        return key
    w, h = bp.SCREEN_W, bp.SCREEN_H
    defs = (lin("wall", ["#141a48", "#0a0d2a", "#05061a"]) +
            rad("moonlight", [(0, "#b8c8ff", 0.45), (1, "#b8c8ff", 0)]) +
            rad("sky", ["#3a5aa8", "#0c1640"], 0.6, 0.4, 0.8) +
            lin("floor", ["#3a2010", "#140804"]) + lin("plaque", ["#2b3174", "#0c0f33"]))
    sdefs, shelf_left = bookshelf(22, 300, 264, 320, 3)
    _, shelf_back = bookshelf(300, 40, 724, 560, 5)
    body = (rect(0, 0, w, h, "url(#wall)") + group(shelf_back, opacity=0.35) +
            rect(0, 620, w, 148, "url(#floor)"))
    # the round window with the moon
    body += circle(154, 178, 118, "url(#moonlight)")
    body += circle(154, 178, 96, "url(#sky)", "#6a4a20", 10) + circle(154, 178, 96, "none", GOLD, 2)
    body += path("M154,82 L154,274 M58,178 L250,178", "none", "#6a4a20", 6)
    body += circle(184, 146, 26, "#fff6dc") + circle(196, 138, 24, "#1e3270")
    body += "".join(circle(x, y, r, "#ffffff", extra="opacity='0.85'") for x, y, r in
                    ((100, 130, 1.8), (120, 220, 1.4), (210, 214, 1.6), (90, 200, 1.2), (130, 110, 1.2), (224, 176, 1.3)))
    body += shelf_left
    # candles on the shelf top
    for cx in (60, 248):
        body += rect(cx - 6, 270, 12, 28, "#fff6dc", 2, "#a89a70", 1)
        body += circle(cx, 262, 16, "#fff27a", extra="opacity='0.25'")
        body += path(f"M{cx},{254} C{cx + 6},{262} {cx + 4},{268} {cx},{270} C{cx - 4},{268} {cx - 6},{262} {cx},{254} Z",
                     "#ffd76a", "#ff8a1a", 1)
    body += sc.glints([(40, 60, 6), (280, 70, 5), (300, 300, 4), (20, 560, 5), (1000, 60, 5), (1010, 640, 4)])
    # the title plaque
    tx, ty, tw, th = bp.TITLE
    body += (rect(tx + 2, ty + 4, tw, th, "#000000", 18, extra="opacity='0.4'") +
             rect(tx, ty, tw, th, "url(#plaque)", 18, GOLD, 3) +
             rect(tx + 6, ty + 5, tw - 12, th - 10, "none", 14, "#fff1b0", 1, "opacity='0.6'") +
             poly(star_points(tx + 30, ty + th / 2, 12, 5, 8), GOLD) +
             poly(star_points(tx + tw - 30, ty + th / 2, 12, 5, 8), GOLD))
    return m.add_svg(key, doc(w, h, body, defs + sdefs))


def screen(m):
    """The backdrop of the pay table, the rules and the gamble."""
    key = "vesperin_screen"
    if key in m.svg:
        return key
    stars = "".join(circle((i * 97) % 1000 + 12, (i * 61) % 740 + 14, 1 + (i % 3) * 0.6, "#ffffff",
                           extra=f"opacity='{0.35 + (i % 4) * 0.12:.2f}'") for i in range(70))
    defs, body = sc.screen_backdrop("#182060", "#070a26", "#8a5a10", GOLD, stars)
    return m.add_svg(key, doc(bp.SCREEN_W, bp.SCREEN_H, body, defs))


# --- the frame round the reels ------------------------------------------------------

FW, FH = bp.FRAME_W, bp.FRAME_H      # 700 x 540


def frame_body(bonus):
    """The whole frame in frame coordinates: the walnut-and-gold frame of the
    library, or in the free games midnight velvet with glowing runes. The
    plates of the win field and the message bars are part of it."""
    if bonus:
        stops = ["#3a2a8a", "#1a1050", "#0a0628"]
        rim, line, plate = "#b8a0ff", "#e2d6ff", ("#2a1a6a", "#0a0628", "#c8b0ff")
    else:
        stops = ["#7a4a22", "#4a2810", "#24120a"]
        rim, line, plate = GOLD, "#fff1b0", ("#1c2258", "#080a24", GOLD)
    defs, body = sc.window_frame(FW, FH, *bp.HOLE, stops, "#0a0604", 24, inner_rim=line, gid="fr")
    body += rect(6, 6, FW - 12, FH - 12, "none", 20, rim, 2, "opacity='0.8'")
    body += bp.frame_plates(*plate)
    # The bottom band's row stays beside the message and win-action bars,
    # never over them and their texts.
    bar_left = bp.ACTION[0] - bp.FRAME_X - 10
    bar_right = bp.ACTION[0] + bp.ACTION[2] - bp.FRAME_X + 10

    def beside_bars(x):
        return x < bar_left or x > bar_right

    if bonus:
        for i in range(14):
            x = 30 + i * 49
            for y in (14, FH - 24):
                if y == 14 or beside_bars(x):
                    body += poly(star_points(x, y, 6, 2.4), "#e2d6ff", extra="opacity='0.85'")
        for y in range(150, 420, 46):
            for x in (20, FW - 20):
                body += rune(x, y, "#c8b0ff")
        body += "".join(sparkle(x, y, r, "#ffffff", 0.9) for x, y, r in ((24, 24, 10), (FW - 24, 24, 10),
                                                                          (24, FH - 24, 9), (FW - 24, FH - 24, 9)))
    else:
        for i in range(13):
            x = 48 + i * 50
            body += circle(x, 10, 3, GOLD, GOLD_DK, 1)
            if beside_bars(x):
                body += circle(x, FH - 10, 3, GOLD, GOLD_DK, 1)
        body += "".join(poly(star_points(x, y, 9, 4, 4), GOLD, GOLD_DK, 1)
                        for x, y in ((20, 20), (FW - 20, 20), (20, FH - 20), (FW - 20, FH - 20)))
    return defs, body


def rune(x, y, colour):
    """A small glowing rune: a diamond with a stroke through it."""
    return (circle(x, y, 9, colour, extra="opacity='0.25'") +
            path(f"M{x},{y - 8} L{x + 5},{y} L{x},{y + 8} L{x - 5},{y} Z M{x - 6},{y + 3} L{x + 6},{y - 3}",
                 "none", colour, 1.6))


# The frame's parts in frame coordinates: (name, x, y, w, h).
PARTS = [("top", 0, 0, FW, bp.BAND), ("bottom", 0, bp.BAND + bp.GRID_H, FW, bp.BAND),
         ("left", 0, bp.BAND, bp.SIDE, bp.GRID_H), ("right", FW - bp.SIDE, bp.BAND, bp.SIDE, bp.GRID_H)]
FADE = 8          # frames of the change to the bonus look
GLINT = 7         # frames of light running round the new frame


def part_doc(body, defs, x, y, w, h, opacity=None):
    inner = f"<g transform='translate({-x},{-y})'>{body}</g>"
    if opacity is not None:
        inner = f"<g opacity='{opacity:.2f}'>{inner}</g>"
    return doc(w, h, inner, defs)


def glint_doc(i, x, y, w, h):
    """Sparks running clockwise round the frame during the change, as far as
    they fall on this part (None when none does)."""
    t = i / GLINT
    pts = []
    for k in range(4):
        u = (t + k / 4) % 1
        per = 2 * (FW + FH)
        d = u * per
        if d < FW:
            px, py = d, 8
        elif d < FW + FH:
            px, py = FW - 8, d - FW
        elif d < 2 * FW + FH:
            px, py = FW - (d - FW - FH), FH - 8
        else:
            px, py = 8, FH - (d - 2 * FW - FH)
        pts.append((px, py))
    inside = [(px, py) for px, py in pts if x - 16 < px < x + w + 16 and y - 16 < py < y + h + 16]
    if not inside:
        return None
    body = "".join(sparkle(px, py, 16, "#ffffff", 0.95) + circle(px, py, 10, "#e2d6ff", extra="opacity='0.5'")
                   for px, py in inside)
    return part_doc(body, "", x, y, w, h)


def frame_part_class(m, name, x, y, w, h, extra_sequences):
    """One frame part: state 1 the library frame, "f1" the change to the night
    frame, which stands on its last state; extra sequences follow."""
    ndefs, nbody = frame_body(False)
    bdefs, bbody = frame_body(True)
    normal = m.add_svg(f"vesperin_frame_{name}", part_doc(nbody, ndefs, x, y, w, h))
    night = m.add_svg(f"vesperin_frame_{name}_bonus", part_doc(bbody, bdefs, x, y, w, h))
    frames = [frame([pic(normal)])]
    for i in range(1, FADE + 1):
        fade = m.add_svg(f"vesperin_frame_{name}_fade_{i}", part_doc(bbody, bdefs, x, y, w, h, i / (FADE + 1)))
        frames.append(frame([pic(normal), pic(fade)]))
    for i in range(GLINT):
        glint = glint_doc(i, x, y, w, h)
        pics = [pic(night)]
        if glint:
            pics.append(pic(m.add_svg(f"vesperin_frame_{name}_glint_{i}", glint)))
        frames.append(frame(pics))
    labels = [("f1", 2, False)]
    for label, builder in extra_sequences:
        labels.append((label, len(frames) + 1, label == "f0"))
        frames += builder(m, night, x, y, w, h)
    return add(m, f"VesperinFrame{name.capitalize()}", w, h, frames, labels=bp.label_frames(labels))


def top_open_sequence(m, night, x, y, w, h):
    """"f0" of the top part, looping while the book opens: the runes breathe."""
    frames = []
    for i in range(12):
        glow = 0.25 + 0.6 * abs(6 - i) / 6
        body = "".join(circle(px, py, 18, "#c8b0ff", extra=f"opacity='{glow:.2f}'") +
                       sparkle(px, py, 10 + 6 * glow, "#ffffff", 0.9)
                       for px, py in ((60, 60), (FW - 60, 60), (FW / 2, 14)))
        frames.append(frame([pic(night), pic(m.add_svg(f"vesperin_frame_top_breathe_{i}", part_doc(body, "", x, y, w, h)))]))
    return frames


def top_choose_sequence(m, night, x, y, w, h):
    """"f2" of the top part, once when the symbol is chosen: a burst of light."""
    frames = []
    for i in range(10):
        t = i / 10
        r = 40 + 360 * t
        body = (circle(FW / 2, 60, r, "none", "#fff6c0", 10 * (1 - t) + 1, f"opacity='{0.9 * (1 - t):.2f}'") +
                rays(FW / 2, 60, 20, 80 + 300 * t, 16, "#fff6c0", 5, extra=f"opacity='{0.6 * (1 - t):.2f}'"))
        frames.append(frame([pic(night), pic(m.add_svg(f"vesperin_frame_top_burst_{i}", part_doc(body, "", x, y, w, h)))]))
    frames.append(frame([pic(night)]))
    return frames


def separator_class(m):
    """sep0_mc .. sep3_mc between the reels: state 1 gold, "f1" (the last
    state) glowing violet with stars."""
    w, h = REEL_GAP, bp.GRID_H
    normal = m.add_svg("vesperin_separator", doc(w, h, (
        rect(0, 0, w, h, "#24120a") + rect(4, 0, w - 8, h, GOLD, 2, extra="opacity='0.85'") +
        rect(6, 0, 2, h, "#fff1b0", 1, extra="opacity='0.8'"))))
    defs = lin("v", ["#e2d6ff", "#7a4aff", "#e2d6ff"])
    night = m.add_svg("vesperin_separator_bonus", doc(w, h, (
        rect(0, 0, w, h, "#0a0628") + rect(3, 0, w - 6, h, "url(#v)", 3) +
        "".join(poly(star_points(w / 2, y, 5, 2), "#ffffff") for y in range(25, h, 50))), defs))
    return add(m, "VesperinSeparator", w, h, [frame([pic(normal)]), frame([pic(night)])],
               labels=bp.label_frames([("f1", 2, False)]))


def background(m):
    """background_mc: the frame parts and the separators (above the reels)."""
    kids = []
    extra = {"top": [("f0", top_open_sequence), ("f2", top_choose_sequence)]}
    for name, x, y, w, h in PARTS:
        cls = frame_part_class(m, name, x, y, w, h, extra.get(name, []))
        kids.append(child(f"{name}_mc", cls, bp.FRAME_X + x, bp.TOP_Y + y))
    sep = separator_class(m)
    for i in range(4):
        kids.append(child(f"sep{i}_mc", sep, bp.GRID_X + 100 + 114 * i, bp.GRID_Y))
    return add(m, "VesperinBackground", bp.SCREEN_W, bp.SCREEN_H, 1, children=kids)


# --- the gamble card's back ----------------------------------------------------------

def card_back(w, h, shimmer=None):
    defs = lin("b", ["#2a3a9a", "#0c1040"]) + rad("m", [(0, "#fff6c0", 0.5), (1, "#fff6c0", 0)])
    stars = "".join(poly(star_points(x, y, 4, 1.6), "#ffd76a", extra="opacity='0.55'")
                    for x in range(22, w - 10, 26) for y in range(24, h - 10, 30) if (x + y) % 4 == 0)
    body = (rect(2, 2, w - 4, h - 4, "#f6ead0", w * 0.08, "#8a5a10", 2) +
            rect(10, 10, w - 20, h - 20, "url(#b)", w * 0.06, GOLD, 2) + stars +
            circle(w / 2, h / 2, w * 0.34, "url(#m)") +
            circle(w / 2 + 8, h / 2 - 6, w * 0.2, "#fff6dc") + circle(w / 2 + 22, h / 2 - 14, w * 0.18, "#1a2468"))
    if shimmer is not None:
        x = -40 + (w + 80) * shimmer
        body += path(f"M{x},10 L{x + 30},10 L{x - 20},{h - 10} L{x - 50},{h - 10} Z", "#ffffff",
                     extra="opacity='0.18'")
    return doc(w, h, body, defs)


# --- pay table and rules --------------------------------------------------------------

PAY = [[0, 0, 5, 25, 100], [0, 0, 5, 25, 100], [0, 0, 5, 25, 100], [0, 0, 5, 40, 150], [0, 0, 5, 40, 150],
       [0, 5, 30, 100, 750], [0, 5, 30, 100, 750], [0, 5, 40, 400, 2000], [0, 10, 100, 1000, 5000],
       [0, 0, 2, 20, 200]]
BOOK = 9
LINES = 9  # the initial texts show the pays at bet 1 on nine lines


def pay_table(b):
    """VesperinPayTable: every symbol with slot_<s>_<c>_txt for each count that pays."""
    m = b.m
    pics, texts, kids = [], [], []
    texts += b.heading(T["pays_title"], T["pays_hint"])
    card_w, card_h, gap = 184, 226, 11
    order = [[BOOK, 8, 7, 6, 5], [4, 3, 2, 1, 0]]
    for row, symbols in enumerate(order):
        for col, s in enumerate(symbols):
            x, y = 30 + col * (card_w + gap), 94 + row * (card_h + 10)
            values = [p * (LINES if s == BOOK else 1) for p in PAY[s]]
            counts = [c for c in range(1, 6) if PAY[s][c - 1] > 0]
            note = T["book_card_note"] if s == BOOK else None
            p, t, f = b.pay_card_stacked(x, y, card_w, card_h, s, symbol_key(m, s), counts, values,
                                         T["symbol_names"][s], note)
            pics += p
            texts += t
            kids += f
    texts.append(text(T["pays_book_note"], 40, 580, 944, 44, 16, pal["hint"], bold=False))
    texts.append(text(T["pays_next"], 0, 708, bp.SCREEN_W, 24, 18, pal["caption"]))
    b.overlay("VesperinPayTable", pics, texts, kids)


def expanded_reel(m):
    """A reel filled by the mage, as the free games show an expanding symbol."""
    key = "vesperin_rules_expanded"
    if key not in m.svg:
        body = (rect(0, 0, 70, 210, "#1a2052", 8) +
                rect(2, 2, 66, 206, "none", 10, pal["expand_glow"], 5) +
                rect(6, 6, 58, 198, "none", 8, "#ffffff", 1.5) +
                rays(35, 105, 10, 120, 14, "#ffe27a", 6, extra="opacity='0.25'"))
        m.add_svg(key, doc(70, 210, body))
    return key


def info(b):
    """VesperinInfo: the rules, in the words and pictures the player sees."""
    m = b.m
    cap, hint = pal["caption"], pal["hint"]
    pictures = [pic(symbol_key(m, BOOK), 52, 376, 100, 100), pic(expanded_reel(m), 168, 362, 56, 168)]
    pictures += [pic(symbol_key(m, 8), 172, 366 + r * 54, 48, 48) for r in range(3)]
    texts = [text(T["rules_book_title"], 250, 356, 730, 24, 18, cap, "left"),
             text(T["rules_book"], 250, 386, 730, 100, 14, hint, "left", False)]
    b.rules_page([((30, 344, 964, 196), pictures, texts)], (30, 552, 964, 140))

