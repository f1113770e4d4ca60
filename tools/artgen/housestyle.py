"""The house style every slot page is drawn in: themed panels, round buttons
and the turning autoplay badge. Each takes its colours from the theme's
palette (keys panel_*, rim*, button_*, auto*, marker_dark)."""

from svgkit import doc, lin, rad, rect, circle, path, group, sparkle, text, pic, frame


def plate_air(w):
    """What a value standing on a plate w wide leaves free beside its rim on either side
    (the same rule the loader fits translated captions with)."""
    return min(w / 10, 12)


def panel_svg(m, key, w, h, pal, rx=14, glow=False):
    """A themed panel: gradient plate, rim, inner line and a top gloss."""
    defs = (lin("p", [pal["panel_top"], pal["panel_bottom"]]) +
            lin("r", [pal["rim_hi"], pal["rim"], pal["rim_lo"]]) +
            lin("s", [(0, "#ffffff", 0.28), (1, "#ffffff", 0)]))
    body = (rect(1, 2, w - 2, h - 2, "#000000", rx, extra="opacity='0.35'") +
            rect(1, 1, w - 2, h - 3, "url(#r)", rx) +
            rect(5, 5, w - 10, h - 11, "url(#p)", max(2, rx - 4)) +
            rect(5, 5, w - 10, (h - 11) * 0.45, "url(#s)", max(2, rx - 4)) +
            rect(8, 8, w - 16, h - 17, "none", max(2, rx - 6), pal["panel_line"], 1.5,
                 "stroke-opacity='0.6'"))
    if glow:
        body += sparkle(18, 14, 9) + sparkle(w - 20, h - 16, 7)
    return m.add_svg(key, doc(w, h, body, defs))


def button_svg(m, key, w, h, pal):
    defs = (lin("b", [pal["button_top"], pal["button_bottom"]]) +
            lin("s", [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    body = (rect(1, 3, w - 2, h - 3, "#000000", h / 2, extra="opacity='0.35'") +
            rect(1, 1, w - 2, h - 4, "url(#b)", h / 2 - 2, pal["button_rim"], 3) +
            rect(8, 4, w - 16, (h - 8) * 0.45, "url(#s)", h / 4))
    return m.add_svg(key, doc(w, h, body, defs))


AUTO_SIZE = 70


def auto_frames(m, key_stem, pal, caption="AUTO"):
    """The eight frames of the autoplay badge: two arrows turning round a dark
    disc that keeps the white caption readable. Loop them."""
    s = AUTO_SIZE
    frames = []
    for i in range(8):
        rot = i * 45
        defs = rad("a", [pal["auto_hi"], pal["auto"]], 0.4, 0.35, 0.7)
        arrows = "".join(
            group(path("M35,9 A26,26 0 0 1 59,27 L65,22 L64,40 L48,33 L54,30 A20,20 0 0 0 35,15 Z",
                       "#ffffff", extra="opacity='0.95'"), f"rotate({rot + a} 35 35)")
            for a in (0, 180))
        body = (circle(35, 36, 33, "#000000", extra="opacity='0.35'") +
                circle(35, 35, 32, "url(#a)", "#ffffff", 3) + arrows +
                circle(35, 35, 19, pal["marker_dark"], extra="opacity='0.85'"))
        key = m.add_svg(f"{key_stem}_{i}", doc(s, s, body, defs))
        frames.append(frame([pic(key)], [text(caption, 0, 26, s, 18, 12, "#ffffff")]))
    return frames


class ThemeBuilder:
    """What the page builders of both families share: the manifest, the theme
    (a module with `game` and `pal`) and the picture keys it names."""

    def __init__(self, m, theme):
        self.m = m
        self.t = theme
        self.g = theme.game
        self.k = theme.game.lower()
        self.pal = theme.pal

    def svg_key(self, name):
        """A picture key of this game: its name in lower case, then `name`."""
        return f"{self.k}_{name}"
