"""Game 58's jump bonus, QuillonBonus: a moonlit pond of 21 lily pads; the frog
leaps up row by row, a gator waits below. QuillonExtraBonus: on the far bank
the frog picks the left or the right clam."""

import math

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, group, star_points, sparkle,
                    text, field, child, pic, frame)
import nineline_scenery as sc
import quillon_art as qa
import nineline_bonus as nb
from nineline_page import OX, OY, P

pal = qa.pal
GREEN, GREEN_DK, BELLY = qa.GREEN, qa.GREEN_DK, qa.BELLY

TITLE_COLOURS = ("#3ab89a", "#0e5a4a", "#d8fff0")
PAD = 85  # the grid pitch the code moves by
POND_SCALE = 1.12  # the pond's layers are drawn larger; the code's positions stay in pad units
GRID = PAD * POND_SCALE
POND_X, POND_Y = round(512 - 2.5 * GRID), 170  # top-left of row 0, column 0 (screen)


# --- the frog ----------------------------------------------------------------------

def frog_body(pose):
    """The frog in a 100 x 100 box seen from the front: 'sit', 'crouch', 'leap', 'land'."""
    defs = qa.FROG_DEFS + lin("bl", [BELLY, "#b8e07a"])
    body = ""
    if pose == "leap":
        # legs stretched down, arms up
        for sx in (-1, 1):
            body += path(f"M{50 + sx * 14},66 Q{50 + sx * 22},84 {50 + sx * 18},98", "none", GREEN_DK, 10) + \
                path(f"M{50 + sx * 14},66 Q{50 + sx * 22},84 {50 + sx * 18},98", "none", GREEN, 6)
            body += ellipse(50 + sx * 20, 98, 9, 3.5, GREEN, GREEN_DK, 1.5)
            body += path(f"M{50 + sx * 18},44 Q{50 + sx * 34},34 {50 + sx * 38},16", "none", GREEN_DK, 9) + \
                path(f"M{50 + sx * 18},44 Q{50 + sx * 34},34 {50 + sx * 38},16", "none", GREEN, 5)
            body += circle(50 + sx * 38, 14, 5, GREEN, GREEN_DK, 1.5)
        body += ellipse(50, 56, 22, 20, "url(#fg)", GREEN_DK, 2)
        body += ellipse(50, 60, 13, 13, "url(#bl)")
        body += qa.frog_face(50, 32, 0.62, "open")
        return body, defs
    squash = {"sit": 1.0, "crouch": 0.85, "land": 0.8}[pose]
    base = 92
    for sx in (-1, 1):
        body += path(f"M{50 + sx * 12},{base - 16} Q{50 + sx * 36},{base - 30 * squash} {50 + sx * 34},{base - 2} "
                     f"L{50 + sx * 16},{base} Z", "url(#fg)", GREEN_DK, 2)
        body += ellipse(50 + sx * 30, base, 12, 4, "#3aa02a", GREEN_DK, 1.5)
    body += ellipse(50, base - 26 * squash, 26, 24 * squash, "url(#fg)", GREEN_DK, 2)
    body += ellipse(50, base - 20 * squash, 16, 15 * squash, "url(#bl)")
    for sx in (-1, 1):
        body += path(f"M{50 + sx * 16},{base - 32 * squash} Q{50 + sx * 22},{base - 14} {50 + sx * 14},{base - 2}",
                     "none", GREEN_DK, 8) + \
            path(f"M{50 + sx * 16},{base - 32 * squash} Q{50 + sx * 22},{base - 14} {50 + sx * 14},{base - 2}",
                 "none", GREEN, 4.5)
    body += qa.frog_face(50, base - 56 * squash, 0.62, "smile" if pose != "land" else "open")
    body += poly([(50, base - 44 * squash), (42, base - 49 * squash), (42, base - 39 * squash)], "#ff3f8e", "#6a0030", 1)
    body += poly([(50, base - 44 * squash), (58, base - 49 * squash), (58, base - 39 * squash)], "#ff3f8e", "#6a0030", 1)
    return body, defs


