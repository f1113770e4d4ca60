"""Game 52, Kalimbo: a jungle with the climber, a monkey explorer in a pith hat."""

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, polyline, group, star_points,
                    sparkle, rays, text, field, child, pic, frame)
import gamesdata
import nineline_scenery as sc
from nineline_symbols import symbol_frames

game = "Kalimbo"
title = gamesdata.TITLES[52]
slogan = "SWING INTO THE JUNGLE!"
symbol_names = ["BANANAS", "COCONUT", "PINEAPPLE", "COMPASS", "TIKI MASK", "TREASURE",
                "WILD HAT", "GOLDEN IDOL", "ROPE BONUS"]

pal = {
    "panel_top": "#3b2412", "panel_bottom": "#1c0f06", "panel_line": "#f0c060",
    "rim_hi": "#ffe7a0", "rim": "#c8892a", "rim_lo": "#6b3e0f",
    "caption": "#ffd66b", "value": "#ffffff", "hint": "#e9d7b0", "title": "#ffe36b",
    "button_top": "#7dc242", "button_bottom": "#2f6b12", "button_rim": "#d9f7a8", "button_text": "#ffffff",
    "marker_lit": "#e09a1a", "marker_lit_hi": "#fff2a0", "marker_dark": "#2a1a0c",
    "marker_dark_hi": "#4a321c", "marker_dark_text": "#8c7656",
    "auto": "#2f8a1c", "auto_hi": "#b7f07a",
    "reel_top": "#fff8e6", "reel_mid": "#f0dfb5", "reel_gap": "#3a2410",
}

TILES = [("#8fd46a", "#2f7d1c"), ("#74d9b9", "#1c7d66"), ("#6fc1ff", "#1a5fb0"),
         ("#b48cff", "#5a2cb0"), ("#ff8a6a", "#b02a1c"), ("#ffd36a", "#c46a00"),
         ("#ffffff", "#1fae3a"), ("#ff5a3a", "#7a0010"), ("#ff9ae0", "#a0208a")]

BROWN, BROWN_DK, FACE = "#8a4e22", "#4a2608", "#f2c79a"


# --- symbols -------------------------------------------------------------------

def s_bananas():
    defs = lin("b", ["#fff27a", "#f2b21c"])
    one = "M30,30 C20,50 30,78 62,82 C70,82 74,78 70,74 C46,72 38,54 42,34 Z"
    body = "".join(group(path(one, "url(#b)", "#7a5200", 2.5), f"rotate({a} 48 34)") for a in (-18, 0, 18))
    body += rect(40, 22, 14, 14, "#6b4a10", 3, "#3a2600", 1.5)
    return body, defs


def s_coconut():
    defs = rad("c", ["#b77a3e", "#5a300e"], 0.4, 0.35, 0.7)
    body = (circle(50, 54, 31, "url(#c)", "#2e1604", 2.5) +
            ellipse(50, 50, 22, 20, "#fffaf0", "#c9b79a", 2) +
            ellipse(50, 50, 14, 12, "#f0e6d2") +
            sc.leaf(62, 26, 34, -30, "#4caf3a", "#1b5e10") + sc.leaf(60, 28, 28, -90, "#6fcf4a", "#1b5e10") +
            path("M30,74 Q50,84 70,74", "none", "#2e1604", 2, "opacity='0.5'"))
    return body, defs


def s_pineapple():
    defs = lin("p", ["#ffd23a", "#d07a10"])
    diamonds = "".join(path(f"M{x},{y} l5,-5 l5,5 l-5,5 Z", "none", "#7a4200", 1.5)
                       for y, xs in ((50, (40, 50)), (58, (35, 45, 55)), (66, (35, 45, 55)), (74, (35, 45, 55)),
                                     (82, (40, 50))) for x in xs)
    body = (sc.leaf(50, 40, 28, -90, "#3fae3a", "#14500e", 0.32) + sc.leaf(48, 40, 26, -120, "#5fcf4a", "#14500e", 0.32) +
            sc.leaf(52, 40, 26, -60, "#5fcf4a", "#14500e", 0.32) + sc.leaf(50, 42, 22, -150, "#3fae3a", "#14500e", 0.3) +
            sc.leaf(50, 42, 22, -30, "#3fae3a", "#14500e", 0.3) +
            ellipse(50, 64, 20, 24, "url(#p)", "#6b3a00", 2.5) + diamonds)
    return body, defs


