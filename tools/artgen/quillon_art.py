"""Game 58, Quillon: a pond at dusk with the frog on its lily pad."""

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, group, star_points,
                    sparkle, rays, text, field, child, pic, frame)
import gamesdata
import nineline_scenery as sc
from nineline_symbols import symbol_frames

game = "Quillon"
title = gamesdata.TITLES[58]
slogan = "LEAP FOR THE LILY PADS!"
symbol_names = ["CATTAILS", "SNAIL", "DRAGONFLY", "GOLDFISH", "WATER LILY", "TURTLE",
                "FROG KING", "PEARL", "LILY BONUS"]

pal = {
    "panel_top": "#14506a", "panel_bottom": "#072436", "panel_line": "#9ff0d8",
    "rim_hi": "#d8fff0", "rim": "#3ab89a", "rim_lo": "#0e5a4a",
    "caption": "#b8ff7a", "value": "#ffffff", "hint": "#cfeee6", "title": "#d8ff5a",
    "button_top": "#ffb03a", "button_bottom": "#c05a00", "button_rim": "#ffe6b0", "button_text": "#ffffff",
    "marker_lit": "#3ab84a", "marker_lit_hi": "#e0ffb0", "marker_dark": "#0a2a30",
    "marker_dark_hi": "#1a4048", "marker_dark_text": "#5a8a8a",
    "auto": "#1a8a6a", "auto_hi": "#b8ffe0",
    "reel_top": "#f0fff8", "reel_mid": "#cdeee4", "reel_gap": "#0a3a40",
}

TILES = [("#b8e8c8", "#3a8a5a"), ("#c8e0ff", "#4a70b0"), ("#b0f0ff", "#1a90b0"),
         ("#ffd0a0", "#e06a10"), ("#ffc8e8", "#c0409a"), ("#d8ff9a", "#4aa010"),
         ("#ffffff", "#2ab84a"), ("#fff6d0", "#b08a30"), ("#b0ffe0", "#0a8a6a")]

GREEN, GREEN_DK, BELLY = "#5ccf3a", "#1f5a10", "#e8ffb0"


def s_cattails():
    body = ("".join(path(f"M{x},90 Q{x + d},60 {x + d * 1.5},24", "none", "#2a7a2a", 4) for x, d in ((38, -4), (50, 2), (62, 6))) +
            "".join(rect(x - 6, y, 12, 30, "#8a4a1c", 6, "#3a1a04", 2) for x, y in ((32, 24), (52, 18), (70, 28))) +
            sc.leaf(44, 88, 50, -110, "#4aaa3a", "#14500e", 0.18) + sc.leaf(56, 88, 50, -70, "#4aaa3a", "#14500e", 0.18))
    return body, ""


def s_snail():
    defs = rad("sh", ["#ffd0a0", "#c0601a"], 0.4, 0.4, 0.7)
    body = (path("M16,78 Q20,64 36,66 L76,66 Q88,66 86,78 Z", "#c8e07a", "#4a6a10", 2.5) +
            path("M22,68 Q18,50 28,42 M26,66 Q28,48 36,42", "none", "#4a6a10", 2.5) +
            circle(28, 41, 3.5, "#2a3a00") + circle(36, 41, 3.5, "#2a3a00") +
            circle(60, 50, 24, "url(#sh)", "#6a2a00", 2.5) +
            path("M60,50 m0,-4 a4,4 0 1,1 -4,4 a8,8 0 1,1 8,8 a12,12 0 1,1 -12,-12 a16,16 0 1,1 16,16", "none",
                 "#6a2a00", 2.5))
    return body, defs


def s_dragonfly():
    defs = lin("wg", [(0, "#e0ffff", 0.9), (1, "#5ad0ff", 0.6)])
    body = (ellipse(34, 40, 24, 9, "url(#wg)", "#1a6a8a", 2, "transform='rotate(-20 34 40)'") +
            ellipse(66, 40, 24, 9, "url(#wg)", "#1a6a8a", 2, "transform='rotate(20 66 40)'") +
            ellipse(34, 56, 20, 7, "url(#wg)", "#1a6a8a", 2, "transform='rotate(15 34 56)'") +
            ellipse(66, 56, 20, 7, "url(#wg)", "#1a6a8a", 2, "transform='rotate(-15 66 56)'") +
            rect(46, 44, 8, 44, "#2ab0d0", 4, "#0a4a6a", 2) + circle(50, 38, 9, "#2ab0d0", "#0a4a6a", 2) +
            circle(46, 35, 3, "#0a2a3a") + circle(54, 35, 3, "#0a2a3a"))
    return body, defs


