"""Game 55, Sorvetta: a bright carnival of sweets and ice cream."""

import math

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, group, star_points,
                    sparkle, rays, text, field, child, pic, frame)
import gamesdata
import nineline_scenery as sc
from nineline_symbols import symbol_frames

game = "Sorvetta"
title = gamesdata.TITLES[55]
slogan = "A CARNIVAL OF SWEET WINS!"
symbol_names = ["CANDY", "CUPCAKE", "DONUT", "LOLLIPOP", "ICE CREAM", "PARTY CAKE",
                "WILD SUNDAE", "GOLDEN CROWN", "BONUS TENT"]

pal = {
    "panel_top": "#d23c82", "panel_bottom": "#8a0c4a", "panel_line": "#ffffff",
    "rim_hi": "#ffffff", "rim": "#ffd0e6", "rim_lo": "#e0609a",
    "caption": "#fff27a", "value": "#ffffff", "hint": "#ffe6f2", "title": "#fff27a",
    "button_top": "#5fe0d0", "button_bottom": "#119a8a", "button_rim": "#ffffff", "button_text": "#ffffff",
    "marker_lit": "#ff3f8e", "marker_lit_hi": "#ffe0f0", "marker_dark": "#6a1a40",
    "marker_dark_hi": "#8a3a60", "marker_dark_text": "#d08ab0",
    "auto": "#ff3f8e", "auto_hi": "#ffd0e6",
    "reel_top": "#ffffff", "reel_mid": "#ffe8f3", "reel_gap": "#ff9ac6",
}

TILES = [("#c8f7ff", "#4ab8d8"), ("#c8ffd8", "#38b86a"), ("#fff2b0", "#e0a020"),
         ("#ffd0b0", "#ff6a3a"), ("#f0c8ff", "#a040e0"), ("#ffc0d8", "#e0206a"),
         ("#ffffff", "#ff7ab8"), ("#fff6b0", "#e09a00"), ("#c8f0ff", "#2a6ae0")]


def s_candy():
    defs = rad("c", ["#ffb0c8", "#e0205a"], 0.4, 0.35, 0.7)
    body = (poly([(30, 50), (12, 34), (14, 66)], "#ff6a9a", "#8a0a30", 2.5) +
            poly([(70, 50), (88, 34), (86, 66)], "#ff6a9a", "#8a0a30", 2.5) +
            ellipse(50, 50, 24, 19, "url(#c)", "#8a0a30", 2.5) +
            path("M38,34 Q46,50 38,66 M50,31 Q58,50 50,69 M62,34 Q70,50 62,66", "none", "#ffffff", 4,
                 "opacity='0.8'"))
    return body, defs


def s_cupcake():
    defs = lin("w", ["#ffe0a0", "#d09040"]) + rad("f", ["#fff0f8", "#ff8ac0"], 0.4, 0.3, 0.7)
    body = (path("M28,54 L72,54 L64,84 L36,84 Z", "url(#w)", "#7a4a10", 2.5) +
            "".join(path(f"M{x},56 L{x + 2},82", "none", "#a06a20", 2) for x in (38, 46, 54, 62)) +
            path("M24,56 Q22,40 36,38 Q38,24 52,26 Q66,22 68,38 Q80,40 76,56 Z", "url(#f)", "#b0306a", 2.5) +
            circle(52, 20, 7, "#e0102a", "#6a0010", 2) + path("M52,14 Q56,6 62,6", "none", "#2a7a10", 2) +
            "".join(rect(x, y, 5, 2, c, 1) for x, y, c in ((36, 44, "#3ab0ff"), (48, 36, "#ffd020"),
                                                              (60, 46, "#40d060"), (44, 50, "#ff6020"))))
    return body, defs