def s_compass():
    defs = rad("g", ["#fff2b0", "#c89018"], 0.4, 0.35, 0.7) + rad("f", ["#ffffff", "#dfe6f0"])
    body = (circle(50, 52, 33, "url(#g)", "#6b4a00", 2.5) + circle(50, 52, 25, "url(#f)", "#8a6a20", 2) +
            "".join(group(rect(49, 29, 2, 6, "#3a3a4a"), f"rotate({a} 50 52)") for a in range(0, 360, 45)) +
            poly([(50, 30), (57, 52), (50, 74), (43, 52)], "#d0202a", "#5a0a10", 1.5) +
            poly([(50, 52), (57, 52), (50, 74), (43, 52)], "#2a4fd0", "#0a1a5a", 1.5) +
            circle(50, 52, 4, "#ffe27a", "#6b4a00", 1.5) + circle(50, 17, 6, "none", "#c89018", 4))
    return body, defs


def s_tiki():
    defs = lin("w", ["#d9904a", "#7a3c10"])
    body = (path("M28,22 Q50,10 72,22 L76,70 Q50,92 24,70 Z", "url(#w)", "#3a1a04", 2.5) +
            sc.leaf(30, 22, 24, -140, "#3fae3a", "#14500e") + sc.leaf(70, 22, 24, -40, "#3fae3a", "#14500e") +
            ellipse(39, 42, 8, 7, "#fff6d0", "#3a1a04", 2) + ellipse(61, 42, 8, 7, "#fff6d0", "#3a1a04", 2) +
            circle(39, 43, 3.5, "#1a0a00") + circle(61, 43, 3.5, "#1a0a00") +
            path("M44,50 L50,60 L56,50", "#b05a20", "#3a1a04", 2) +
            rect(34, 64, 32, 12, "#fff6d0", 4, "#3a1a04", 2) +
            "".join(rect(x, 64, 1.6, 12, "#3a1a04") for x in (42, 50, 58)) +
            path("M30,34 Q39,28 48,34 M52,34 Q61,28 70,34", "none", "#ffd23a", 2.5))
    return body, defs


def s_chest():
    defs = lin("k", ["#b0652a", "#5a2a08"]) + lin("o", ["#fff2a0", "#e0a020"])
    coins = "".join(ellipse(x, y, 7, 4, "url(#o)", "#8a5a00", 1.2) for x, y in
                    ((36, 40), (48, 36), (60, 38), (42, 32), (56, 30), (66, 44), (30, 46)))
    body = (path("M22,44 Q50,24 78,44 Z", "url(#k)", "#2e1604", 2.5) + coins +
            rect(22, 44, 56, 34, "url(#k)", 3, "#2e1604", 2.5) +
            rect(22, 50, 56, 6, "url(#o)", 1, "#8a5a00", 1) + rect(30, 44, 6, 34, "url(#o)", 1, "#8a5a00", 1) +
            rect(64, 44, 6, 34, "url(#o)", 1, "#8a5a00", 1) + rect(44, 52, 12, 14, "url(#o)", 2, "#6b3a00", 1.5) +
            circle(50, 58, 2.5, "#3a1a04") + sparkle(72, 26, 7) + sparkle(28, 30, 5))
    return body, defs


def hat_shape(cx, cy, s=1.0):
    """The climber's pith hat, brim centre at (cx, cy)."""
    k = s
    defs = lin("hd", ["#fff1c8", "#c9a56a"]) + lin("hb", ["#e9d3a0", "#a07a40"])
    body = (ellipse(cx, cy + 2 * k, 60 * k, 13 * k, "#000000", extra="opacity='0.25'") +
            ellipse(cx, cy, 60 * k, 13 * k, "url(#hb)", "#5a3a10", 2.5) +
            path(f"M{cx - 42 * k},{cy} C{cx - 42 * k},{cy - 52 * k} {cx + 42 * k},{cy - 52 * k} {cx + 42 * k},{cy} Z",
                 "url(#hd)", "#5a3a10", 2.5) +
            path(f"M{cx - 41 * k},{cy - 6 * k} Q{cx},{cy - 2 * k} {cx + 41 * k},{cy - 6 * k} L{cx + 42 * k},{cy} "
                 f"Q{cx},{cy + 5 * k} {cx - 42 * k},{cy} Z", "#7a3c10") +
            path(f"M{cx - 20 * k},{cy - 32 * k} Q{cx - 6 * k},{cy - 40 * k} {cx + 10 * k},{cy - 36 * k}", "none",
                 "#ffffff", 3 * k, "opacity='0.7'") +
            circle(cx, cy - 38 * k, 4 * k, "#c9a56a", "#5a3a10", 1.5))
    return body, defs