def s_fish():
    defs = lin("fb", ["#ffd06a", "#ff6a10"])
    body = (path("M20,50 Q40,24 64,36 L84,22 L80,50 L84,78 L64,64 Q40,76 20,50 Z", "url(#fb)", "#8a2a00", 2.5) +
            path("M46,30 Q52,18 60,32", "#ff8a2a", "#8a2a00", 2) + circle(32, 46, 5, "#ffffff", "#3a1a00", 1.5) +
            circle(31, 46, 2.5, "#1a0a00") + path("M44,40 Q50,50 44,60 M52,38 Q58,50 52,62", "none", "#ffe0a0", 2) +
            sc.bubbles([(16, 28, 5), (24, 16, 3)]))
    return body, defs


def s_lily():
    petals = "".join(group(ellipse(50, 34, 9, 22, "#ffb0d8" if a % 60 else "#ffd0e8", "#b0306a", 1.5),
                           f"rotate({a} 50 54)") for a in range(-75, 90, 30))
    body = (ellipse(50, 70, 38, 14, "#3aa04a", "#14500e", 2) + petals +
            "".join(group(ellipse(50, 42, 7, 14, "#ffe0f0", "#b0306a", 1.2), f"rotate({a} 50 54)") for a in (-30, 0, 30)) +
            circle(50, 54, 6, "#ffd23a", "#a07a00", 1.5))
    return body, defs_none()


def defs_none():
    return ""


def s_turtle():
    defs = rad("ts", ["#b8e05a", "#3a7a10"], 0.45, 0.35, 0.7)
    hexes = "".join(poly([(x + 7 * __import__("math").cos(__import__("math").radians(a)),
                           y + 7 * __import__("math").sin(__import__("math").radians(a))) for a in range(0, 360, 60)],
                         "none", "#2a5a08", 2) for x, y in ((50, 48), (38, 56), (62, 56), (44, 40), (56, 40)))
    body = (ellipse(22, 60, 10, 7, "#9ad05a", "#2a5a08", 2) + ellipse(78, 66, 8, 6, "#9ad05a", "#2a5a08", 2) +
            ellipse(30, 72, 8, 6, "#9ad05a", "#2a5a08", 2) + ellipse(70, 74, 8, 6, "#9ad05a", "#2a5a08", 2) +
            circle(16, 54, 9, "#9ad05a", "#2a5a08", 2) + circle(13, 52, 2, "#0a1a00") +
            path("M24,64 Q50,18 78,64 Z", "url(#ts)", "#2a5a08", 2.5) + hexes +
            path("M24,64 L78,64", "none", "#2a5a08", 3))
    return body, defs


def frog_face(cx, cy, s, mouth="smile", crown=False):
    """The frog's head (used by the wild symbol and the figure)."""
    k = s
    out = (ellipse(cx, cy + 8 * k, 36 * k, 26 * k, "url(#fg)", GREEN_DK, 2.5) +
           circle(cx - 20 * k, cy - 12 * k, 13 * k, "url(#fg)", GREEN_DK, 2.5) +
           circle(cx + 20 * k, cy - 12 * k, 13 * k, "url(#fg)", GREEN_DK, 2.5) +
           circle(cx - 20 * k, cy - 12 * k, 8 * k, "#ffffff", GREEN_DK, 1.5) +
           circle(cx + 20 * k, cy - 12 * k, 8 * k, "#ffffff", GREEN_DK, 1.5) +
           circle(cx - 18 * k, cy - 11 * k, 4.5 * k, "#0a1a00") + circle(cx + 22 * k, cy - 11 * k, 4.5 * k, "#0a1a00") +
           circle(cx - 16.5 * k, cy - 13 * k, 1.5 * k, "#ffffff") + circle(cx + 23.5 * k, cy - 13 * k, 1.5 * k, "#ffffff") +
           ellipse(cx - 24 * k, cy + 10 * k, 6 * k, 3.5 * k, "#ff8aa0", extra="opacity='0.6'") +
           ellipse(cx + 24 * k, cy + 10 * k, 6 * k, 3.5 * k, "#ff8aa0", extra="opacity='0.6'"))
    if mouth == "open":
        out += path(f"M{cx - 20 * k},{cy + 8 * k} Q{cx},{cy + 34 * k} {cx + 20 * k},{cy + 8 * k} Z", "#a01a2a", GREEN_DK, 2)
        out += ellipse(cx, cy + 18 * k, 8 * k, 4 * k, "#ff7a8a")
    else:
        out += path(f"M{cx - 22 * k},{cy + 8 * k} Q{cx},{cy + 24 * k} {cx + 22 * k},{cy + 8 * k}", "none", GREEN_DK, 3 * k)
    if crown:
        out += (path(f"M{cx - 16 * k},{cy - 20 * k} L{cx - 18 * k},{cy - 40 * k} L{cx - 8 * k},{cy - 30 * k} L{cx},{cy - 44 * k} "
                     f"L{cx + 8 * k},{cy - 30 * k} L{cx + 18 * k},{cy - 40 * k} L{cx + 16 * k},{cy - 20 * k} Z",
                     "#ffd23a", "#8a5a00", 2) + circle(cx, cy - 30 * k, 3 * k, "#ff3f8e"))
    return out


