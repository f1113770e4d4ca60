"""Artwork shared by the three nine-line games: the play and win lines, the
line number markers and the 53 playing cards with their back."""

from svgkit import (Manifest, doc, lin, rad, rect, circle, path, poly, group,
                    star_points, sparkle, text, frame, pic, child)
from cardkit import SUIT_NAMES, RED, BLACK, suit_shape
from reel_grid import (GRID_W, GRID_H, LINE_COLOURS, row_cy, win_line, play_line,  # noqa: F401
                       line_points as grid_line_points)

# Rows taken on reels 0..4 by lines 1..9.
PAY_LINES = [
    [1, 1, 1, 1, 1], [0, 0, 0, 0, 0], [2, 2, 2, 2, 2], [0, 1, 2, 1, 0], [2, 1, 0, 1, 2],
    [0, 0, 1, 0, 0], [2, 2, 1, 2, 2], [1, 2, 2, 2, 1], [1, 0, 0, 0, 1],
]

# Where each line's number marker stands: side and centre y in grid units.
# Markers are split over the two sides so that at most three share a row.
MARKER_SIZE = 30
MARKERS = {
    1: ("left", 150), 9: ("left", 116), 5: ("left", 218), 3: ("left", 250), 7: ("left", 282),
    4: ("right", 18), 2: ("right", 50), 6: ("right", 82), 8: ("right", 150),
}
MARKER_X = {"left": -MARKER_SIZE - 4, "right": GRID_W + 4}


def line_points(n):
    rows = PAY_LINES[n - 1]
    side, my = MARKERS[n]
    start_y = my if side == "left" else row_cy(rows[0])
    end_y = my if side == "right" else row_cy(rows[4])
    return grid_line_points(rows, start_y, end_y)


def build_lines(m: Manifest):
    frames = []
    for win in (True, False):
        for n in range(1, 10):
            colour = LINE_COLOURS[n - 1]
            pts = line_points(n)
            body = win_line(pts, colour) if win else play_line(pts, colour)
            key = m.add_svg(f"korvel_line_{'win' if win else 'play'}_{n}", doc(GRID_W, GRID_H, body))
            frames.append(frame([pic(key)]))
    m.add_class("KorvelLines", {"width": GRID_W, "height": GRID_H, "hitArea": False,
                                "frames": frames})


def build_line_numbers(m: Manifest, game, palette):
    """The markers of one game: class <game>LineNums with num_<n>_mc children."""
    s = MARKER_SIZE
    lit_defs = rad("g", [palette["marker_lit_hi"], palette["marker_lit"]], 0.4, 0.35, 0.7)
    dark_defs = lin("g", [palette["marker_dark_hi"], palette["marker_dark"]])
    kids = []
    for n in range(1, 10):
        colour = LINE_COLOURS[n - 1]
        lit = m.add_svg(f"{game.lower()}_num_lit_{n}", doc(s, s, (
            rect(1, 1, s - 2, s - 2, "url(#g)", 8, colour, 3) +
            path(f"M6,8 Q{s / 2},3 {s - 6},8", "none", "#ffffff", 2, "opacity='0.6'")), lit_defs))
        dark = m.add_svg(f"{game.lower()}_num_dark_{n}", doc(s, s, (
            rect(1, 1, s - 2, s - 2, "url(#g)", 8, colour, 2, "stroke-opacity='0.45'")), dark_defs))
        cls = f"{game}LineNum{n}"
        m.add_class(cls, {"width": s, "height": s, "hitArea": False, "frames": [
            frame([pic(lit)], [text(str(n), 0, 4, s, 22, 18, "#ffffff")]),
            frame([pic(dark)], [text(str(n), 0, 4, s, 22, 17, palette["marker_dark_text"])]),
        ]})
        side, my = MARKERS[n]
        kids.append(child(f"num_{n}_mc", cls, MARKER_X[side], my - s / 2))
    m.add_class(f"{game}LineNums", {"width": GRID_W, "height": GRID_H, "hitArea": False,
                                    "frames": 1, "children": kids})


# --- cards -------------------------------------------------------------------