def s_donut():
    defs = rad("d", ["#f0b060", "#a0601a"], 0.45, 0.4, 0.7) + rad("i", ["#ffd0f0", "#ff5aa8"], 0.45, 0.4, 0.7)
    body = (circle(50, 52, 32, "url(#d)", "#5a3000", 2.5) +
            path("M22,48 Q26,22 50,20 Q76,22 80,48 Q78,62 70,58 Q64,70 54,62 Q42,72 36,60 Q24,66 22,48 Z",
                 "url(#i)", "#a0206a", 2) +
            circle(50, 50, 10, "#ffffff", "#5a3000", 2.5) +
            "".join(group(rect(x, y, 7, 2.5, c, 1), f"rotate({a} {x} {y})") for x, y, c, a in
                    ((34, 36, "#3ab0ff", 20), (60, 32, "#fff27a", -30), (66, 46, "#40d060", 60),
                     (40, 58, "#ffffff", -10), (30, 48, "#fff27a", 80), (56, 60, "#3ab0ff", 30))))
    return body, defs


def s_lollipop():
    defs = ""
    spiral = ""
    for i, c in enumerate(("#ff3f8e", "#ffffff", "#3ab0ff", "#ffffff", "#fff27a", "#ffffff")):
        spiral += circle(50, 40, 28 - i * 4.5, c)
    body = (rect(47, 60, 6, 32, "#fff6e0", 3, "#a08a60", 1.5) + circle(50, 40, 30, "none", "#8a0a30", 3) + spiral +
            path("M34,26 Q40,18 50,18", "none", "#ffffff", 4, "opacity='0.8'") +
            path("M38,64 Q50,74 62,64 L58,72 Q50,78 42,72 Z", "#ff3f8e", "#8a0a30", 1.5))
    return body, defs


def s_icecream():
    defs = lin("cone", ["#f0c070", "#b07020"])
    body = (poly([(32, 50), (68, 50), (50, 94)], "url(#cone)", "#6a3a00", 2.5) +
            path("M36,56 L60,80 M48,52 L66,70 M64,56 L40,80 M52,52 L34,70", "none", "#8a5010", 1.5) +
            circle(38, 44, 14, "#fff0d0", "#a08a60", 2) + circle(62, 44, 14, "#ffa0c8", "#b0306a", 2) +
            circle(50, 28, 15, "#8ad8ff", "#2a6ab0", 2) + circle(50, 12, 6, "#e0102a", "#6a0010", 2) +
            path("M40,22 Q46,16 54,18", "none", "#ffffff", 3, "opacity='0.8'"))
    return body, defs


def s_cake():
    defs = lin("k", ["#fff0f8", "#ffb0d0"]) + lin("k2", ["#ffe0a0", "#f0a040"])
    body = (rect(22, 58, 56, 26, "url(#k2)", 5, "#8a4a10", 2.5) + rect(30, 38, 40, 22, "url(#k)", 5, "#b0306a", 2.5) +
            path("M22,62 Q28,68 34,62 Q40,68 46,62 Q52,68 58,62 Q64,68 70,62 Q76,68 78,62", "none", "#ffffff", 4) +
            path("M30,42 Q35,48 40,42 Q45,48 50,42 Q55,48 60,42 Q65,48 70,42", "none", "#ff5aa8", 3) +
            "".join(rect(x, 22, 4, 16, c, 1.5, "#6a3a60", 1) + path(f"M{x + 2},12 Q{x + 6},18 {x + 2},21 Q{x - 2},18 {x + 2},12 Z",
                                                                       "#ffb020", "#a05000", 1) for x, c in
                    ((38, "#3ab0ff"), (48, "#ff3f8e"), (58, "#40d060"))))
    return body, defs


def s_sundae():
    defs = lin("gl", ["#e8f8ff", "#a0d8f0"])
    body = (path("M26,52 L74,52 Q72,74 54,78 L56,88 L66,90 L34,90 L44,88 L46,78 Q28,74 26,52 Z", "url(#gl)",
                 "#3a7aa0", 2.5) +
            circle(36, 46, 12, "#ff5aa8", "#a0206a", 2) + circle(64, 46, 12, "#8ad8ff", "#2a6ab0", 2) +
            circle(50, 38, 14, "#fff27a", "#b08a00", 2) + circle(50, 22, 6, "#e0102a", "#6a0010", 2) +
            path("M26,58 Q50,66 74,58", "none", "#ff3f8e", 4) + sparkle(20, 22, 8) + sparkle(82, 28, 6))
    return body, defs


