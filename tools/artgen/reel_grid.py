"""The reel grid every slot page shares: five reels of three 100-unit symbols
with 14-unit gaps, and how a pay line is drawn across it. The two families
differ only in their line tables and where the lines start and end."""

from svgkit import circle, polyline

REEL_W = 100
REEL_GAP = 14
ROWS = 3
GRID_W = 5 * REEL_W + 4 * REEL_GAP  # 556
GRID_H = ROWS * REEL_W  # 300

LINE_COLOURS = ["#ff3b3b", "#3b8bff", "#35d04a", "#ffd21f", "#ff4fd8",
                "#22e0e6", "#ff8a1f", "#b7ff2a", "#a25bff"]


def reel_cx(c):
    return c * (REEL_W + REEL_GAP) + REEL_W / 2


def row_cy(r):
    return r * REEL_W + REEL_W / 2


def line_points(rows, start_y, end_y, x0=0, x1=GRID_W):
    """The path of a line over the centres of its rows, entering at (x0, start_y)
    and leaving at (x1, end_y)."""
    return [(x0, start_y)] + [(reel_cx(c), row_cy(r)) for c, r in enumerate(rows)] + [(x1, end_y)]


def win_line(pts, colour):
    """A winning line: thick, bright, with a dot on each symbol it crosses."""
    body = (polyline(pts, "#000000", 14, "opacity='0.45'") +
            polyline(pts, colour, 10) +
            polyline(pts, "#ffffff", 3, "opacity='0.75'"))
    return body + "".join(circle(x, y, 7, colour, "#ffffff", 2) for x, y in pts[1:-1])


def play_line(pts, colour):
    """A played line: thin, in the line's colour."""
    return polyline(pts, "#000000", 6, "opacity='0.35'") + polyline(pts, colour, 3.5)
