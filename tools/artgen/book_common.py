"""Artwork the two book games share (assets/art/book_common.json): the nine pay
lines with their win marks (CommonGameLines) and the bet labels at both ends
of every played line (CommonGameLinesBet).

Both classes are drawn in grid units: the page puts them at (0, 0) of
lines_win_mc and lines_bet_mc, which stand on the top-left corner of the
symbol grid. Their pictures reach past the grid on both sides, over the
frame, where the labels sit."""

from svgkit import doc, rect, text, field, child, pic, frame
from reel_grid import GRID_W, GRID_H, LINE_COLOURS, REEL_W, reel_cx, line_points, win_line, play_line

# Rows taken on reels 0..4 by lines 1..9 of the book games.
PAY_LINES = [
    [1, 1, 1, 1, 1], [0, 0, 0, 0, 0], [2, 2, 2, 2, 2], [0, 1, 2, 1, 0], [2, 1, 0, 1, 2],
    [1, 0, 0, 0, 1], [1, 2, 2, 2, 1], [0, 0, 1, 2, 2], [2, 2, 1, 0, 0],
]

# Where each line meets its two labels: the centre y of the left and the right
# label, in grid units. Three labels share each row's 100 units, so every line
# starts and ends beside the row it starts and ends on.
LABEL_Y = {1: (150, 150), 2: (50, 50), 3: (250, 250), 4: (82, 82), 5: (218, 218),
           6: (118, 118), 7: (182, 182), 8: (18, 282), 9: (282, 18)}

LABEL_W, LABEL_H = 60, 28
LABEL_GAP = 6                      # between a label and the grid
LEFT_X = -LABEL_GAP - LABEL_W      # -66: the left labels' left edge
RIGHT_X = GRID_W + LABEL_GAP       # 562
SPAN_X = LEFT_X                    # the pictures cover the grid and both label columns
SPAN_W = RIGHT_X + LABEL_W - LEFT_X  # 688
NUM_W = 20                         # the line number's tab on the outer end of a label


def line_path(n):
    """Line n from its left label to its right label."""
    ly, ry = LABEL_Y[n]
    return line_points(PAY_LINES[n - 1], ly, ry, -LABEL_GAP, GRID_W + LABEL_GAP)


def span_doc(body):
    """A picture over the grid and both label columns (drawn at x = SPAN_X)."""
    return doc(SPAN_W, GRID_H, f"<g transform='translate({-SPAN_X},0)'>{body}</g>")


def span_pic(key):
    return pic(key, SPAN_X, 0, SPAN_W, GRID_H)


def run_marks(n, length, colour):
    """Frames round the first `length` symbols of line n: the winning run."""
    out = ""
    for c, r in enumerate(PAY_LINES[n - 1][:length]):
        x, y = reel_cx(c) - REEL_W / 2, r * REEL_W
        out += rect(x + 2, y + 2, REEL_W - 4, REEL_W - 4, "none", 14, "#000000", 9, "opacity='0.35'")
        out += rect(x + 2, y + 2, REEL_W - 4, REEL_W - 4, "none", 14, colour, 6)
        out += rect(x + 5, y + 5, REEL_W - 10, REEL_W - 10, "none", 11, "#ffffff", 2, "opacity='0.85'")
    return out


def build_lines(m):
    """CommonGameLines: state n is line n; its line_mc shows state 1 for a
    played line and state k + 1 for a winning run of k symbols."""
    kids = []
    for n in range(1, 10):
        colour = LINE_COLOURS[n - 1]
        pts = line_path(n)
        frames = [frame([span_pic(m.add_svg(f"book_line_play_{n}", span_doc(play_line(pts, colour))))])]
        for k in range(1, 6):
            body = run_marks(n, k, colour) + win_line(pts, colour)
            frames.append(frame([span_pic(m.add_svg(f"book_line_win_{n}_{k}", span_doc(body)))]))
        cls = m.add_class(f"CommonGameLine{n}", {"width": GRID_W, "height": GRID_H, "hitArea": False,
                                                  "frames": frames})
        kids.append(child("line_mc", cls, frames=[n, n]))
    m.add_class("CommonGameLines", {"width": GRID_W, "height": GRID_H, "hitArea": False,
                                    "frames": 9, "children": kids})


def label_doc(colour, number_side):
    """One bet label: a pill in the line's colour, the line number on it at
    the outer end and a dark window for the bet at the inner end."""
    w, h = LABEL_W, LABEL_H
    value_x = NUM_W if number_side == "left" else 3
    body = (rect(1, 2, w - 2, h - 2, "#000000", 9, extra="opacity='0.45'") +
            rect(1, 1, w - 2, h - 3, colour, 9, "#ffffff", 2) +
            rect(4, 3, w - 8, (h - 6) * 0.45, "#ffffff", 6, extra="opacity='0.3'") +
            rect(value_x, 4, w - NUM_W - 3, h - 9, "#101018", 6, extra="opacity='0.85'"))
    return doc(w, h, body)


def build_bet_labels(m):
    """CommonGameLinesBet: state n shows the two labels of line n, with the
    bet per line in left_txt and right_txt."""
    frames = []
    left_keys, right_keys = [], []
    value_w = LABEL_W - NUM_W - 3
    for n in range(1, 10):
        colour = LINE_COLOURS[n - 1]
        ly, ry = LABEL_Y[n]
        left = m.add_svg(f"book_bet_label_left_{n}", label_doc(colour, "left"))
        right = m.add_svg(f"book_bet_label_right_{n}", label_doc(colour, "right"))
        ltop, rtop = ly - LABEL_H / 2, ry - LABEL_H / 2
        frames.append(frame(
            [pic(left, LEFT_X, ltop, LABEL_W, LABEL_H), pic(right, RIGHT_X, rtop, LABEL_W, LABEL_H)],
            [text(str(n), LEFT_X + 1, ltop + 5, NUM_W - 2, 18, 14, "#101018"),
             text(str(n), RIGHT_X + LABEL_W - NUM_W + 1, rtop + 5, NUM_W - 2, 18, 14, "#101018")]))
        left_keys.append({"frame": n, "x": LEFT_X + NUM_W, "y": ltop + 3})
        right_keys.append({"frame": n, "x": RIGHT_X + 3, "y": rtop + 3})
    kids = []
    for name, keys in (("left_txt", left_keys), ("right_txt", right_keys)):
        f = field(name, keys[0]["x"], keys[0]["y"], value_w, 20, 15, "#ffffff", initial="1")
        f["motion"] = keys
        kids.append(f)
    m.add_class("CommonGameLinesBet", {"width": GRID_W, "height": GRID_H, "hitArea": False,
                                       "frames": frames, "children": kids})


def build(m):
    build_lines(m)
    build_bet_labels(m)
