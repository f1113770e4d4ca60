"""Game 52's rope bonus, KalimboBonus: five ropes hang from a jungle branch, the
climber goes up the chosen one and finds a prize board or is hit by a falling
item; after five ropes two carved frames hide the extra prize."""

import math

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, polyline, group, star_points,
                    sparkle, rays, text, field, child, pic, frame)
import nineline_scenery as sc
import kalimbo_art as ka
import nineline_bonus as nb
from nineline_page import OX, OY, P

pal = ka.pal

# Screen geometry.
ROPE_X = [262, 387, 512, 637, 762]  # rope centres
ROPE_TOP, ROPE_BOTTOM = 92, 528
ROPE_W = 80
PLATE_Y, PLATE_W, PLATE_H = 560, 108, 80
GROUND_Y = 556  # where the climber's feet stand

# The climber is the game's figure (300 x 520) drawn at this scale.
K = 0.52
CW, CH = round(300 * K), round(520 * K)
FEET = 452 * K  # feet below the figure's top
HEAD = 190 * K  # head centre below the figure's top

ANIM_W = 240  # width of a rope animation's box; the rope runs down its middle
TOP_REACHED = 176  # the figure's top at the end of the climb

# Extra poses of the climber for the bonus (the figure's own coordinates).
ROPE_ARMS_A = [[(112, 262), (118, 190), (146, 120)], [(188, 262), (186, 204), (156, 160)]]
ROPE_ARMS_B = [[(112, 262), (114, 206), (144, 160)], [(188, 262), (182, 190), (154, 120)]]
ROPE_LEGS_A = [[(130, 356), (108, 404), (144, 440)], [(170, 356), (194, 408), (156, 462)]]
ROPE_LEGS_B = [[(130, 356), (106, 408), (144, 462)], [(170, 356), (192, 404), (156, 440)]]
TAIL_ROPE = "M188,340 C232,362 244,410 216,432 C200,444 190,428 202,418"
STAND_LEGS = [[(130, 356), (122, 410), (124, 452)], [(170, 356), (180, 410), (178, 452)]]

POSES = {
    "b_climb1": {"arms": ROPE_ARMS_A, "legs": ROPE_LEGS_A, "tail": TAIL_ROPE},
    "b_climb2": {"arms": ROPE_ARMS_B, "legs": ROPE_LEGS_B, "tail": TAIL_ROPE},
    "b_reach": {"arms": [ROPE_ARMS_A[0], [(188, 262), (226, 196), (236, 120)]], "legs": ROPE_LEGS_A,
                "tail": TAIL_ROPE, "eyes": "happy", "mouth": "open"},
    "b_cheer": {"arms": [ROPE_ARMS_A[0], [(188, 262), (244, 236), (276, 176)]],
                "legs": [[(130, 356), (104, 404), (138, 446)], [(170, 356), (214, 396), (252, 420)]],
                "tail": "M188,340 C250,360 270,410 240,430", "eyes": "happy", "mouth": "open",
                "glints": [(270, 140, 14), (40, 150, 10)]},
    "b_look": {"arms": ROPE_ARMS_A, "legs": ROPE_LEGS_A, "tail": TAIL_ROPE, "mouth": "flat"},
    "b_ouch": {"arms": ROPE_ARMS_A, "legs": [[(130, 356), (96, 400), (84, 444)], [(170, 356), (206, 400), (218, 444)]],
               "tail": TAIL_ROPE, "eyes": "sad", "mouth": "open"},
    "b_fall": {"arms": [[(112, 262), (68, 206), (52, 150)], [(188, 262), (232, 206), (248, 150)]],
               "legs": [[(130, 356), (92, 396), (70, 380)], [(170, 356), (208, 396), (230, 380)]],
               "tail": "M188,340 C240,330 262,290 244,262", "eyes": "sad", "mouth": "open"},
    "b_dazed": {"arms": [[(112, 262), (84, 318), (76, 372)], [(188, 262), (216, 318), (224, 372)]],
                "legs": [[(130, 356), (94, 420), (60, 446)], [(170, 356), (206, 420), (240, 446)]],
                "tail": "M188,360 C236,380 250,430 222,450", "eyes": "sad", "mouth": "frown"},
    "b_relief": {"arms": ROPE_ARMS_A, "legs": ROPE_LEGS_A, "tail": TAIL_ROPE, "mouth": "flat"},
    "b_idle1": {"arms": [[(112, 262), (92, 314), (114, 346)], [(188, 262), (208, 314), (186, 346)]],
                "legs": STAND_LEGS, "tail": ka.TAIL_HANG},
    "b_idle2": {"arms": [[(112, 262), (92, 314), (114, 346)], [(188, 262), (232, 226), (254, 168)]],
                "legs": STAND_LEGS, "tail": ka.TAIL_HANG, "mouth": "open"},
    "b_point_l": {"arms": [[(112, 262), (60, 232), (8, 214)], [(188, 262), (208, 314), (186, 346)]],
                  "legs": STAND_LEGS, "tail": ka.TAIL_HANG, "mouth": "open"},
    "b_point_r": {"arms": [[(112, 262), (92, 314), (114, 346)], [(188, 262), (240, 232), (292, 214)]],
                  "legs": STAND_LEGS, "tail": ka.TAIL_HANG, "mouth": "open"},
    "b_win": {"arms": [[(112, 262), (70, 210), (60, 150)], [(188, 262), (230, 210), (240, 150)]],
              "legs": [[(130, 356), (100, 410), (86, 452)], [(170, 356), (200, 410), (214, 452)]],
              "tail": "M188,340 C250,360 270,410 240,430", "eyes": "happy", "mouth": "open",
              "glints": [(40, 110, 16), (262, 110, 16), (150, 60, 12)]},
    "b_sad": {"arms": [[(112, 262), (96, 320), (128, 352)], [(188, 262), (204, 320), (172, 352)]],
              "legs": STAND_LEGS, "tail": "M188,340 C230,380 230,450 200,470", "eyes": "sad", "mouth": "frown"},
}
ka.POSES.update(POSES)