def s_crown():
    defs = lin("g", ["#fff8c0", "#f0b000", "#a06a00"])
    body = (path("M18,68 L14,30 L34,48 L50,18 L66,48 L86,30 L82,68 Z", "url(#g)", "#6a4000", 2.5) +
            rect(18, 64, 64, 12, "url(#g)", 3, "#6a4000", 2.5) +
            circle(50, 18, 5, "#ff3f8e", "#6a0030", 1.5) + circle(14, 30, 4, "#3ab0ff", "#0a3a6a", 1.5) +
            circle(86, 30, 4, "#3ab0ff", "#0a3a6a", 1.5) + circle(34, 70, 3.5, "#40d060") + circle(50, 70, 3.5, "#ff3f8e") +
            circle(66, 70, 3.5, "#40d060") + sparkle(72, 20, 8) + sparkle(26, 22, 6))
    return body, defs


def s_tent():
    defs = ""
    stripes = "".join(path(f"M50,14 L{22 + i * 14},62 L{29 + i * 14},62 Z", "#ff3f8e" if i % 2 == 0 else "#ffffff")
                      for i in range(4))
    body = (path("M50,14 L18,62 L82,62 Z", "#ffffff", "#8a0a30", 2.5) + stripes +
            path("M50,14 L18,62 L82,62 Z", "none", "#8a0a30", 2.5) +
            rect(22, 60, 56, 18, "#ff3f8e", 2, "#8a0a30", 2) + path("M42,78 L50,64 L58,78 Z", "#6a1040") +
            path("M50,14 L50,4 L62,8 L50,12", "#fff27a", "#8a5a00", 1.5) +
            "".join(circle(x, 62, 3, "#fff27a") for x in (28, 40, 60, 72)))
    return body, defs


SYMBOLS = [s_candy, s_cupcake, s_donut, s_lollipop, s_icecream, s_cake, s_sundae, s_crown, s_tent]
CAPTIONS = {6: ("WILD", "#d0206a"), 7: ("JACKPOT", "#7a3a00"), 8: ("BONUS", "#ffffff")}


def symbols(m):
    return symbol_frames(m, "sorvetta", TILES, SYMBOLS, CAPTIONS, {6: "#ff7ab8", 7: "#ffffff", 8: "#ffffff"},
                         "#5ad0ff", "#ff3f8e", "#8a0a30")


# --- scenery -------------------------------------------------------------------

def bunting(y, x0, x1, n, colours):
    out = path(f"M{x0},{y} Q{(x0 + x1) / 2},{y + 40} {x1},{y}", "none", "#ffffff", 2)
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = y + 40 * 2 * t * (1 - t) * 2 * 0.5 * 2
        out += poly([(x - 14, yy), (x + 14, yy), (x, yy + 26)], colours[i % len(colours)], "#ffffff", 1.5)
    return out