def s_wild():
    hat, defs = hat_shape(50, 58, 0.68)
    return hat + sparkle(22, 24, 8) + sparkle(80, 30, 6), defs


def s_idol():
    defs = lin("i", ["#fff6b0", "#e6a800", "#8a5a00"]) + rad("e", ["#ff6a6a", "#a00010"])
    body = (path("M30,26 L70,26 L74,70 Q50,82 26,70 Z", "url(#i)", "#5a3a00", 2.5) +
            poly([(30, 26), (50, 8), (70, 26)], "url(#i)", "#5a3a00", 2.5) +
            circle(50, 18, 4, "url(#e)", "#5a0000", 1.2) +
            ellipse(41, 40, 6, 5, "url(#e)", "#5a0000", 1.5) + ellipse(59, 40, 6, 5, "url(#e)", "#5a0000", 1.5) +
            path("M46,46 L50,54 L54,46", "none", "#5a3a00", 2) +
            path("M38,60 Q50,68 62,60", "none", "#5a3a00", 2.5) + sparkle(70, 16, 8) + sparkle(26, 58, 6))
    return body, defs


def s_rope():
    defs = lin("r", ["#f0d08a", "#a06a2a"])
    coil = "".join(ellipse(50, 46 + i * 7, 26 - i * 1.5, 9, "none", "#5a3a10", 8) +
                   ellipse(50, 46 + i * 7, 26 - i * 1.5, 9, "none", "url(#r)", 5) for i in range(4))
    body = (coil + path("M72,50 Q88,30 76,16", "none", "#5a3a10", 8) + path("M72,50 Q88,30 76,16", "none", "url(#r)", 5) +
            circle(76, 16, 5, "#d0202a", "#5a0a10", 1.5))
    return body, defs


SYMBOLS = [s_bananas, s_coconut, s_pineapple, s_compass, s_tiki, s_chest, s_wild, s_idol, s_rope]
CAPTIONS = {6: ("WILD", "#1a5e10"), 7: ("JACKPOT", "#fff27a"), 8: ("BONUS", "#ffffff")}


def symbols(m):
    return symbol_frames(m, "kalimbo", TILES, SYMBOLS, CAPTIONS, {6: "#ffffff", 7: "#fff6b0", 8: "#ffffff"},
                         "#ff4fd8", "#fff27a", "#5a0050")


# --- the climber -----------------------------------------------------------------

def limb(points, colour=BROWN, width=16):
    return polyline(points, BROWN_DK, width + 4) + polyline(points, colour, width)