def climber_svg(m, pose, hat=False):
    key = f"kalimbo_bonus_climber_{pose}{'_hat' if hat else ''}"
    if key not in m.svg:
        body, defs = ka.monkey(pose, hat)
        m.add_svg(key, doc(300, 520, body, defs))
    return key


def figure(m, pose, hat, x, top):
    """The climber's picture with its box's left edge at x and its top at `top`."""
    return pic(climber_svg(m, pose, hat), round(x, 1), round(top, 1), CW, CH)


# --- the ropes -------------------------------------------------------------------

def rope_body(x, y0, y1, width=10):
    """A twisted rope hanging straight down from (x, y0) to (x, y1)."""
    d = f"M{x},{y0} L{x},{y1}"
    out = path(d, "none", "#4a2a08", width + 5) + path(d, "none", "#c8924a", width) + \
        path(f"M{x - width * 0.2},{y0} L{x - width * 0.2},{y1}", "none", "#f0cc8a", width * 0.3, "opacity='0.8'")
    twists = "".join(f"M{x - width / 2},{y - 3} L{x + width / 2},{y + 3} " for y in range(int(y0) + 10, int(y1) - 4, 13))
    out += path(twists, "none", "#6b3e12", 2, "opacity='0.8'")
    # the knot and the frayed end
    out += circle(x, y1, width * 0.9, "#c8924a", "#4a2a08", 3)
    out += "".join(path(f"M{x},{y1 + 6} L{x + dx},{y1 + 20}", "none", "#a06a2a", 3) for dx in (-6, -2, 3, 7))
    return out


ROPE_FRAMES = 24


def rope_class(m):
    """The idle rope: a slow sway, looping."""
    h = ROPE_BOTTOM - ROPE_TOP + 30
    frames = []
    for i in range(ROPE_FRAMES):
        phase = 2 * math.pi * i / ROPE_FRAMES
        # the sway turns the straight rope about the point where it is tied
        body = group(rope_body(ROPE_W / 2, 0, h - 30), f"rotate({1.3 * math.sin(phase):.2f} {ROPE_W / 2} 0)")
        # a tuft of leaves where the rope is tied
        body += sc.leaf(ROPE_W / 2, 4, 26, 200, "#3fa23a") + sc.leaf(ROPE_W / 2, 4, 24, -20, "#2f8a2c")
        key = m.add_svg(f"kalimbo_bonus_rope_{i}", doc(ROPE_W, h, body))
        frames.append(frame([pic(key)]))
    m.add_class("KalimboBonusRope", {"width": ROPE_W, "height": h, "loop": True, "frames": frames})