def big_sundae(cx, base):
    """The parlour's show piece: a tall sundae in a glass on the left."""
    defs = lin("sg", ["#f0fbff", "#a8d8f0"])
    body = (path(f"M{cx - 90},{base - 230} L{cx + 90},{base - 230} Q{cx + 84},{base - 130} {cx + 20},{base - 110} "
                 f"L{cx + 18},{base - 30} L{cx + 70},{base - 14} L{cx + 70},{base} L{cx - 70},{base} L{cx - 70},{base - 14} "
                 f"L{cx - 18},{base - 30} L{cx - 20},{base - 110} Q{cx - 84},{base - 130} {cx - 90},{base - 230} Z",
                 "url(#sg)", "#3a7aa0", 4) +
            path(f"M{cx - 86},{base - 200} Q{cx},{base - 170} {cx + 86},{base - 200}", "none", "#ff3f8e", 10) +
            circle(cx - 50, base - 250, 46, "#ffb0d0", "#b0306a", 4) + circle(cx + 50, base - 250, 46, "#a8e0ff", "#2a6ab0", 4) +
            circle(cx, base - 300, 50, "#fff6d0", "#b08a40", 4) +
            path(f"M{cx - 60},{base - 330} Q{cx},{base - 380} {cx + 60},{base - 330} Q{cx + 30},{base - 300} {cx},{base - 320} "
                 f"Q{cx - 30},{base - 300} {cx - 60},{base - 330} Z", "#6a3010", "#3a1a04", 2) +
            circle(cx, base - 372, 18, "#e0102a", "#6a0010", 3) +
            path(f"M{cx},{base - 390} Q{cx + 14},{base - 420} {cx + 34},{base - 424}", "none", "#2a7a10", 4) +
            rect(cx + 30, base - 440, 10, 170, "#ffffff", 4, "#ff3f8e", 3, "transform='rotate(20 %d %d)'" % (cx + 35, base - 360)) +
            "".join(group(rect(x, y, 14, 5, c, 2), f"rotate({a} {x} {y})") for x, y, c, a in
                    ((cx - 70, base - 270, "#3ab0ff", 30), (cx - 30, base - 230, "#fff27a", -20), (cx + 40, base - 280, "#40d060", 60),
                     (cx + 60, base - 230, "#ff3f8e", 10), (cx - 10, base - 330, "#3ab0ff", -40), (cx + 20, base - 300, "#ff6020", 20))) +
            sparkle(cx - 100, base - 330, 16) + sparkle(cx + 96, base - 380, 12) + sparkle(cx + 80, base - 60, 10))
    return body, defs


