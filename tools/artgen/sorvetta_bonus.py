"""Game 55's bonus spins, SorvettaBonus: a ring of 26 sweet fields with four
exits round a small machine of three reels; a light runs round the ring."""

from svgkit import (doc, lin, rad, rect, circle, ellipse, path, poly, group, star_points, sparkle,
                    text, field, child, pic, frame)
import nineline_scenery as sc
import sorvetta_art as sa
import nineline_bonus as nb
from nineline_page import OX, OY, P

pal = sa.pal
RING = sa.RING
MULTI = sa.BONUS_MULTI

# The ring: 8 fields along the top and the bottom, 5 down each side.
COLS, ROWS = 8, 7
PITCH_X, PITCH_Y = 100, 82
FIELD_W, FIELD_H = 94, 76
RING_X, RING_Y = 112, 68


def ring_cells():
    """Column and row of fields 0..25, clockwise from the top-left corner."""
    cells = [(c, 0) for c in range(COLS)]
    cells += [(COLS - 1, r) for r in range(1, ROWS - 1)]
    cells += [(c, ROWS - 1) for c in range(COLS - 1, -1, -1)]
    cells += [(0, r) for r in range(ROWS - 2, 0, -1)]
    assert len(cells) == 26
    return cells


def field_pos(f):
    c, r = ring_cells()[f]
    return RING_X + c * PITCH_X, RING_Y + r * PITCH_Y


# The three reels' window (screen), reel k at x = 109 k.
WIN_X, WIN_Y = 353, 200
WIN_W, WIN_H = 318, 100


def field_pictures(m):
    defs = lin("fp", ["#ffffff", "#ffd0e6"]) + lin("fx", ["#ff5a5a", "#a0102a"])
    plate = m.add_svg("sorvetta_bonus_field", doc(FIELD_W, FIELD_H, (
        rect(1, 3, FIELD_W - 2, FIELD_H - 3, "#6a0a36", 14, extra="opacity='0.4'") +
        rect(1, 1, FIELD_W - 2, FIELD_H - 4, "url(#fp)", 14, "#ff3f8e", 3)), defs))
    exit_key = m.add_svg("sorvetta_bonus_exit", doc(FIELD_W, FIELD_H, (
        rect(1, 3, FIELD_W - 2, FIELD_H - 3, "#3a0010", 14, extra="opacity='0.5'") +
        rect(1, 1, FIELD_W - 2, FIELD_H - 4, "url(#fx)", 14, "#ffe0e0", 3) +
        path(f"M{FIELD_W / 2 - 14},16 L{FIELD_W / 2 + 14},16 L{FIELD_W / 2 + 14},44 L{FIELD_W / 2 - 14},44 Z",
             "#3a0010", "#ffe0e0", 2) +
        path(f"M{FIELD_W / 2 - 6},30 L{FIELD_W / 2 + 26},30 M{FIELD_W / 2 + 18},22 L{FIELD_W / 2 + 26},30 "
             f"L{FIELD_W / 2 + 18},38", "none", "#ffffff", 4)), defs))
    return plate, exit_key


def ring_pictures(m):
    plate, exit_key = field_pictures(m)
    pics, texts = [], []
    for f, s in enumerate(RING):
        x, y = field_pos(f)
        if s < 0:
            pics.append(pic(exit_key, x, y, FIELD_W, FIELD_H))
            texts.append(text("EXIT", x, y + 48, FIELD_W, 22, 17, "#ffffff"))
        else:
            pics.append(pic(plate, x, y, FIELD_W, FIELD_H))
            # the sweet above, its multiplier under it, large enough to read
            pics.append(pic(f"sorvetta_sym_{s}", x + (FIELD_W - 50) / 2, y + 3, 50, 50))
            texts.append(text(f"×{MULTI[s]}", x + 10, y + 51, FIELD_W - 20, 22, 17, "#b0145e"))
    return pics, texts