def straight_rope(m):
    key = "kalimbo_bonus_rope_still"
    if key not in m.svg:
        h = ROPE_BOTTOM - ROPE_TOP + 30
        m.add_svg(key, doc(ROPE_W, h, rope_body(ROPE_W / 2, 0, h - 30)))
    return pic(key, ANIM_W / 2 - ROPE_W / 2, ROPE_TOP, ROPE_W, ROPE_BOTTOM - ROPE_TOP + 30)


# --- the rope animations -------------------------------------------------------------

ITEMS = [ka.s_coconut, ka.s_pineapple, ka.s_bananas, ka.s_tiki]
ITEM_SIZE = 76


def item_class(m):
    frames = []
    for i, f in enumerate(ITEMS):
        body, defs = f()
        key = m.add_svg(f"kalimbo_bonus_item_{i}", doc(100, 100, body, defs))
        frames.append(frame([pic(key)]))
    m.add_class("KalimboBonusItem", {"width": ITEM_SIZE, "height": ITEM_SIZE, "hitArea": False,
                                      "frames": frames})


def prize_board(m):
    key = "kalimbo_bonus_board"
    if key not in m.svg:
        w, h = 150, 96
        defs = lin("bd", ["#fff2a0", "#e0a020", "#a0600a"]) + rad("gl", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)])
        body = (ellipse(w / 2, h / 2, w / 2, h / 2, "url(#gl)") +
                rect(8, 10, w - 16, h - 20, "url(#bd)", 14, "#5a3a00", 3) +
                rect(14, 15, w - 28, (h - 30) * 0.4, "#ffffff", 8, extra="opacity='0.3'") +
                sparkle(16, 14, 9) + sparkle(w - 14, h - 14, 8))
        m.add_svg(key, doc(w, h, body, defs))
    return key


def burst(m, key, colour, points=9):
    if key not in m.svg:
        body = poly(star_points(50, 50, 48, 22, points), colour, "#ffffff", 3) + \
            poly(star_points(50, 50, 26, 12, points), "#ffffff", extra="opacity='0.8'")
        m.add_svg(key, doc(100, 100, body))
    return key


def dizzy_stars(m, i):
    key = f"kalimbo_bonus_dizzy_{i}"
    if key not in m.svg:
        body = ""
        for k in range(4):
            a = math.radians(i * 30 + k * 90)
            x, y = 60 + 48 * math.cos(a), 24 + 12 * math.sin(a)
            body += poly(star_points(x, y, 10, 4), "#fff27a", "#8a5a00", 1.5)
        m.add_svg(key, doc(120, 48, body))
    return key


CX = ANIM_W / 2 - CW / 2  # the figure's left edge when it hangs on the rope
CLIMB = 18  # frames of the climb
START_TOP = GROUND_Y - FEET