def monkey(pose, hat=False):
    """The climber in one pose, in a 300 x 520 box; the head stays at (150, 190)."""
    hx, hy = 150, 190
    p = POSES[pose]
    defs = rad("fur", ["#b06a32", BROWN], 0.4, 0.3, 0.8) + lin("vest", ["#d9c08a", "#8f7440"])
    body = ""
    if p.get("vine"):
        body += sc.vine(p["vine"], "#3f8f24", 8, "#5fbf3a")
    # tail
    body += path(p["tail"], "none", BROWN_DK, 12) + path(p["tail"], "none", BROWN, 8)
    # legs
    for leg in p["legs"]:
        body += limb(leg, BROWN, 18) + ellipse(leg[-1][0], leg[-1][1] + 4, 14, 9, FACE, BROWN_DK, 2)
    # torso with the explorer vest
    body += ellipse(150, 300, 52, 66, "url(#fur)", BROWN_DK, 3)
    body += ellipse(150, 312, 30, 40, FACE, extra="opacity='0.85'")
    body += path("M104,270 Q116,250 136,254 L140,350 Q118,352 106,330 Z", "url(#vest)", "#5a4420", 2)
    body += path("M196,270 Q184,250 164,254 L160,350 Q182,352 194,330 Z", "url(#vest)", "#5a4420", 2)
    body += rect(112, 296, 18, 14, "#a58a50", 2, "#5a4420", 1.5) + rect(170, 296, 18, 14, "#a58a50", 2, "#5a4420", 1.5)
    # arms
    for arm in p["arms"]:
        body += limb(arm, BROWN, 16) + circle(arm[-1][0], arm[-1][1], 11, FACE, BROWN_DK, 2)
    # head
    body += circle(hx - 50, hy + 4, 17, "url(#fur)", BROWN_DK, 3) + circle(hx - 50, hy + 4, 9, FACE)
    body += circle(hx + 50, hy + 4, 17, "url(#fur)", BROWN_DK, 3) + circle(hx + 50, hy + 4, 9, FACE)
    body += circle(hx, hy, 48, "url(#fur)", BROWN_DK, 3)
    body += path(f"M{hx - 36},{hy - 4} Q{hx - 20},{hy - 30} {hx},{hy - 12} Q{hx + 20},{hy - 30} {hx + 36},{hy - 4} "
                 f"Q{hx + 40},{hy + 30} {hx},{hy + 40} Q{hx - 40},{hy + 30} {hx - 36},{hy - 4} Z", FACE, "#c08a5a", 1.5)
    eyes = p.get("eyes", "open")
    for ex in (hx - 15, hx + 15):
        if eyes == "happy":
            body += path(f"M{ex - 8},{hy} Q{ex},{hy - 10} {ex + 8},{hy}", "none", "#2a1404", 3.5)
        elif eyes == "sad":
            body += path(f"M{ex - 8},{hy - 6} Q{ex},{hy + 2} {ex + 8},{hy - 6}", "none", "#2a1404", 3.5)
            body += circle(ex + 2, hy + 4, 3.5, "#2a1404")
        else:
            body += ellipse(ex, hy - 2, 8, 10, "#ffffff", "#2a1404", 2) + circle(ex + 2, hy, 4.5, "#2a1404") + \
                circle(ex + 3.5, hy - 2, 1.5, "#ffffff")
    body += ellipse(hx, hy + 14, 6, 4, "#5a2a10")
    mouth = p.get("mouth", "smile")
    if mouth == "open":
        body += path(f"M{hx - 16},{hy + 22} Q{hx},{hy + 48} {hx + 16},{hy + 22} Z", "#7a1010", "#2a1404", 2.5)
        body += ellipse(hx, hy + 32, 7, 4, "#ff7a8a")
    elif mouth == "frown":
        body += path(f"M{hx - 12},{hy + 32} Q{hx},{hy + 22} {hx + 12},{hy + 32}", "none", "#2a1404", 3)
    elif mouth == "flat":
        body += path(f"M{hx - 12},{hy + 28} L{hx + 12},{hy + 26}", "none", "#2a1404", 3)
    else:
        body += path(f"M{hx - 16},{hy + 24} Q{hx},{hy + 38} {hx + 16},{hy + 24}", "none", "#2a1404", 3)
    body += ellipse(hx - 28, hy + 18, 7, 4, "#ff8a8a", extra="opacity='0.5'") + \
        ellipse(hx + 28, hy + 18, 7, 4, "#ff8a8a", extra="opacity='0.5'")
    if hat:
        h, hdefs = hat_shape(hx, hy - 34, 1.0)
        body += h
        defs += hdefs
    for x, y, r in p.get("glints", []):
        body += sparkle(x, y, r, "#fff27a")
    if p.get("coil"):
        cx, cy = p["coil"]
        body += "".join(ellipse(cx, cy + i * 8, 24, 9, "none", "#5a3a10", 8) + ellipse(cx, cy + i * 8, 24, 9, "none", "#e0b060", 5)
                        for i in range(3))
    return body, defs