def frog_svg(m, pose):
    key = f"quillon_bonus_frog_{pose}"
    if key not in m.svg:
        body, defs = frog_body(pose)
        m.add_svg(key, doc(100, 100, body, defs))
    return key


FROG_SIZE = 66


def frog_class(m):
    """The jump: from the lower square of the box (local y 85..170) to the upper one."""
    frames = []
    lo, hi = PAD, 0
    seq = [("sit", 0, 1.0)] + [("crouch", 0, 1.0)] * 2
    n = 11
    for i in range(n):
        t = (i + 1) / n
        seq.append(("leap", t, 1.0 + 0.4 * math.sin(math.pi * t)))
    seq += [("land", 1.0, 1.0), ("land", 1.0, 1.0), ("sit", 1.0, 1.0)]
    for pose, t, s in seq:
        size = round(FROG_SIZE * s)
        y = nb.lerp(lo, hi, nb.ease_out(t)) + PAD / 2 - size / 2 - 8 - 6 * (s - 1) * 10
        x = PAD / 2 - size / 2
        pics = []
        if 0 < t < 1:
            shadow = round(50 * (1.3 - 0.3 * s))
            pics.append(pic("quillon_bonus_shadow", PAD / 2 - shadow / 2, nb.lerp(lo, hi, t) + PAD - 26, shadow, 16))
        pics.append(pic(frog_svg(m, pose), round(x, 1), round(y, 1), size, size))
        frames.append(frame(pics))
    m.add_svg("quillon_bonus_shadow", doc(50, 16, ellipse(25, 8, 24, 7, "#02121a", extra="opacity='0.5'")))
    m.add_class("QuillonBonusFrog", {"width": PAD, "height": 2 * PAD, "hitArea": False, "frames": frames,
                                     "labels": [{"name": "jump", "frame": 1, "loop": False}]})


# --- the pads ------------------------------------------------------------------------

def pad_svg(m, key, flower=False):
    if key not in m.svg:
        defs = rad("pd", ["#8ae05a", "#1f7a2a"], 0.45, 0.4, 0.7)
        body = (ellipse(50, 56, 46, 34, "#02121a", extra="opacity='0.35'") +
                path("M50,50 L94,40 A45,32 0 1,1 80,24 Z", "url(#pd)", "#0e4a14", 2.5) +
                "".join(path(f"M50,50 L{x},{y}", "none", "#2a8a2a", 2) for x, y in
                        ((12, 44), (18, 70), (50, 80), (82, 70), (94, 54), (30, 24))) +
                ellipse(36, 40, 12, 7, "#ffffff", extra="opacity='0.22'"))
        if flower:
            body += group("".join(group(ellipse(0, -9, 5, 10, "#ffc0e0", "#b0306a", 1.2), f"rotate({a})")
                                  for a in range(0, 360, 45)) + circle(0, 0, 4, "#ffd23a", "#a07a00", 1),
                          "translate(70,62)")
        m.add_svg(key, doc(100, 100, body, defs))
    return key


def ripple_svg(m, i, n):
    key = f"quillon_bonus_ripple_{i}"
    if key not in m.svg:
        t = i / n
        r = 30 + 30 * t
        body = ellipse(50, 60, r, r * 0.35, "none", "#9ff0ff", 2, f"opacity='{0.6 * (1 - t):.2f}'")
        m.add_svg(key, doc(120, 120, group(body, "translate(10,0)")))
    return key


def idle_pad(m):
    frames = []
    n = 24
    for i in range(n):
        dy = 2.5 * math.sin(2 * math.pi * i / n)
        frames.append(frame([pic(ripple_svg(m, i % 12, 12), -17, -10, 120, 120),
                             pic(pad_svg(m, "quillon_bonus_pad"), -7, round(-7 + dy, 1), 100, 100)]))
    m.add_class("QuillonBonusPadIdle", {"width": PAD, "height": PAD, "hitArea": False, "loop": True, "frames": frames})