def climb_frames(m, hat):
    out = []
    for i in range(CLIMB):
        t = nb.ease_out(i / (CLIMB - 1))
        top = nb.lerp(START_TOP, TOP_REACHED, t)
        pose = "b_climb1" if (i // 3) % 2 == 0 else "b_climb2"
        out.append([straight_rope(m), figure(m, pose, hat, CX, top)])
    return out


def rope_win(m, name, hat):
    frames = [frame(p) for p in climb_frames(m, hat)]
    board = prize_board(m)
    bx, by = ANIM_W / 2 - 75, TOP_REACHED - 78
    first_board = len(frames) + 3
    for i in range(30):
        pose = "b_reach" if i < 5 else ("b_cheer" if (i // 4) % 2 == 0 else "b_reach")
        pics = [straight_rope(m), figure(m, pose, hat, CX, TOP_REACHED)]
        f = len(frames) + 1
        if f >= first_board:
            pics.append(pic(board, bx, by, 150, 96))
            pics += [pic(burst(m, "kalimbo_bonus_glint", "#fff27a", 4), bx - 20 + (i * 37) % 170, by - 10 + (i * 23) % 60,
                         26, 26)]
        frames.append(frame(pics))
    last_board = len(frames)
    for i in range(4):
        frames.append(frame([straight_rope(m), figure(m, "b_climb1" if i < 2 else "b_cheer", hat, CX, TOP_REACHED)]))
    texts = [field("multi_txt", bx + 14, by + 18, 122, 44, 38, "#5a2a00", frames=[first_board, last_board],
                   initial="")]
    for f in range(first_board - 1, last_board):
        frames[f].setdefault("texts", []).append(text("× TOTAL BET", bx, by + 61, 150, 20, 14, "#5a2a00", bold=False))
    m.add_class(name, {"width": ANIM_W, "height": 768, "hitArea": False, "frames": frames, "children": texts})


def rope_loss(m, name, hat):
    frames = [frame(p) for p in climb_frames(m, hat)]
    head_y = TOP_REACHED + HEAD
    fall_from, fall_frames = -60, 12
    item_end = head_y - 60 - ITEM_SIZE / 2 - (22 if hat else 0)
    first_item = len(frames) + 1
    for i in range(fall_frames):
        frames.append(frame([straight_rope(m), figure(m, "b_look", hat, CX, TOP_REACHED)]))
    last_item = len(frames)
    item_x = ANIM_W / 2 - ITEM_SIZE / 2
    item = child("item_mc", "KalimboBonusItem", item_x, fall_from, frames=[first_item, last_item],
                 motion=nb.keys([(first_item, item_x, fall_from), (last_item, item_x, item_end)]))
    bonk = burst(m, "kalimbo_bonus_bonk", "#ff8a1a")
    if hat:
        # the hat flies off, the climber slides a little and holds on
        hat_key = "kalimbo_hat"
        for i in range(16):
            t = i / 15
            top = nb.lerp(TOP_REACHED, TOP_REACHED + 70, nb.ease_out(t))
            pics = [straight_rope(m), figure(m, "b_ouch" if i < 10 else "b_relief", False, CX, top)]
            hx = nb.lerp(ANIM_W / 2 - 35, ANIM_W + 40, t)
            hy = nb.lerp(TOP_REACHED + 10, TOP_REACHED - 60 + 300 * t * t, t)
            pics.append(pic(hat_key, round(hx, 1), round(hy, 1), 70, 40))
            if i < 5:
                pics.append(pic(bonk, ANIM_W / 2 - 40, TOP_REACHED - 10, 80, 80))
            frames.append(frame(pics, [text("BONK!", ANIM_W / 2 - 60, TOP_REACHED - 52, 120, 30, 24, "#fff27a")]
                                if i < 8 else []))
        for i in range(10):
            frames.append(frame([straight_rope(m), figure(m, "b_relief", False, CX, TOP_REACHED + 70)],
                                [text("HAT LOST!", 0, TOP_REACHED + 250, ANIM_W, 26, 20, "#fff27a")]
                                if i > 1 else []))
    else:
        ground_top = GROUND_Y - 470 * K
        for i in range(14):
            t = nb.ease_in(i / 13)
            top = nb.lerp(TOP_REACHED, ground_top, t)
            pics = [straight_rope(m), figure(m, "b_ouch" if i < 3 else "b_fall", False, CX, top)]
            if i < 4:
                pics.append(pic(bonk, ANIM_W / 2 - 40, TOP_REACHED - 10, 80, 80))
            frames.append(frame(pics))
        for i in range(24):
            pics = [straight_rope(m), figure(m, "b_dazed", False, CX, ground_top),
                    pic(dizzy_stars(m, i % 12), ANIM_W / 2 - 60, ground_top + 40, 120, 48)]
            frames.append(frame(pics, [text("OUCH!", 0, ground_top - 36, ANIM_W, 30, 24, "#ffb0a0")]
                                if i > 2 else []))
    m.add_class(name, {"width": ANIM_W, "height": 768, "hitArea": False, "frames": frames, "children": [item]})


def rope_anim_class(m):
    states = [("KalimboBonusRopeWin", rope_win, False), ("KalimboBonusRopeWinHat", rope_win, True),
              ("KalimboBonusRopeLoss", rope_loss, False), ("KalimboBonusRopeLossHat", rope_loss, True)]
    kids = []
    for s, (name, build, hat) in enumerate(states, 1):
        build(m, name, hat)
        kids.append(child("anim_mc", name, 0, 0, frames=[s, s]))
    m.add_class("KalimboBonusRopeAnim", {"width": ANIM_W, "height": 768, "hitArea": False,
                                          "frames": 4, "children": kids})


def idle_class(m):
    kids = []
    for s, hat in ((1, False), (2, True)):
        name = f"KalimboBonusIdleFigure{'Hat' if hat else ''}"
        frames = [frame([figure(m, "b_idle1" if i < 4 else "b_idle2", hat, 0, 0)]) for i in range(8)]
        m.add_class(name, {"width": CW, "height": CH, "hitArea": False, "frames": frames})
        kids.append(child("figure_mc", name, 0, 0, frames=[s, s], startFrame=8))
    m.add_class("KalimboBonusIdle", {"width": CW, "height": CH, "hitArea": False, "frames": 2, "children": kids})


IDLE_X = 58


def climber_class(m):
    rope_anim_class(m)
    idle_class(m)
    anim_keys = [(n + 2, OX + ROPE_X[n] - ANIM_W / 2, OY) for n in range(5)]
    kids = [child("idle_mc", "KalimboBonusIdle", *P(IDLE_X, START_TOP), frames=[1, 1]),
            child("rope_anim_mc", "KalimboBonusRopeAnim", anim_keys[0][1], OY, frames=[2, 6],
                  motion=nb.keys(anim_keys))]
    m.add_class("KalimboBonusClimber", {"width": 0, "height": 0, "hitArea": False, "frames": 6,
                                        "children": kids})


# --- the extra bonus ----------------------------------------------------------------

FRAME_W, FRAME_H = 270, 356
FRAME_Y = 150
FRAME_X = {"left": 150, "right": 1024 - 150 - FRAME_W}
FRAME_OPEN = 12  # frames of the curtain opening


def frame_pictures(m):
    """The carved frame (border with an open middle), its dark inside and the leaf curtain."""
    w, h = FRAME_W, FRAME_H
    b = 26
    defs = lin("fw", ["#d9904a", "#8a4e22", "#4a2608"]) + lin("fi", ["#123a18", "#06200c"])
    border = path(f"M0,18 Q0,0 18,0 L{w - 18},0 Q{w},0 {w},18 L{w},{h - 18} Q{w},{h} {w - 18},{h} L18,{h} "
                  f"Q0,{h} 0,{h - 18} Z M{b},{b} L{b},{h - b} L{w - b},{h - b} L{w - b},{b} Z",
                  "url(#fw)", "#2e1604", 3, "fill-rule='evenodd'")
    border += rect(b - 3, b - 3, w - 2 * b + 6, h - 2 * b + 6, "none", 4, "#ffd66b", 3)
    for x, y in ((13, 13), (w - 13, 13), (13, h - 13), (w - 13, h - 13), (w / 2, 13), (w / 2, h - 13),
                 (13, h / 2), (w - 13, h / 2)):
        border += circle(x, y, 6, "#ffd66b", "#6b3a00", 2)
    border += sc.leaf(w / 2 - 10, 2, 50, 200, "#3fa23a") + sc.leaf(w / 2 + 10, 2, 50, -20, "#2f8a2c")
    m.add_svg("kalimbo_bonus_frame_border", doc(w, h, border, defs))
    m.add_svg("kalimbo_bonus_frame_inside", doc(w, h, rect(b, b, w - 2 * b, h - 2 * b, "url(#fi)"), defs))
    # one half of the curtain of big leaves (drawn for the left half; the right is mirrored)
    cw, ch = (w - 2 * b) / 2, h - 2 * b
    leaves = ""
    for i, y in enumerate(range(-10, int(ch), 46)):
        leaves += sc.leaf(-6, y, cw + 40, 18 + (i % 3) * 6, ["#2f8a2c", "#3fa23a", "#1f6b25"][i % 3], "#0b3d12", 0.5)
    curtain_l = rect(0, 0, cw, ch, "#1f6b25") + leaves
    m.add_svg("kalimbo_bonus_curtain_l", doc(cw, ch, curtain_l))
    m.add_svg("kalimbo_bonus_curtain_r", doc(cw, ch, group(curtain_l, f"translate({cw},0) scale(-1,1)")))
    # what is behind: the golden idol on rays, or a spider in its web
    idol, idefs = ka.s_idol()
    m.add_svg("kalimbo_bonus_prize", doc(200, 200, (
        circle(100, 100, 96, "url(#pg)") + rays(100, 100, 20, 100, 16, "#fff27a", 10, extra="opacity='0.5'") +
        group(idol, "translate(20,16) scale(1.6)")), idefs + rad("pg", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)])))
    web = "".join(path(f"M100,100 L{100 + 96 * math.cos(math.radians(a)):.1f},{100 + 96 * math.sin(math.radians(a)):.1f}",
                       "none", "#d0d8e0", 1.5, "opacity='0.7'") for a in range(0, 360, 45))
    web += "".join(circle(100, 100, r, "none", "#d0d8e0", 1.5, "opacity='0.6'") for r in (24, 48, 72, 94))
    spider = (ellipse(100, 108, 20, 24, "#1a1a24", "#000000", 2) + circle(100, 80, 12, "#1a1a24") +
              "".join(path(f"M100,104 Q{100 + s * 36},{86 + k * 12} {100 + s * 46},{104 + k * 16}", "none", "#1a1a24", 4)
                      for s in (-1, 1) for k in range(4)) +
              circle(95, 78, 3, "#ff3a3a") + circle(105, 78, 3, "#ff3a3a") + path("M100,44 L100,68", "none", "#d0d8e0", 1.5))
    m.add_svg("kalimbo_bonus_empty", doc(200, 200, web + spider))


def frame_anim(m, name, prize):
    w, h, b = FRAME_W, FRAME_H, 26
    cw, ch = (w - 2 * b) / 2, h - 2 * b
    frames = []
    total = 34
    for i in range(total):
        pics = [pic("kalimbo_bonus_frame_inside", 0, 0, w, h)]
        reveal = i >= 4
        if reveal:
            s = min(1.0, 0.4 + (i - 4) * 0.12)
            size = round(190 * s)
            pics.append(pic("kalimbo_bonus_prize" if prize else "kalimbo_bonus_empty",
                            w / 2 - size / 2, 30 + 95 - size / 2 + (0 if prize else 10), size, size))
        t = min(1.0, i / FRAME_OPEN) if i > 0 else 0
        cwid = round(cw * (1 - 0.88 * nb.ease_in(t)), 1)
        pics.append(pic("kalimbo_bonus_curtain_l", b, b, cwid, ch))
        pics.append(pic("kalimbo_bonus_curtain_r", w - b - cwid, b, cwid, ch))
        pics.append(pic("kalimbo_bonus_frame_border", 0, 0, w, h))
        texts = []
        if i == 0:
            texts = [text("?", 0, h / 2 - 50, w, 90, 84, "#ffd66b")]
        elif i >= FRAME_OPEN:
            texts = [text("× TOTAL BET", 0, h - b - 40, w, 22, 17, "#fff27a")] if prize else \
                [text("EMPTY", 0, h - b - 70, w, 36, 30, "#ff8a6a")]
        frames.append(frame(pics, texts))
    kids = [field("multi_txt", 0, h - b - 94, w, 56, 50, "#ffffff", frames=[FRAME_OPEN + 1, total], initial="")] \
        if prize else []
    m.add_class(name, {"width": w, "height": h, "hitArea": False, "frames": frames, "children": kids})


def frame_class(m):
    frame_pictures(m)
    frame_anim(m, "KalimboBonusFrameWin", True)
    frame_anim(m, "KalimboBonusFrameEmpty", False)
    m.add_class("KalimboBonusFrame", {"width": FRAME_W, "height": FRAME_H, "frames": 2, "children": [
        child("frame_mc", "KalimboBonusFrameWin", 0, 0, frames=[1, 1]),
        child("frame_mc", "KalimboBonusFrameEmpty", 0, 0, frames=[2, 2])]})


EXTRA_K = 0.56


def extra_class(m):
    w, h = round(300 * EXTRA_K), round(520 * EXTRA_K)
    states = [("Wait", ("b_point_l", "b_idle1", "b_point_r"), False),
              ("WaitHat", ("b_point_l", "b_idle1", "b_point_r"), True),
              ("Loss", ("b_sad", "b_sad", "b_sad"), False), ("LossHat", ("b_sad", "b_sad", "b_sad"), True),
              ("Win", ("b_win", "b_win", "b_win"), False), ("WinHat", ("b_win", "b_win", "b_win"), True)]
    kids = []
    for s, (suffix, poses, hat) in enumerate(states, 1):
        name = f"KalimboBonusExtra{suffix}"
        frames = []
        for j, pose in enumerate(poses):
            dx = (j - 1) * 22 if suffix.startswith(("Loss", "Win")) else 0
            frames.append(frame([pic(climber_svg(m, pose, hat), dx, 0, w, h)]))
        m.add_class(name, {"width": w, "height": h, "hitArea": False, "frames": frames})
        kids.append(child("figure_mc", name, 0, 0, frames=[s, s], startFrame=2))
    m.add_class("KalimboBonusExtraFigure", {"width": w, "height": h, "hitArea": False, "frames": 6,
                                            "children": kids})
    return w, h


# --- the screen ----------------------------------------------------------------------

def backdrop(m):
    w, h = 1024, 768
    defs = (lin("sky", ["#7ad3a0", "#2a8a58", "#0e4a2a"]) + rad("sun", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)]) +
            lin("gr", ["#4a8a24", "#1a3a0c"]) + lin("br", ["#a0642a", "#6b3a10", "#3a1a04"]))
    body = (rect(0, 0, w, h, "url(#sky)") + sc.light_rays(512, -60, 14, "#fff6c0", 0.1) +
            circle(512, 60, 280, "url(#sun)") + ka.jungle_leaves(w, h))
    # the ground
    body += (path(f"M0,{GROUND_Y - 20} Q260,{GROUND_Y - 50} 520,{GROUND_Y - 16} T1024,{GROUND_Y - 24} L1024,768 L0,768 Z",
                  "url(#gr)") +
             "".join(sc.leaf(x, GROUND_Y + 6, 40, -100 + (x % 5) * 8, "#5fbf3a", "#1b5e10", 0.25)
                     for x in range(20, 1024, 46)))
    # trunks at the sides and the branch the ropes hang from
    body += (path("M0,0 L70,0 Q90,300 60,768 L0,768 Z", "url(#br)", "#2e1604", 3) +
             path("M1024,0 L954,0 Q934,300 964,768 L1024,768 Z", "url(#br)", "#2e1604", 3) +
             path("M40,70 Q300,52 512,70 T990,66 L990,110 Q700,96 512,112 T40,112 Z", "url(#br)", "#2e1604", 3) +
             "".join(path(f"M{x},{78 + (x % 3) * 6} q18,-4 36,2", "none", "#3a1a04", 2, "opacity='0.6'")
                     for x in range(80, 960, 64)) +
             "".join(sc.leaf(x, 96, 46, 90 + (i % 2) * 40 - 20, ["#3fa23a", "#2f8a2c"][i % 2])
                     for i, x in enumerate(range(120, 960, 110))))
    body += nb.note_plates("#1c0f06", "#c8892a")
    return m.add_svg("kalimbo_bonus_backdrop", doc(w, h, body, defs))