def background(m):
    w, h = 1024, 768
    defs = lin("sky", ["#ffd6ec", "#ff9ac8", "#c8409a"]) + lin("fl", ["#ffe6f2", "#ffb0d0"])
    stripes = "".join(path(f"M{x},0 L{x + 60},0 L{x - 140},{h} L{x - 200},{h} Z", "#ffffff", extra="opacity='0.12'")
                      for x in range(0, w + 260, 120))
    floor = "".join(rect(x, 640, 64, 64, "#ffffff" if (x // 64) % 2 == 0 else "#ff7ab8", extra="opacity='0.6'")
                    for x in range(0, w, 64))
    floor += "".join(rect(x, 704, 64, 64, "#ff7ab8" if (x // 64) % 2 == 0 else "#ffffff", extra="opacity='0.6'")
                     for x in range(0, w, 64))
    sd_body, sd_defs = big_sundae(170, 600)
    body = (rect(0, 0, w, h, "url(#sky)") + stripes + floor +
            bunting(6, 0, 520, 9, ["#3ab0ff", "#fff27a", "#40d060", "#ff3f8e"]) +
            bunting(6, 520, w, 9, ["#ff3f8e", "#3ab0ff", "#fff27a", "#40d060"]) +
            "".join(circle(x, y, r, c, "#ffffff", 3) + path(f"M{x},{y + r} Q{x - 6},{y + r + 40} {x + 4},{y + r + 80}", "none", "#ffffff", 2)
                    for x, y, r, c in ((60, 120, 30, "#3ab0ff"), (300, 150, 26, "#fff27a"), (980, 200, 28, "#40d060"),
                                       (110, 80, 22, "#ff3f8e"))) +
            sd_body + sc.glints([(420, 120, 10), (960, 110, 8), (980, 520, 10), (40, 640, 8)]))
    pdefs, plank = sc.plate(452, 22, 412, 80, "#ff5aa8", "#b0145e", "#ffffff", 40, "pk")
    body += plank + "".join(circle(452 + 20 + i * 31.4, 22, 7, ["#fff27a", "#3ab0ff", "#40d060"][i % 3], "#ffffff", 2)
                            for i in range(13))
    return m.add_svg("sorvetta_background", doc(w, h, body, defs + pdefs + sd_defs))


def background_texts():
    return [text(title, 452, 26, 412, 56, 50, "#fff27a"),
            text("· SWEET CARNIVAL ·", 452, 76, 412, 22, 16, "#ffffff")]


def background_children(m):
    return []


def reel_frame(m, fw, fh, gx, gy, gw, gh):
    defs, body = sc.window_frame(fw, fh, gx, gy, gw, gh, ["#ffffff", "#ffd0e6", "#ff9ac6"], "#b0145e",
                                 inner_rim="#ff3f8e")
    # candy-cane stripes on the top and bottom bars, lights on the sides
    for x in range(10, fw - 10, 36):
        body += poly([(x, 3), (x + 16, 3), (x + 8, gy - 3), (x - 8, gy - 3)], "#ff3f8e", extra="opacity='0.75'")
        body += poly([(x, gy + gh + 3), (x + 16, gy + gh + 3), (x + 8, fh - 3), (x - 8, fh - 3)], "#ff3f8e",
                     extra="opacity='0.75'")
    for y in range(30, fh - 20, 44):
        for x in (14, fw - 14):
            body += circle(x, y, 6, "#fff27a", "#b06a00", 1.5)
    return m.add_svg("sorvetta_reel_frame", doc(fw, fh, body, defs))


def screen(m, kind):
    key = f"sorvetta_screen_{kind}"
    if key in m.svg:
        return key
    pattern = "".join(circle(x, y, 40, "#ffffff", extra="opacity='0.06'") for x in range(40, 1024, 140)
                      for y in range(60, 768, 140))
    if kind == "gamble":
        pattern += rect(40, 200, 944, 330, "#7a0a40", 30, "#fff27a", 3, "opacity='0.6'")
    defs, body = sc.screen_backdrop("#d0306e", "#6a0a36", "#ffd0e6", "#ffffff", pattern)
    return m.add_svg(key, doc(1024, 768, body, defs))


# --- info pages and gamble extras ---------------------------------------------------

RING = [-1, 4, 1, 3, 0, 2, 5, -1, 0, 1, 3, 2, 0, -1, 4, 1, 0, 2, 1, 7, -1, 0, 1, 3, 2, 0]
BONUS_MULTI = {0: 2, 1: 5, 2: 10, 3: 20, 4: 50, 5: 70, 7: 100}


def info_pages(b, sym_keys):
    cap, hint = pal["caption"], pal["hint"]
    pics, texts = [], [text("THE BONUS SPINS", 0, 100, 1024, 30, 26, cap),
                       text("3, 4 or 5 BONUS symbols anywhere give 1, 2 or 3 bonus games. A light runs round a ring of\n"
                            "sweets while three small reels spin. Every reel that stops on the sweet under the light pays\n"
                            "that sweet's multiplier times the total bet. A light stopping on EXIT uses up one game.",
                            60, 140, 904, 80, 17, hint, "center", False)]
    for i, s in enumerate([0, 1, 2, 3, 4, 5, 7]):
        x = 92 + i * 124
        pics.append(pic(sym_keys[s], x, 290, 100, 100))
        texts.append(text(f"× {BONUS_MULTI[s]}", x - 10, 396, 120, 34, 28, pal["title"]))
    texts.append(text("TOTAL BET MULTIPLIERS IN THE BONUS", 0, 250, 1024, 26, 20, cap))
    texts.append(text("The wild and the bonus symbol on a bonus reel never match.", 0, 460, 1024, 24, 17, hint, bold=False))
    return {1: b.overview_page(sym_keys, "BONUS", "2500000"), 4: b.lines_page(), 5: (pics, texts, [])}


def gamble_extras(b, box):
    return [], [], []