TAIL_HANG = "M188,340 C240,360 250,420 220,440 C200,455 186,436 200,424"
POSES = {
    # page figure
    "wait": {"vine": [(205, 0), (198, 40), (205, 80), (200, 118)],
             "arms": [[(188, 262), (214, 200), (200, 120)], [(112, 262), (84, 300), (70, 336)]],
             "legs": [[(130, 356), (122, 410), (124, 452)], [(170, 356), (180, 410), (178, 452)]],
             "tail": TAIL_HANG},
    "spin": {"vine": [(160, 0), (150, 50), (152, 96)],
             "arms": [[(186, 262), (184, 170), (162, 100)], [(114, 262), (118, 170), (142, 100)]],
             "legs": [[(130, 356), (96, 400), (70, 420)], [(170, 356), (142, 414), (112, 440)]],
             "tail": "M188,340 C250,330 270,280 250,250 C238,236 222,246 232,260", "mouth": "open"},
    "linewin": {"vine": [(95, 0), (90, 50), (96, 110)],
                "arms": [[(112, 262), (86, 190), (96, 112)], [(188, 262), (236, 220), (262, 160)]],
                "legs": [[(130, 356), (110, 410), (96, 446)], [(170, 356), (196, 404), (220, 430)]],
                "tail": TAIL_HANG, "eyes": "happy", "mouth": "open", "glints": [(262, 130, 14), (230, 110, 8)]},
    "bonus": {"arms": [[(112, 262), (62, 220), (34, 160)], [(188, 262), (238, 220), (266, 160)]],
              "legs": [[(130, 356), (98, 404), (76, 450)], [(170, 356), (202, 404), (224, 450)]],
              "tail": "M188,340 C250,360 270,410 240,430", "eyes": "happy", "mouth": "open",
              "glints": [(40, 120, 16), (260, 110, 14), (150, 70, 12), (40, 420, 10), (262, 400, 12)],
              "coil": (150, 470)},
    # gamble figure
    "g_wait": {"arms": [[(112, 262), (96, 320), (128, 350)], [(188, 262), (204, 320), (172, 350)]],
               "legs": [[(130, 356), (104, 420), (118, 470)], [(170, 356), (196, 420), (182, 470)]],
               "tail": "M188,340 C240,360 250,420 226,446"},
    "g_pick": {"arms": [[(112, 262), (96, 320), (120, 350)], [(188, 262), (236, 236), (280, 214)]],
               "legs": [[(130, 356), (104, 420), (118, 470)], [(170, 356), (196, 420), (182, 470)]],
               "tail": "M188,340 C240,360 250,420 226,446", "mouth": "flat"},
    "g_loss": {"arms": [[(112, 262), (80, 220), (112, 160)], [(188, 262), (220, 220), (188, 160)]],
               "legs": [[(130, 356), (112, 420), (128, 470)], [(170, 356), (188, 420), (172, 470)]],
               "tail": "M188,340 C230,380 230,450 200,470", "eyes": "sad", "mouth": "frown"},
    "g_tie": {"arms": [[(112, 262), (66, 270), (54, 230)], [(188, 262), (234, 270), (246, 230)]],
              "legs": [[(130, 356), (112, 420), (120, 470)], [(170, 356), (188, 420), (180, 470)]],
              "tail": "M188,340 C240,360 250,420 226,446", "mouth": "flat"},
    "g_win": {"arms": [[(112, 262), (70, 210), (60, 150)], [(188, 262), (230, 210), (240, 150)]],
              "legs": [[(130, 356), (100, 410), (86, 456)], [(170, 356), (200, 410), (214, 456)]],
              "tail": "M188,340 C250,360 270,410 240,430", "eyes": "happy", "mouth": "open",
              "glints": [(50, 120, 14), (250, 120, 14), (150, 80, 10)]},
}

CLIMBER_W, CLIMBER_H = 300, 520
HAT_W, HAT_H = 140, 80
HAT_X, HAT_Y = 150 - 70, 190 - 34 - 58  # the hat's box on the figure's head


def hat_class(m):
    name = "KalimboHat"
    if name not in m.classes:
        body, defs = hat_shape(70, 58, 1.0)
        key = m.add_svg("kalimbo_hat", doc(HAT_W, HAT_H, body, defs))
        m.add_class(name, {"width": HAT_W, "height": HAT_H, "hitArea": False, "frames": [frame([pic(key)])]})
    return name