def light_class(m):
    w, h = FIELD_W + 16, FIELD_H + 16
    defs = lin("lg", ["#ffffff", "#fff27a", "#ffb020"])
    ring = (path(f"M0,18 Q0,0 18,0 L{w - 18},0 Q{w},0 {w},18 L{w},{h - 18} Q{w},{h} {w - 18},{h} L18,{h} "
                 f"Q0,{h} 0,{h - 18} Z M9,22 L9,{h - 22} Q9,{h - 9} 22,{h - 9} L{w - 22},{h - 9} "
                 f"Q{w - 9},{h - 9} {w - 9},{h - 22} L{w - 9},22 Q{w - 9},9 {w - 22},9 L22,9 Q9,9 9,22 Z",
                 "url(#lg)", "#ff3f8e", 2, "fill-rule='evenodd'") +
            rect(10, 10, w - 20, h - 20, "#fff6b0", 12, extra="opacity='0.4'") +
            rect(2, 2, w - 4, h - 4, "none", 16, "#ffffff", 2, "opacity='0.9'") +
            sparkle(10, 10, 12) + sparkle(w - 10, h - 10, 12) + sparkle(w - 12, 12, 8) + sparkle(12, h - 12, 8) +
            "".join(circle(x, y, 3.5, "#ffffff") for x, y in ((w / 2, 4.5), (w / 2, h - 4.5), (4.5, h / 2), (w - 4.5, h / 2))))
    key = m.add_svg("sorvetta_bonus_light", doc(w, h, ring, defs))
    frames = []
    for f in range(26):
        x, y = field_pos(f)
        frames.append(frame([pic(key, OX + x - 8, OY + y - 8, w, h)]))
    m.add_class("SorvettaBonusLight", {"width": 0, "height": 0, "hitArea": False, "frames": frames})


def reels_class(m):
    gap = 9
    defs = lin("rc", [pal["reel_top"], pal["reel_mid"], pal["reel_top"]], 0, 0, 0, 1)
    cols = "".join(rect(k * (100 + gap), 0, 100, WIN_H, "url(#rc)") for k in range(3))
    gaps = "".join(rect(k * (100 + gap) + 100, 0, gap, WIN_H, pal["reel_gap"]) for k in range(2))
    back = m.add_svg("sorvetta_bonus_reels_back", doc(WIN_W, WIN_H, cols + gaps, defs))
    fx, fy, fw, fh = -24, -52, WIN_W + 48, WIN_H + 100
    fdefs, fbody = sc.window_frame(fw, fh, -fx, -fy, WIN_W, WIN_H, ["#ffffff", "#ffd0e6", "#ff9ac6"], "#b0145e",
                                   inner_rim="#ff3f8e")
    for x in range(14, fw - 10, 30):
        fbody += circle(x, 10, 5, "#fff27a", "#b06a00", 1.5) + circle(x, fh - 10, 5, "#fff27a", "#b06a00", 1.5)
    fbody += rect(46, 16, fw - 92, 30, "#b0145e", 12, "#ffffff", 2)
    frame_key = m.add_svg("sorvetta_bonus_reel_frame", doc(fw, fh, fbody, fdefs))
    m.add_class("SorvettaBonusReelFrame", {"width": fw, "height": fh, "hitArea": False,
                                           "frames": [frame([pic(frame_key)],
                                                            [text("GAMES LEFT", 46, 20, 160, 22, 16, "#ffffff")])]})
    m.add_class("SorvettaBonusReels", {"width": WIN_W, "height": WIN_H, "hitArea": False,
                                       "frames": [frame([pic(back)])],
                                       "children": [child("slots_layer", "KorvelLayer", 0, 0),
                                                    child("reel_frame_mc", "SorvettaBonusReelFrame", fx, fy)]})
    return fx, fy, fw, fh