FROG_DEFS = rad("fg", ["#a8f07a", "#3aa02a"], 0.4, 0.3, 0.8)


def s_wild():
    return frog_face(50, 56, 1.0, "smile", crown=True) + sparkle(16, 20, 7) + sparkle(84, 24, 6), FROG_DEFS


def s_pearl():
    defs = rad("pe", ["#ffffff", "#f0e0ff", "#b090d0"], 0.35, 0.3, 0.7) + lin("sh", ["#ffe6b0", "#e0a040"])
    body = (path("M14,60 Q50,92 86,60 Q50,74 14,60 Z", "url(#sh)", "#8a5a00", 2.5) +
            path("M14,56 Q18,20 50,18 Q82,20 86,56 Q50,44 14,56 Z", "url(#sh)", "#8a5a00", 2.5) +
            "".join(path(f"M50,52 L{x},{22 + abs(x - 50) * 0.5}", "none", "#b07a20", 1.5) for x in (24, 37, 50, 63, 76)) +
            circle(50, 60, 15, "url(#pe)", "#6a5080", 2) + sparkle(44, 54, 5) + sparkle(78, 20, 8))
    return body, defs


def s_pad():
    defs = rad("pd", ["#8ae05a", "#1f7a2a"], 0.45, 0.4, 0.7)
    body = (path("M50,50 L86,40 A38,30 0 1,1 72,26 Z", "url(#pd)", "#0e4a14", 2.5) +
            "".join(path(f"M50,50 L{x},{y}", "none", "#2a8a2a", 2) for x, y in ((20, 40), (24, 70), (50, 82), (78, 70), (88, 54))) +
            ellipse(40, 44, 9, 6, "#ffffff", extra="opacity='0.25'") +
            group(ellipse(0, 0, 6, 10, "#ff8ac8", "#b0306a", 1.5) + ellipse(-8, 4, 5, 9, "#ffb0d8", "#b0306a", 1.5) +
                  ellipse(8, 4, 5, 9, "#ffb0d8", "#b0306a", 1.5), "translate(36,58)"))
    return body, defs


SYMBOLS = [s_cattails, s_snail, s_dragonfly, s_fish, s_lily, s_turtle, s_wild, s_pearl, s_pad]
CAPTIONS = {6: ("WILD", "#14500e"), 7: ("JACKPOT", "#6a4000"), 8: ("BONUS", "#ffffff")}


def symbols(m):
    return symbol_frames(m, "quillon", TILES, SYMBOLS, CAPTIONS, {6: "#ffffff", 7: "#ffffff", 8: "#ffffff"},
                         "#d8ff5a", "#1aa06a", "#0e4a14")


# --- the frog --------------------------------------------------------------------

FROG_W, FROG_H = 300, 300