# The score posts under the ropes, with their captions: an element of their own,
# shown while ropes are chosen and counted, hidden once the frames take over.
SIGNS_X, SIGNS_Y = ROPE_X[0] - PLATE_W / 2 - 4, PLATE_Y - 4
SIGNS_W, SIGNS_H = ROPE_X[-1] - ROPE_X[0] + PLATE_W + 8, PLATE_H + 24


def signs_class(m):
    body = ""
    for x in ROPE_X:
        x -= SIGNS_X
        body += rect(x - 6, 44, 12, 60, "#5a3010", 3, "#2e1604", 2)
        body += rect(x - PLATE_W / 2, 4, PLATE_W, PLATE_H, "url(#pl)", 12, "#3a1a04", 3)
        body += rect(x - PLATE_W / 2 + 6, 9, PLATE_W - 12, 18, "#ffffff", 8, extra="opacity='0.15'")
    key = m.add_svg("kalimbo_bonus_rope_signs", doc(SIGNS_W, SIGNS_H, body, lin("pl", ["#c98a4a", "#7a4a1c"])))
    captions = [text(f"ROPE {n + 1}", x - SIGNS_X - PLATE_W / 2, 9, PLATE_W, 18, 13, "#fff6d0")
                for n, x in enumerate(ROPE_X)]
    m.add_class("KalimboBonusRopeSigns", {"width": SIGNS_W, "height": SIGNS_H, "hitArea": False,
                                          "frames": [frame([pic(key, 0, 0, SIGNS_W, SIGNS_H)], captions)]})