def figure_class(m, name, poses):
    frames = []
    for pose, hat in poses:
        body, defs = monkey(pose, hat)
        key = m.add_svg(f"kalimbo_climber_{pose}{'_hat' if hat else ''}", doc(CLIMBER_W, CLIMBER_H, body, defs))
        frames.append(frame([pic(key)]))
    return frames


def climber(m):
    frames = figure_class(m, "KalimboClimber", [("wait", False), ("spin", False), ("linewin", False),
                                                ("bonus", False), ("bonus", True)])
    sign_w, sign_h = 200, 74
    sdefs = lin("w", ["#c98a4a", "#7a4a1c"])
    sign = m.add_svg("kalimbo_hat_sign", doc(sign_w, sign_h + 20, (
        path("M40,0 L60,24 M160,0 L140,24", "none", "#3f8f24", 4) +
        rect(4, 22, sign_w - 8, sign_h - 6, "url(#w)", 10, "#3a1a04", 3) +
        "".join(circle(x, 34, 3, "#3a1a04") for x in (16, sign_w - 16))), sdefs))
    m.add_class("KalimboHatSign", {"width": sign_w, "height": sign_h + 20, "hitArea": False, "frames": [
        frame([pic(sign)], [text("HAT ON!", 0, 28, sign_w, 26, 22, "#fff27a"),
                            text("one safe fall in the bonus", 0, 56, sign_w, 20, 13, "#ffffff", bold=False)])]})
    kids = [child("hat_mc", hat_class(m), HAT_X, HAT_Y, frames=[1, 3]),
            child("hat_figure_mc", "KalimboHatSign", 50, 448, frames=[1, 1])]
    m.add_class("KalimboClimber", {"width": CLIMBER_W, "height": CLIMBER_H, "hitArea": False,
                                   "frames": frames, "children": kids})


def gamble_climber(m):
    frames = figure_class(m, "KalimboGambleClimber", [("g_wait", False), ("g_pick", False), ("g_loss", False),
                                                      ("g_tie", False), ("g_win", False)])
    m.add_class("KalimboGambleClimber", {"width": CLIMBER_W, "height": CLIMBER_H, "hitArea": False,
                                         "frames": frames,
                                         "children": [child("hat_mc", hat_class(m), HAT_X, HAT_Y)]})


# --- scenery -------------------------------------------------------------------

def jungle_leaves(w, h):
    out = ""
    greens = ["#1f6b25", "#2f8a2c", "#185a1c", "#3fa23a"]
    for i, (x, y, ln, a) in enumerate([(0, 90, 160, -10), (0, 200, 190, 15), (0, 330, 150, -25), (0, 520, 200, 5),
                                       (0, 660, 170, -30), (w, 80, 150, 190), (w, 240, 170, 165),
                                       (w, 420, 160, 200), (w, 600, 190, 175), (220, h, 160, -70),
                                       (w - 180, h, 160, -110), (520, h, 140, -95)]):
        out += sc.leaf(x, y, ln, a, greens[i % 4], "#0b3d12")
    for x, y, ln, a in [(120, -10, 200, 70), (860, -10, 190, 110), (300, -20, 150, 80), (700, -20, 160, 100)]:
        out += sc.frond(x, y, ln, a, "#2f8a2c", "#14500e")
    return out


def background(m):
    w, h = 1024, 768
    defs = (lin("sky", ["#7ad3a0", "#2a8a58", "#0e4a2a"]) + rad("sun", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)]) +
            lin("gr", ["#3a6b1c", "#1a3a0c"]))
    body = (rect(0, 0, w, h, "url(#sky)") + sc.light_rays(520, -60, 14, "#fff6c0", 0.1) +
            circle(520, 40, 260, "url(#sun)") +
            path("M0,560 Q200,520 400,560 T800,550 T1024,560 L1024,768 L0,768 Z", "#1f5a1a", extra="opacity='0.6'") +
            path("M0,640 Q260,600 520,640 T1024,630 L1024,768 L0,768 Z", "url(#gr)") +
            jungle_leaves(w, h) +
            sc.vine([(40, 0), (52, 60), (38, 130), (50, 200)], "#3f8f24", 6, "#5fbf3a") +
            sc.vine([(980, 0), (970, 80), (986, 160), (974, 240), (984, 330)], "#3f8f24", 6, "#5fbf3a") +
            sc.glints([(460, 60, 8), (900, 120, 6), (80, 560, 6)]))
    # title plank
    pdefs, plank = sc.plate(452, 20, 412, 80, "#b8742e", "#6b3a10", "#3a1a04", 20, "pk")
    body += plank + sc.leaf(452, 40, 60, 160, "#3fa23a") + sc.leaf(864, 40, 60, 20, "#3fa23a") + \
        sc.leaf(458, 92, 50, 130, "#2f8a2c") + sc.leaf(858, 92, 50, 50, "#2f8a2c")
    return m.add_svg("kalimbo_background", doc(w, h, body, defs + pdefs))