def frog_figure(pose):
    """The frog on its lily pad: 'wait' sits calmly, 'spin' bounces with its arms up."""
    defs = FROG_DEFS + rad("pad", ["#6ad04a", "#1a6a2a"], 0.45, 0.4, 0.7) + lin("bl", [BELLY, "#b8e07a"])
    body = (ellipse(150, 262, 140, 30, "#0a3040", extra="opacity='0.4'") +
            path("M150,252 L292,240 A142,34 0 1,1 268,226 Z", "url(#pad)", "#0e4a14", 3))
    lift = -26 if pose == "spin" else 0
    # back legs
    for sx in (-1, 1):
        body += path(f"M{150 + sx * 40},{230 + lift} Q{150 + sx * 96},{214 + lift} {150 + sx * 90},{250} "
                     f"L{150 + sx * 50},{252} Z", "url(#fg)", GREEN_DK, 3)
        body += ellipse(150 + sx * 82, 252, 24, 8, "#3aa02a", GREEN_DK, 2.5)
    # body and belly
    body += ellipse(150, 196 + lift, 62, 56, "url(#fg)", GREEN_DK, 3)
    body += ellipse(150, 210 + lift, 40, 38, "url(#bl)")
    # bow tie
    body += poly([(150, 150 + lift), (126, 138 + lift), (126, 162 + lift)], "#ff3f8e", "#6a0030", 2)
    body += poly([(150, 150 + lift), (174, 138 + lift), (174, 162 + lift)], "#ff3f8e", "#6a0030", 2)
    body += circle(150, 150 + lift, 6, "#ffd23a", "#6a4000", 2)
    # front arms
    if pose == "spin":
        for sx in (-1, 1):
            body += path(f"M{150 + sx * 44},{180 + lift} Q{150 + sx * 90},{150 + lift} {150 + sx * 100},{96 + lift}", "none",
                         GREEN_DK, 18) + path(f"M{150 + sx * 44},{180 + lift} Q{150 + sx * 90},{150 + lift} {150 + sx * 100},{96 + lift}",
                                              "none", GREEN, 12)
            body += circle(150 + sx * 100, 92 + lift, 11, GREEN, GREEN_DK, 2.5)
        body += sparkle(40, 70, 14, "#fff27a") + sparkle(262, 60, 12, "#fff27a") + sparkle(150, 24, 10, "#fff27a")
    else:
        for sx in (-1, 1):
            body += path(f"M{150 + sx * 40},{196} Q{150 + sx * 52},{232} {150 + sx * 34},{250}", "none", GREEN_DK, 18) + \
                path(f"M{150 + sx * 40},{196} Q{150 + sx * 52},{232} {150 + sx * 34},{250}", "none", GREEN, 12)
            body += ellipse(150 + sx * 34, 252, 14, 6, GREEN, GREEN_DK, 2)
    body += frog_face(150, 116 + lift, 2.1, "open" if pose == "spin" else "smile")
    return body, defs


def frog(m):
    frames = []
    for pose in ("wait", "spin"):
        body, defs = frog_figure(pose)
        key = m.add_svg(f"quillon_frog_{pose}", doc(FROG_W, FROG_H, body, defs))
        frames.append(frame([pic(key)]))
    m.add_class("QuillonFrog", {"width": FROG_W, "height": FROG_H, "hitArea": False, "frames": frames})


# --- scenery -------------------------------------------------------------------

def background(m):
    w, h = 1024, 768
    defs = (lin("sky", ["#2a1a5a", "#6a3a8a", "#ff9a6a"]) + lin("wt", ["#1a6a8a", "#0a3050", "#06182a"]) +
            rad("moon", [(0, "#fff6d0", 1), (0.6, "#fff6d0", 0.9), (1, "#fff6d0", 0)]))
    stars = "".join(circle(x, y, r, "#ffffff", extra="opacity='0.8'") for x, y, r in
                    ((60, 40, 2), (180, 90, 1.5), (330, 30, 2), (900, 60, 2), (980, 140, 1.5), (760, 30, 1.5), (420, 70, 1.5)))
    reeds = "".join(path(f"M{x},{h - 150} Q{x + d},{h - 300} {x + d * 2},{h - 380 - (i % 3) * 30}", "none", "#0e3a1a", 6) +
                    rect(x + d * 2 - 6, h - 400 - (i % 3) * 30, 12, 36, "#4a2a10", 6)
                    for i, (x, d) in enumerate(((20, 6), (40, -4), (70, 10), (960, -8), (990, 4), (1010, -10))))
    pads = "".join(path(f"M{x},{y} L{x + rx},{y - 6} A{rx},{ry} 0 1,1 {x + rx * 0.8},{y - ry * 0.8} Z", "#2a8a3a", "#0e4a14", 2,
                        "opacity='0.9'") for x, y, rx, ry in ((120, 700, 70, 18), (880, 690, 60, 16), (560, 740, 80, 18),
                                                             (320, 730, 50, 12)))
    ripples = "".join(ellipse(x, y, rx, rx * 0.22, "none", "#9ff0ff", 2, "opacity='0.3'") for x, y, rx in
                      ((200, 600, 80), (700, 620, 100), (460, 680, 60), (900, 580, 70)))
    body = (rect(0, 0, w, h, "url(#sky)") + stars + circle(880, 110, 70, "url(#moon)") +
            path("M0,470 Q120,430 260,460 T560,450 T820,455 T1024,440 L1024,520 L0,520 Z", "#1a3a2a") +
            rect(0, 500, w, h - 500, "url(#wt)") + ripples + reeds + pads +
            sc.glints([(140, 200, 8), (960, 300, 6), (300, 560, 6)]) +
            "".join(circle(x, y, 4, "#f0ff7a", extra="opacity='0.9'") + circle(x, y, 10, "#f0ff7a", extra="opacity='0.25'")
                    for x, y in ((90, 300), (250, 380), (960, 420), (60, 520), (320, 250))))
    pdefs, plank = sc.plate(452, 22, 412, 80, "#3ab89a", "#0e5a4a", "#d8fff0", 40, "pk")
    body += plank + sc.leaf(452, 62, 70, 170, "#3aa04a") + sc.leaf(864, 62, 70, 10, "#3aa04a")
    return m.add_svg("quillon_background", doc(w, h, body, defs + pdefs))