CARD_W = 120
CARD_H = 170
RANKS = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
def build_cards(m: Manifest):
    w, h = CARD_W, CARD_H
    face_defs = lin("f", ["#ffffff", "#f1efe6"])
    blank = lambda extra="": (rect(2, 2, w - 4, h - 4, "url(#f)", 10, "#9a927c", 2) +
                              rect(7, 7, w - 14, h - 14, "none", 7, "#d9d2bd", 1) + extra)
    faces = {}
    for s in range(4):
        col = RED if s in (1, 2) else BLACK
        small = suit_shape(s, 19, 56, 18, col) + group(suit_shape(s, 19, 56, 18, col),
                                                        f"rotate(180 {w / 2} {h / 2})")
        faces[("pip", s)] = m.add_svg(f"card_face_{SUIT_NAMES[s]}", doc(w, h, blank(
            small + suit_shape(s, w / 2, h / 2 + 6, 64, col)), face_defs))
        court_defs = face_defs + lin("c", ["#ffe27a", "#e0a526"])
        court = (rect(26, 34, w - 52, h - 68, "url(#c)", 8, col, 2) +
                 poly(star_points(w / 2, 50, 11, 5), col) +
                 suit_shape(s, w / 2, h - 48, 20, col))
        faces[("court", s)] = m.add_svg(f"card_court_{SUIT_NAMES[s]}", doc(w, h, blank(small + court),
                                                                              court_defs))
    joker_defs = face_defs + lin("j", ["#ff5fa2", "#7a3cff"]) + lin("k", ["#ffe04a", "#ff9a1a"])
    joker_body = (path("M28,112 Q36,58 60,46 Q84,58 92,112 Z", "url(#j)", "#3b1a66", 2) +
                  path("M60,46 Q38,30 20,44 Q34,60 40,86", "url(#k)", "#7a4a00", 2) +
                  path("M60,46 Q82,30 100,44 Q86,60 80,86", "url(#k)", "#7a4a00", 2) +
                  circle(20, 44, 7, "#ffe04a", "#7a4a00", 2) + circle(100, 44, 7, "#ffe04a", "#7a4a00", 2) +
                  circle(60, 40, 7, "#ff5fa2", "#3b1a66", 2) +
                  "".join(poly(star_points(x, y, 7, 3), "#ffe04a") for x, y in ((46, 92), (74, 92), (60, 74))))
    joker = m.add_svg("card_joker", doc(w, h, blank(joker_body), joker_defs))
    back_defs = lin("b", ["#2a4fd8", "#14227a"]) + rad("r", [(0, "#ffffff", 0.35), (1, "#ffffff", 0)])
    diamonds = "".join(poly([(x, y - 9), (x + 7, y), (x, y + 9), (x - 7, y)], "#ffffff", extra="opacity='0.18'")
                       for x in range(20, w - 10, 16) for y in range(22, h - 10, 20))
    back_body = (rect(2, 2, w - 4, h - 4, "#ffffff", 10, "#9a927c", 2) +
                 rect(8, 8, w - 16, h - 16, "url(#b)", 7) + diamonds +
                 ellipse_glow(w, h) +
                 poly(star_points(w / 2, h / 2, 26, 11), "#ffd54a", "#8a5a00", 2) +
                 sparkle(w / 2 - 30, h / 2 - 44, 8) + sparkle(w / 2 + 32, h / 2 + 46, 7))
    back = m.add_svg("card_back", doc(w, h, back_body, back_defs))

    frames = [frame([pic(back)])]
    for c in range(53):
        if c == 52:
            frames.append(frame([pic(joker)], [text("JOKER", 0, 124, w, 22, 18, "#7a3cff"),
                                               text("★", 6, 6, 24, 20, 16, "#d0142c")]))
            continue
        r, s = c % 13, c // 13
        col = RED if s in (1, 2) else BLACK
        rank = RANKS[r]
        corner = [text(rank, 6, 12, 28, 26, 22 if rank != "10" else 19, col),
                  text(rank, w - 34, h - 38, 28, 26, 22 if rank != "10" else 19, col)]
        if r >= 9 and r <= 11:
            frames.append(frame([pic(faces[("court", s)])],
                                corner + [text(rank, 26, 60, w - 52, 44, 40, col)]))
        else:
            frames.append(frame([pic(faces[("pip", s)])], corner))
    m.add_class("KorvelCard", {"width": w, "height": h, "frames": frames})


def ellipse_glow(w, h):
    return f"<ellipse cx='{w / 2}' cy='{h / 2}' rx='{w * 0.42}' ry='{h * 0.36}' fill='url(#r)'/>"


def build(m: Manifest):
    m.add_class("KorvelLayer", {"width": 0, "height": 0, "hitArea": False, "frames": 1})
    build_lines(m)
    build_cards(m)