def background_texts():
    return [text(title, 452, 24, 412, 56, 50, "#ffe36b"),
            text("· JUNGLE CLIMB ·", 452, 74, 412, 22, 16, "#fff6d0")]


def background_children(m):
    climber(m)
    return [child("climber_mc", "KalimboClimber", 24, 150)]


def reel_frame(m, fw, fh, gx, gy, gw, gh):
    defs, body = sc.window_frame(fw, fh, gx, gy, gw, gh, ["#c98a4a", "#8a5220", "#5a300e"], "#2e1604",
                                 inner_rim="#ffe7a0")
    # bamboo joints along the top and bottom bars
    for x in range(60, fw - 40, 90):
        body += rect(x, 2, 6, gy - 4, "#4a2608", 2, extra="opacity='0.5'")
        body += rect(x, gy + gh + 4, 6, fh - gy - gh - 6, "#4a2608", 2, extra="opacity='0.5'")
    body += sc.leaf(14, 8, 60, 188, "#3fa23a") + sc.leaf(fw - 14, 8, 60, -8, "#3fa23a") + \
        sc.leaf(14, fh - 8, 50, 172, "#2f8a2c") + sc.leaf(fw - 14, fh - 8, 50, 8, "#2f8a2c")
    return m.add_svg("kalimbo_reel_frame", doc(fw, fh, body, defs))


def screen(m, kind):
    key = f"kalimbo_screen_{kind}"
    if key in m.svg:
        return key
    pattern = jungle_leaves(1024, 768).replace("<g ", "<g opacity='0.35' ")
    if kind == "gamble":
        pattern += rect(40, 200, 944, 330, "#0a2a10", 30, "#ffd66b", 3, "opacity='0.55'")
    defs, body = sc.screen_backdrop("#1f5a2a", "#0a2a12", "#8a5220", "#ffd66b", pattern)
    return m.add_svg(key, doc(1024, 768, body, defs))


# --- info pages and gamble extras ---------------------------------------------------

def info_pages(b, sym_keys):
    cap, hint = pal["caption"], pal["hint"]
    p5 = ([pic(sym_keys[8], 100, 130, 110, 110), pic("kalimbo_hat", 90, 280, 140, 80)],
          [text("THE ROPE BONUS", 0, 100, 1024, 30, 26, cap),
           text("3 or more ROPE symbols anywhere start the bonus. Choose the ropes one by one:\n"
                "each rope pays 1 to 50 times the total bet, or the climber falls and the bonus ends.\n"
                "With a total bet of 30 or more the climber wears the hat: it saves him once.\n"
                "After all five ropes choose one of two frames for 50 to 250 times the total bet.",
                240, 140, 740, 180, 17, hint, "left", False),
           text("MAXIMUM BONUS WIN", 0, 420, 1024, 30, 24, cap)],
          [field("maximum_win_txt", 262, 460, 500, 64, 54, pal["title"], initial="2250000")])
    return {1: b.overview_page(sym_keys, "ROPE BONUS", "2500000"), 4: b.lines_page(), 5: p5}


def gamble_extras(b, box):
    gamble_climber(b.m)
    cap = pal["caption"]
    return ([pic(box, 670, 560, 200, 92)], [text("STEP", 670, 568, 200, 22, 16, cap)],
            [field("step_number_txt", 305 + 678, 55 + 592, 184, 50, 34, pal["value"], initial="1"),
             child("climber_mc", "KalimboGambleClimber", 305 + 872, 55 + 470, scale=0.5)])