def background_texts():
    return [text(title, 452, 26, 412, 56, 50, "#e8ff7a"),
            text("· MOONLIT POND ·", 452, 76, 412, 22, 16, "#ffffff")]


def background_children(m):
    frog(m)
    return [child("frog_mc", "QuillonFrog", 30, 330)]


def reel_frame(m, fw, fh, gx, gy, gw, gh):
    defs, body = sc.window_frame(fw, fh, gx, gy, gw, gh, ["#8a9aa0", "#4a5a62", "#2a343a"], "#0a1a20",
                                 inner_rim="#9ff0d8")
    # mossy stones along the bars
    for x in range(20, fw - 10, 60):
        body += ellipse(x, 9, 22, 7, "#5a6a70", "#1a2a30", 1.5) + ellipse(x + 30, fh - 9, 22, 7, "#5a6a70", "#1a2a30", 1.5)
        body += path(f"M{x - 14},6 Q{x},0 {x + 14},6", "none", "#5ac04a", 3)
    body += sc.leaf(12, 12, 60, 190, "#3aa04a") + sc.leaf(fw - 12, fh - 12, 60, 10, "#3aa04a")
    return m.add_svg("quillon_reel_frame", doc(fw, fh, body, defs))


def screen(m, kind):
    key = f"quillon_screen_{kind}"
    if key in m.svg:
        return key
    pattern = "".join(ellipse(x, y, 70, 16, "none", "#9ff0ff", 2, "opacity='0.12'") for x in range(60, 1024, 180)
                      for y in range(80, 768, 120))
    if kind == "gamble":
        pattern += rect(40, 200, 944, 330, "#06202a", 30, "#b8ff7a", 3, "opacity='0.6'")
    defs, body = sc.screen_backdrop("#14506a", "#06182a", "#3ab89a", "#d8fff0", pattern)
    return m.add_svg(key, doc(1024, 768, body, defs))


# --- info pages and gamble extras ---------------------------------------------------

def info_pages(b, sym_keys):
    cap, hint = pal["caption"], pal["hint"]
    p4 = ([pic(sym_keys[8], 100, 130, 110, 110), pic("quillon_frog_wait", 80, 270, 150, 150)],
          [text("THE JUMP BONUS", 0, 100, 1024, 30, 26, cap),
           text("3 or more LILY symbols anywhere start the bonus. The frog's pad glides\n"
                "along the bottom of the pond: press START to jump into the row above.\n"
                "Each landing pays a multiplier of the total bet; a failed jump ends\n"
                "the bonus. After four landings choose the left or the right side.",
                240, 132, 740, 100, 17, hint, "left", False),
           text("JUMP MULTIPLIERS", 240, 260, 360, 26, 20, cap), text("SIDE BONUS UP TO", 620, 260, 360, 26, 20, cap),
           text("× TOTAL BET", 240, 336, 360, 22, 15, hint, bold=False),
           text("× TOTAL BET", 620, 336, 360, 22, 15, hint, bold=False),
           text("MAXIMUM BONUS WIN", 0, 420, 1024, 30, 24, cap)],
          [field("bonus_multi_txt", 240, 288, 360, 48, 40, pal["title"], initial="1 and 50"),
           field("bonus_extra_multi_txt", 620, 288, 360, 48, 40, pal["title"], initial="250"),
           field("maximum_win_txt", 262, 460, 500, 64, 54, pal["title"], initial="2025000")])
    return {1: b.overview_page(sym_keys, "LILY BONUS", "5000000"), 4: p4, 5: b.lines_page()}


def gamble_extras(b, box):
    return [], [], []