# What the player is asked to do: the round's name and the two plates beside the
# bar. State 1 while ropes are chosen, state 2 in the extra bonus.
TITLE_W = 280
ROPE_PROMPT = ("ROPE BONUS", ("PICK A ROPE", "touch it or press\n1 LINE to 9 LINES:\n1 to 50 × total bet"),
               ("EXTRA BONUS", "after five ropes\npick a frame:\n50 to 250 × total bet"))
FRAME_PROMPT = ("EXTRA BONUS", ("PICK A FRAME", "touch it or press\n1 LINE or 9 LINES:\n50 to 250 × total bet"),
                ("EMPTY FRAME", "adds nothing, but\nthe rope wins\nare kept"))


def prompt_class(m):
    frames = []
    for title, left, right in (ROPE_PROMPT, FRAME_PROMPT):
        texts = [nb.title_text(title, TITLE_W, "#ffe36b")] + nb.note_texts(pal, left, right)
        frames.append(frame(texts=[nb.screen_text(t) for t in texts]))
    m.add_class("KalimboBonusPrompt", {"width": nb.PAGE_W, "height": nb.PAGE_H, "hitArea": False,
                                       "frames": frames})


def build(m):
    rope_class(m)
    item_class(m)
    climber_class(m)
    frame_class(m)
    ew, eh = extra_class(m)
    bar_pics, bar_texts, bar_fields = nb.bar(m, "kalimbo_bonus_bar_box", pal)
    signs_class(m)
    prompt_class(m)
    title_pic = nb.title_plate(m, "kalimbo_bonus_title", TITLE_W, ("#b8742e", "#6b3a10", "#3a1a04"))
    pics = [title_pic] + bar_pics
    texts = bar_texts
    kids = [nb.guard("Kalimbo")]
    kids += [child("rope_signs_mc", "KalimboBonusRopeSigns", *P(SIGNS_X, SIGNS_Y))]
    kids += [child("prompt_mc", "KalimboBonusPrompt", 0, 0)]
    kids += [child(f"rope_{n + 1}_mc", "KalimboBonusRope", *P(x - ROPE_W / 2, ROPE_TOP)) for n, x in enumerate(ROPE_X)]
    kids += [field(f"multi_{n + 1}_txt", *P(x - PLATE_W / 2 + 4, PLATE_Y + 24), PLATE_W - 8, 50, 40, "#fff27a",
                   initial="") for n, x in enumerate(ROPE_X)]
    kids += [child(f"frame_{side}_mc", "KalimboBonusFrame", *P(x, FRAME_Y), visible=False)
             for side, x in FRAME_X.items()]
    kids += [child("extra_mc", "KalimboBonusExtraFigure", *P(512 - ew / 2, GROUND_Y + 6 - 452 * EXTRA_K),
                   visible=False)]
    kids += [child("climber_mc", "KalimboBonusClimber", 0, 0)]
    kids += bar_fields
    nb.screen_class(m, "KalimboBonus", backdrop(m), pics, texts, kids)