def moving_pad(m, name, direction):
    frames = []
    for i in range(8):
        key = f"quillon_bonus_wake_{'r' if direction > 0 else 'l'}_{i}"
        if key not in m.svg:
            body = ""
            for k in range(3):
                t = ((i / 8) + k / 3) % 1
                x = 60 - direction * (20 + 50 * t)
                body += path(f"M{x},{40 + 16 * t} Q{x - direction * 10},{60} {x},{80 - 16 * t}", "none", "#c8ffff", 3,
                             f"opacity='{0.8 * (1 - t):.2f}'")
            m.add_svg(key, doc(120, 120, body))
        frames.append(frame([pic(key, -17, -17, 120, 120), pic(pad_svg(m, "quillon_bonus_pad"), -7, -7, 100, 100)]))
    m.add_class(name, {"width": PAD, "height": PAD, "hitArea": False, "loop": True, "frames": frames})


def sink_pad(m):
    frames = []
    n = 18
    for i in range(n):
        t = i / (n - 1)
        w, h = round(100 * (1 - 0.5 * t)), round(100 * (1 - 0.9 * t))
        pics = [pic(ripple_svg(m, min(11, i * 12 // n), 12), -17, -10, 120, 120)]
        if i < n - 1:
            pics.append(pic(pad_svg(m, "quillon_bonus_pad"), round(43 - w / 2, 1), round(-7 + 100 - h - 12 * t, 1), w, h))
        if 2 < i < n - 1:
            pics += [pic("quillon_bonus_bubble", 20 + (i * 13) % 40, 40 - (i * 7) % 30, 14, 14),
                     pic("quillon_bonus_bubble", 50 - (i * 11) % 30, 50 - (i * 5) % 26, 10, 10)]
        frames.append(frame(pics))
    m.add_svg("quillon_bonus_bubble", doc(20, 20, circle(10, 10, 8, "none", "#c8ffff", 2) +
                                          circle(7, 7, 2.5, "#ffffff")))
    m.add_class("QuillonBonusPadSink", {"width": PAD, "height": PAD, "hitArea": False, "frames": frames})


def gator_svg(m, key, jaw):
    """The gator's head bursting out of the water, seen from the side; jaw 0 shut .. 1 open."""
    if key not in m.svg:
        defs = lin("gs", ["#7ab04a", "#2a5a18"]) + lin("gb", ["#e8e0a0", "#a8a060"]) + \
            rad("gm", ["#ff6a7a", "#7a0a1a"], 0.3, 0.6, 0.8)
        a = 4 + 40 * jaw  # how far the upper jaw swings up about the hinge
        hx, hy = 40, 118
        teeth_up = "".join(poly([(x, 104), (x + 5, 114), (x + 10, 104)], "#ffffff", "#9a9a8a", 1) for x in range(62, 176, 14))
        upper = (path("M26,124 Q24,70 70,58 L150,66 Q188,70 190,92 Q190,106 176,106 L40,112 Z", "url(#gs)", "#14300a", 3) +
                 teeth_up + "".join(ellipse(x, 72 + (x % 3), 5, 3, "#2a5a18") for x in (96, 116, 136, 156)) +
                 circle(178, 82, 3, "#14300a") + circle(170, 80, 3, "#14300a") +
                 ellipse(72, 56, 18, 16, "url(#gs)", "#14300a", 2.5) + ellipse(74, 54, 11, 10, "#e8ff5a", "#14300a", 2) +
                 ellipse(76, 54, 3.5, 8, "#0a1a00") + path("M58,46 Q72,36 88,44", "none", "#14300a", 3))
        teeth_low = "".join(poly([(x, 122), (x + 5, 112), (x + 10, 122)], "#ffffff", "#9a9a8a", 1) for x in range(62, 170, 14))
        lower = (path("M26,124 L180,118 Q188,132 170,140 Q100,152 34,144 Z", "url(#gb)", "#14300a", 3) + teeth_low)
        ax = hx + 150 * math.cos(math.radians(a))
        ay = hy - 150 * math.sin(math.radians(a))
        mouth = path(f"M{hx},{hy} L180,119 Q{(180 + ax) / 2 + 16},{(119 + ay) / 2} {ax:.1f},{ay:.1f} Z", "url(#gm)", "#3a0008", 2) \
            if jaw > 0.05 else ""
        mouth += ellipse(120, 116, 30, 6, "#ff8a9a", extra="opacity='0.8'") if jaw > 0.3 else ""
        splash = "".join(path(f"M{x},150 Q{x + d},{116 - abs(d) * 2} {x + d * 2},150", "none", "#c8ffff", 4, "opacity='0.8'")
                         for x, d in ((10, -8), (40, 6), (150, -6), (184, 8)))
        body = (ellipse(100, 150, 96, 22, "#0a3050", "#9ff0ff", 2, "opacity='0.9'") + mouth + lower +
                group(upper, f"rotate({-a:.1f} {hx} {hy})") + splash)
        m.add_svg(key, doc(200, 170, body, defs))
    return key


def attack_pad(m):
    frames = []
    pad = pad_svg(m, "quillon_bonus_pad")
    gx, gw, gh = -58, 200, 170
    # the frog lands, the pad shakes, the jaws burst out, snap shut and go under
    for i in range(44):
        pics = [pic(ripple_svg(m, (i * 2) % 12, 12), -17, -10, 120, 120)]
        texts = []
        if i < 10:
            shake = (3 if i % 2 else -3) if i > 3 else 0
            pics.append(pic(pad, -7 + shake, -7, 100, 100))
            pics.append(pic(frog_svg(m, "sit" if i < 4 else "crouch"), 2 + shake, -34, 80, 80))
            if i > 4:
                pics += [pic("quillon_bonus_bubble", 10 + (i * 17) % 60, 54, 14, 14)]
        elif i < 30:
            k = i - 10
            jaw = min(1.0, k / 5) if k < 10 else max(0.0, 1 - (k - 10) / 3)
            rise = min(1.0, k / 4)
            y = round(-gh * 0.55 * rise + 40, 1)
            if k < 10:
                # the frog tossed up into the open jaws
                fy = -60 - 40 * math.sin(math.pi * min(1.0, k / 10))
                pics.append(pic(frog_svg(m, "leap"), 6, round(fy, 1), 70, 70))
            pics.append(pic(gator_svg(m, f"quillon_bonus_gator_{int(jaw * 10)}", int(jaw * 10) / 10), gx, y, gw, gh))
            if k >= 12:
                texts.append(text("CHOMP!", -60, -110, 205, 36, 30, "#ffb0a0"))
        else:
            k = i - 30
            y = round(-gh * 0.55 + 40 + k * 14, 1)
            if k < 10:
                pics.append(pic(gator_svg(m, "quillon_bonus_gator_0", 0), gx, y, gw, gh))
            texts.append(text("CHOMP!", -60, -110, 205, 36, 30, "#ffb0a0"))
        frames.append(frame(pics, texts))
    m.add_class("QuillonBonusPadAttack", {"width": PAD, "height": PAD, "hitArea": False, "frames": frames})


def nenuphar_class(m):
    idle_pad(m)
    moving_pad(m, "QuillonBonusPadRight", 1)
    moving_pad(m, "QuillonBonusPadLeft", -1)
    sink_pad(m)
    attack_pad(m)
    inner = ["QuillonBonusPadIdle", "QuillonBonusPadAttack", "QuillonBonusPadRight", "QuillonBonusPadLeft",
             "QuillonBonusPadSink"]
    kids = []
    for s, name in enumerate(inner, 1):
        c = child("nenuphar_mc", name, 0, 0, frames=[s, s])
        if s in (1, 3, 4):
            c["autoPlay"] = True
        kids.append(c)
    m.add_class("QuillonBonusNenuphar", {"width": PAD, "height": PAD, "hitArea": False, "frames": 5,
                                         "children": kids})


def multi_class(m):
    defs = rad("mb", ["#fff6b0", "#f0b000", "#a06a00"], 0.4, 0.35, 0.75)
    key = m.add_svg("quillon_bonus_multi", doc(PAD, PAD, (
        ellipse(42.5, 58, 38, 10, "#9ff0ff", extra="opacity='0.25'") +
        rect(4, 24, 77, 36, "url(#mb)", 18, "#6a4000", 2.5) + rect(10, 27, 65, 12, "#ffffff", 6, extra="opacity='0.35'") +
        sparkle(10, 24, 7) + sparkle(76, 58, 6)), defs))
    m.add_class("QuillonBonusMulti", {"width": PAD, "height": PAD, "hitArea": False, "frames": [frame([pic(key)])],
                                      "children": [field("multi_txt", 4, 28, 77, 30, 22, "#4a2a00", initial="")]})


# --- the pond screen ------------------------------------------------------------------

def pond_backdrop(m):
    w, h = 1024, 768
    defs = (lin("sky", ["#2a1a5a", "#6a3a8a", "#c87a7a"]) + lin("wt", ["#1a6a8a", "#0a3050", "#06182a"]) +
            rad("moon", [(0, "#fff6d0", 1), (0.6, "#fff6d0", 0.9), (1, "#fff6d0", 0)]) +
            lin("bank", ["#3a7a3a", "#1a4a22"]))
    stars = "".join(circle(x, y, r, "#ffffff", extra="opacity='0.8'") for x, y, r in
                    ((60, 30, 2), (180, 60, 1.5), (330, 24, 2), (900, 50, 2), (980, 90, 1.5), (760, 20, 1.5)))
    body = (rect(0, 0, w, h, "url(#sky)") + stars + circle(900, 60, 40, "url(#moon)") +
            rect(0, 96, w, h - 96, "url(#wt)") +
            path("M0,96 Q160,70 320,92 T640,86 T1024,90 L1024,150 Q760,176 512,168 T0,160 Z", "url(#bank)", "#0e3a1a", 2))
    # the pond's glow under the pads, ripples, reeds and fireflies
    body += rect(POND_X - 24, POND_Y - 14, 5 * GRID + 48, 5 * GRID + 30, "#0a3a5a", 40, "#9ff0ff", 2,
                 "opacity='0.35'")
    body += "".join(ellipse(x, y, rx, rx * 0.22, "none", "#9ff0ff", 2, "opacity='0.25'") for x, y, rx in
                    ((140, 300, 70), (880, 360, 80), (160, 520, 60), (860, 560, 70), (520, 640, 90)))
    body += "".join(path(f"M{x},{h - 110} Q{x + d},{h - 260} {x + d * 2},{h - 340 - (i % 3) * 30}", "none", "#0e3a1a", 6) +
                    rect(x + d * 2 - 6, h - 360 - (i % 3) * 30, 12, 36, "#4a2a10", 6)
                    for i, (x, d) in enumerate(((24, 6), (44, -4), (70, 10), (956, -8), (984, 4), (1006, -10))))
    body += "".join(circle(x, y, 4, "#f0ff7a", extra="opacity='0.9'") + circle(x, y, 10, "#f0ff7a", extra="opacity='0.25'")
                    for x, y in ((120, 220), (240, 420), (900, 260), (780, 470), (200, 610)))
    # the goal on the far bank
    body += (rect(478, 104, 68, 40, "#8a4a1c", 6, "#3a1a04", 2) + rect(508, 140, 8, 40, "#5a3010", 2) +
             sc.leaf(470, 150, 40, 200, "#3aa04a") + sc.leaf(556, 150, 40, -20, "#3aa04a"))
    body += nb.note_plates("#06202a", "#3ab89a")
    return m.add_svg("quillon_bonus_backdrop", doc(w, h, body, defs))


def build_pond(m):
    frog_class(m)
    nenuphar_class(m)
    multi_class(m)
    bar_pics, bar_texts, bar_fields = nb.bar(m, "quillon_bonus_bar_box", pal)
    title_pic, title_text = nb.title(m, "quillon_bonus_title", "JUMP BONUS", 280, TITLE_COLOURS, "#e8ff7a")
    pics = [title_pic] + bar_pics
    texts = [title_text, text("GOAL", 478, 112, 68, 24, 16, "#ffe6b0")] + bar_texts
    texts += nb.note_texts(pal, ("JUMP!", "press START when\nthe pad is under a row:\n1 to 50 × total bet"),
                           ("FOUR LANDINGS", "reach the bank and\npick a side:\n50 to 250 × total bet"))
    kids = [nb.guard("Quillon")]
    kids += [child(n, "KorvelLayer", *P(POND_X, POND_Y), scale=POND_SCALE) for n in ("nenuphars_layer_mc", "frog_layer_mc",
                                                                     "multi_layer_mc")]
    kids += bar_fields
    nb.screen_class(m, "QuillonBonus", pond_backdrop(m), pics, texts, kids)


# --- the side bonus ---------------------------------------------------------------------

SIDE_W, SIDE_H = 300, 300
SIDE_SCALE = 1.2
SIDE_Y = 150
SIDE_X = {"left": 40, "right": 1024 - 40 - SIDE_W * SIDE_SCALE}


def clam_svg(m, key, state, in_water):
    """A big clam: state 'closed', 'pearl' or 'empty'."""
    if key in m.svg:
        return key
    defs = lin("sh", ["#ffe6b0", "#e0a040", "#8a5a10"]) + rad("pe", ["#ffffff", "#f0e0ff", "#b090d0"], 0.35, 0.3, 0.7) + \
        lin("rk", ["#6a7a70", "#2a3a34"]) + rad("gw", [(0, "#fff6c0", 0.8), (1, "#fff6c0", 0)])
    w = SIDE_W
    body = ""
    if in_water:
        body += ellipse(150, 250, 140, 34, "#0a3050", "#9ff0ff", 2, "opacity='0.85'")
    else:
        body += path("M20,270 Q30,210 150,200 Q270,210 280,270 Q150,296 20,270 Z", "url(#rk)", "#1a2a24", 3)
        body += path("M40,232 Q80,214 120,226 M180,222 Q220,212 260,230", "none", "#5ac04a", 6)
    lower = path("M40,200 Q150,290 260,200 Q150,226 40,200 Z", "url(#sh)", "#6a4000", 3)
    ribs = "".join(path(f"M150,210 L{x},{200 + abs(x - 150) * 0.1}", "none", "#b07a20", 2) for x in range(60, 250, 30))
    if state == "closed":
        top = path("M40,200 Q46,110 150,104 Q254,110 260,200 Q150,222 40,200 Z", "url(#sh)", "#6a4000", 3)
        top += "".join(path(f"M150,206 L{x},{112 + abs(x - 150) * 0.5}", "none", "#b07a20", 2) for x in range(70, 240, 28))
        body += lower + top + sparkle(90, 130, 10) + sparkle(220, 150, 8)
    else:
        top = path("M44,176 Q30,60 150,40 Q270,60 256,176 Q150,150 44,176 Z", "url(#sh)", "#6a4000", 3)
        top += "".join(path(f"M150,160 L{x},{60 + abs(x - 150) * 0.2}", "none", "#b07a20", 2) for x in range(70, 240, 28))
        inside = path("M44,176 Q150,150 256,176 L260,200 Q150,226 40,200 Z", "#ffb0c8", "#6a4000", 2)
        body += top + inside + lower + ribs
        if state == "pearl":
            body += circle(150, 170, 60, "url(#gw)") + circle(150, 180, 30, "url(#pe)", "#6a5080", 2) + \
                sparkle(130, 166, 8) + sparkle(196, 132, 12) + sparkle(100, 140, 9)
    return m.add_svg(key, doc(w, SIDE_H, body, defs))


def eyes_class(m):
    frames = []
    n = 24
    for i in range(n):
        key = f"quillon_extra_eyes_{i}"
        rise = 6 * math.sin(2 * math.pi * i / n)
        blink = i in (10, 11, 22)
        look = 4 * math.sin(2 * math.pi * i / n * 2)
        body = ""
        for ex in (36, 84):
            body += ellipse(ex, 40 + rise, 20, 14, "#4a8a2a", "#14300a", 2)
            if blink:
                body += path(f"M{ex - 14},{40 + rise} L{ex + 14},{40 + rise}", "none", "#14300a", 3)
            else:
                body += ellipse(ex, 38 + rise, 12, 9, "#e8ff5a", "#14300a", 1.5) + \
                    ellipse(ex + look, 38 + rise, 3, 8, "#0a1a00")
        body += ellipse(60, 52, 60, 9, "#0a3050", "#9ff0ff", 2, "opacity='0.9'")
        m.add_svg(key, doc(120, 64, body))
        frames.append(frame([pic(key)]))
    m.add_class("QuillonExtraEyes", {"width": 120, "height": 64, "hitArea": False, "loop": True, "frames": frames})


def waves_class(m):
    frames = []
    n = 16
    for i in range(n):
        key = f"quillon_extra_waves_{i}"
        ph = 2 * math.pi * i / n
        body = ""
        for row, y in enumerate((12, 30)):
            d = f"M0,{y}"
            for x in range(0, 321, 20):
                d += f" Q{x + 10},{y - 8 * math.sin(ph + x / 40 + row)} {x + 20},{y}"
            body += path(d, "none", "#c8ffff", 3, f"opacity='{0.7 - row * 0.25}'")
        m.add_svg(key, doc(320, 44, body))
        frames.append(frame([pic(key)]))
    m.add_class("QuillonExtraWaves", {"width": 320, "height": 44, "hitArea": False, "loop": True, "frames": frames})


def side_class(m, name, in_water):
    side = "right" if in_water else "left"
    keys = [clam_svg(m, f"quillon_extra_clam_{side}_{s}", s, in_water) for s in ("closed", "pearl", "empty")]
    frames = [frame([pic(keys[0])], [text("?", 0, 130, SIDE_W, 60, 54, "#6a4000")]),
              frame([pic(keys[1])], [text("× TOTAL BET", 0, 282, SIDE_W, 18, 14, "#fff6d0")]),
              frame([pic(keys[2])], [text("EMPTY", 0, 150, SIDE_W, 36, 30, "#a0204a")])]
    kids = [field("multi_txt", 20, 232, SIDE_W - 40, 48, 40, "#ffffff", frames=[2, 2], initial="")]
    if in_water:
        kids = [child("waves_mc", "QuillonExtraWaves", -10, 238, autoPlay=True),
                child("eyes_mc", "QuillonExtraEyes", 190, 200, scale=1.1, frames=[1, 1], autoPlay=True)] + kids
    m.add_class(name, {"width": SIDE_W, "height": SIDE_H, "frames": frames, "children": kids})


def rol_class(m):
    """The frog on a log between the sides: state 1 leaps to the right clam, state 3 to the left
    one; states 2 and 4 sit and wait (2 is shown before the choice)."""
    w, h = 220, 200
    defs = lin("lg", ["#a0642a", "#5a3010"])
    log = m.add_svg("quillon_extra_log", doc(w, 60, (
        rect(10, 10, w - 20, 40, "url(#lg)", 20, "#2e1604", 3) + ellipse(w - 20, 30, 14, 20, "#c8924a", "#2e1604", 3) +
        ellipse(w - 20, 30, 7, 10, "none", "#8a5a20", 2) + sc.leaf(40, 14, 30, -150, "#3aa04a")), defs))
    for side, angle in (("r", 28), ("l", -28)):
        key = f"quillon_bonus_frog_leap_{side}"
        if key not in m.svg:
            body, fdefs = frog_body("leap")
            m.add_svg(key, doc(100, 100, group(body, f"rotate({angle} 50 60)"), fdefs))
    frames = []
    for pose, dx, dy in (("leap_r", 44, -10), ("sit", 0, 40), ("leap_l", -44, -10), ("sit", 0, 40)):
        key = frog_svg(m, pose) if pose == "sit" else f"quillon_bonus_frog_{pose}"
        frames.append(frame([pic(log, 0, h - 60, w, 60), pic(key, w / 2 - 60 + dx, 10 + dy, 120, 120)]))
    m.add_class("QuillonExtraFigure", {"width": w, "height": h, "hitArea": False, "frames": frames})
    return w, h


def extra_backdrop(m):
    w, h = 1024, 768
    defs = (lin("sky", ["#2a1a5a", "#6a3a8a", "#ff9a6a"]) + lin("wt", ["#1a6a8a", "#0a3050", "#06182a"]) +
            rad("moon", [(0, "#fff6d0", 1), (0.6, "#fff6d0", 0.9), (1, "#fff6d0", 0)]) +
            lin("bank", ["#3a7a3a", "#1a4a22"]))
    body = (rect(0, 0, w, h, "url(#sky)") + circle(860, 150, 60, "url(#moon)") +
            "".join(circle(x, y, 2, "#ffffff", extra="opacity='0.8'") for x, y in ((80, 40), (300, 90), (720, 50), (940, 110))) +
            rect(0, 330, w, h - 330, "url(#wt)") +
            "".join(circle(x, y, 4, "#f0ff7a", extra="opacity='0.9'") + circle(x, y, 11, "#f0ff7a", extra="opacity='0.22'")
                    for x, y in ((180, 160), (300, 230), (420, 130), (640, 210), (700, 120), (960, 260), (120, 270))) +
            path("M0,300 Q200,260 420,330 L420,768 L0,768 Z", "url(#bank)", "#0e3a1a", 3) +
            "".join(ellipse(x, y, rx, rx * 0.2, "none", "#9ff0ff", 2, "opacity='0.3'")
                    for x, y, rx in ((620, 420, 90), (820, 560, 110), (560, 600, 70))) +
            "".join(path(f"M{x},{h - 120} Q{x + d},{h - 280} {x + d * 2},{h - 360}", "none", "#0e3a1a", 6) +
                    rect(x + d * 2 - 6, h - 380, 12, 36, "#4a2a10", 6) for x, d in ((30, 6), (60, -6), (990, -8))))
    body += nb.note_plates("#06202a", "#3ab89a")
    return m.add_svg("quillon_extra_backdrop", doc(w, h, body, defs))


def build_extra(m):
    eyes_class(m)
    waves_class(m)
    side_class(m, "QuillonExtraSideLeft", False)
    side_class(m, "QuillonExtraSideRight", True)
    rw, rh = rol_class(m)
    bar_pics, bar_texts, bar_fields = nb.bar(m, "quillon_extra_bar_box", pal)
    title_pic, title_text = nb.title(m, "quillon_extra_title", "SIDE BONUS", 320, TITLE_COLOURS, "#e8ff7a")
    pics = [title_pic] + bar_pics
    texts = [title_text, text("PICK THE LEFT OR THE RIGHT CLAM", 0, 64, 1024, 30, 24, pal["caption"]),
             text("LEFT", SIDE_X["left"], SIDE_Y + SIDE_H * SIDE_SCALE + 16, SIDE_W * SIDE_SCALE, 28, 24, "#ffffff"),
             text("RIGHT", SIDE_X["right"], SIDE_Y + SIDE_H * SIDE_SCALE + 16, SIDE_W * SIDE_SCALE, 28, 24,
                  "#ffffff")] + bar_texts
    texts += nb.note_texts(pal, ("LEFT CLAM", "touch it or\npress 1 LINE"),
                           ("RIGHT CLAM", "touch it or\npress 9 LINES"))
    kids = [nb.guard("Quillon"),
            child("side_left_mc", "QuillonExtraSideLeft", *P(SIDE_X["left"], SIDE_Y), scale=SIDE_SCALE),
            child("side_right_mc", "QuillonExtraSideRight", *P(SIDE_X["right"], SIDE_Y), scale=SIDE_SCALE),
            child("rol_mc", "QuillonExtraFigure", *P(512 - rw / 2, SIDE_Y + 170), startFrame=2)]
    kids += bar_fields
    nb.screen_class(m, "QuillonExtraBonus", extra_backdrop(m), pics, texts, kids)


def build(m):
    build_pond(m)
    build_extra(m)