def backdrop(m):
    w, h = 1024, 768
    defs = lin("sky", ["#ffd6ec", "#ff9ac8", "#c8409a"]) + lin("in", ["#7a0a40", "#3a0420"])
    stripes = "".join(path(f"M{x},0 L{x + 60},0 L{x - 140},{h} L{x - 200},{h} Z", "#ffffff", extra="opacity='0.12'")
                      for x in range(0, w + 260, 120))
    ix, iy = RING_X + PITCH_X - 8, RING_Y + PITCH_Y - 8
    iw = RING_X + (COLS - 1) * PITCH_X - 8 - ix
    ih = RING_Y + (ROWS - 1) * PITCH_Y - 8 - iy
    body = (rect(0, 0, w, h, "url(#sky)") + stripes +
            sa.bunting(4, 0, 512, 8, ["#3ab0ff", "#fff27a", "#40d060", "#ff3f8e"]) +
            sa.bunting(4, 512, w, 8, ["#ff3f8e", "#3ab0ff", "#fff27a", "#40d060"]) +
            rect(RING_X - 12, RING_Y - 10, COLS * PITCH_X - PITCH_X + FIELD_W + 24, ROWS * PITCH_Y - PITCH_Y + FIELD_H + 20,
                 "#b0145e", 26, "#ffffff", 4, "opacity='0.75'") +
            rect(ix, iy, iw, ih, "url(#in)", 20, "#ffd0e6", 3) +
            "".join(circle(x, y, 30, "#ffffff", extra="opacity='0.05'") for x in range(ix + 40, ix + iw, 110)
                    for y in range(iy + 40, iy + ih, 110)) +
            sc.glints([(60, 120, 10), (980, 160, 8), (40, 600, 8), (990, 560, 10)]))
    # bonus reels' plates for their wins, the games badge and the legend
    for k in range(3):
        x = WIN_X + k * 109
        body += rect(x + 4, WIN_Y + WIN_H + 70, 92, 40, "#3a0420", 10, "#ff9ac6", 2)
    body += rect(ix + 24, iy + ih - 138, iw - 48, 122, "#3a0420", 16, "#ff9ac6", 2, "opacity='0.9'")
    return m.add_svg("sorvetta_bonus_backdrop", doc(w, h, body, defs)), (ix, iy, iw, ih)


def build(m):
    light_class(m)
    fx, fy, fw, fh = reels_class(m)
    key, (ix, iy, iw, ih) = backdrop(m)
    ring_pics, ring_texts = ring_pictures(m)
    xs = (116, 316, 516, 716)
    bar_pics, bar_texts, bar_fields = nb.bar(m, "sorvetta_bonus_bar_box", pal, xs=xs,
                                             labels=("GAMES LEFT", "WIN", "TOTAL BET", "CREDITS"),
                                             names=("games_2_txt", "total_win_txt", "total_bet_txt", "credits_txt"),
                                             y=RING_Y + ROWS * PITCH_Y - PITCH_Y + FIELD_H + 14)
    title_pic, title_text = nb.title(m, "sorvetta_bonus_title", "BONUS SPINS", 320, ("#ff5aa8", "#b0145e", "#ffffff"),
                                     "#fff27a")
    cap, hint = pal["caption"], pal["hint"]
    pics = ring_pics + bar_pics + [title_pic]
    texts = ring_texts + bar_texts + [title_text]
    texts += [text(f"REEL {k + 1} WINS", WIN_X + k * 109, WIN_Y + WIN_H + 52, 100, 18, 12, hint) for k in range(3)]
    # the legend: what each sweet pays when a reel matches the field under the light
    ly = iy + ih - 132
    texts.append(text("A REEL THAT STOPS ON THE SWEET UNDER THE LIGHT PAYS × TOTAL BET", ix + 24, ly + 4,
                      iw - 48, 20, 13, cap))
    for i, s in enumerate([0, 1, 2, 3, 4, 5, 7]):
        x = ix + 44 + i * ((iw - 88) / 7)
        pics.append(pic(f"sorvetta_sym_{s}", x + 8, ly + 28, 56, 56))
        texts.append(text(f"×{MULTI[s]}", x, ly + 86, 72, 24, 19, "#fff27a"))
    kids = [nb.guard("Sorvetta"),
            child("slots_mc", "SorvettaBonusReels", *P(WIN_X, WIN_Y)),
            field("games_1_txt", *P(WIN_X + fx + 206, WIN_Y + fy + 14), 60, 32, 26, "#fff27a", initial="0"),
            ]
    kids += [field(f"win_{k}_txt", *P(WIN_X + k * 109 + 4, WIN_Y + WIN_H + 70), 92, 40, 28, "#ffffff", initial="")
             for k in range(3)]
    kids += bar_fields
    kids.append(child("bonus_slot_mc", "SorvettaBonusLight", 0, 0, visible=False))
    nb.screen_class(m, "SorvettaBonus", key, pics, texts, kids)
