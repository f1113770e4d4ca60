#!/usr/bin/env python3
"""Artwork of the history recall screen.

Writes assets/art/history.json: HistoryOverlay (a shade over the whole host, the panel with
its texts, the small reels' layer, the paging arrows and the close button), HistoryMark
(the ring over a symbol of a paying line). The logo that opens it is the host's
(HostColumnLogo, make_shell_art.py).

Design units: the game screen is 1024 x 768; the panel is 880 x 660.
Run: python3 tools/artgen/history_art.py. The JSON is committed."""

from svgkit import Manifest, child, circle, doc, field, frame, lin, path, pic, rect, sparkle

SCREEN_W, SCREEN_H = 1024, 768
PANEL_W, PANEL_H = 880, 660
PANEL_X, PANEL_Y = (SCREEN_W - PANEL_W) // 2, (SCREEN_H - PANEL_H) // 2
GOLD = [(0, "#fff4c2"), (0.4, "#f2c84b"), (0.7, "#b07a1c"), (1, "#f7d774")]
SYMBOL = 100
SMALL = 0.56  # the symbols' scale on the panel


def manifest():
    m = Manifest("history.json")

    # A dim veil over everything, so the page beneath is seen but not reached.
    m.add_svg("history_shade", doc(8, 8, rect(0, 0, 8, 8, "#05010a", extra="opacity='0.72'")))
    m.add_class("HistoryShade", {"width": 3 * SCREEN_W, "height": SCREEN_H,
                                 "picture": "history_shade"})

    body = (rect(0, 0, PANEL_W, PANEL_H, "url(#p)", rx=26, stroke="url(#gold)", sw=6) +
            rect(14, 14, PANEL_W - 28, PANEL_H - 28, None, rx=20, stroke="#6b4a14", sw=2) +
            rect(30, 78, PANEL_W - 60, 2, "#f2c84b", extra="opacity='0.55'") +
            "".join(sparkle(x, y, 7, "#ffe9a8", 0.6) for x, y in ((40, 40), (PANEL_W - 40, 40),
                                                                   (40, PANEL_H - 40),
                                                                   (PANEL_W - 40, PANEL_H - 40))))
    defs = (lin("p", [(0, "#3a1656"), (0.55, "#1e0a31"), (1, "#12061f")]) +
            lin("gold", GOLD, 0, 0, 1, 1))
    m.add_svg("history_panel", doc(PANEL_W, PANEL_H, body, defs))
    m.add_class("HistoryPanel", {"width": PANEL_W, "height": PANEL_H, "picture": "history_panel"})

    m.add_class("HistoryReels", {"width": 0, "height": 0, "hitArea": False, "frames": 1})
    box_w, box_h = 5 * SYMBOL * SMALL + 40, 3 * SYMBOL * SMALL + 40
    m.add_svg("history_reels_box", doc(box_w, box_h, rect(1.5, 1.5, box_w - 3, box_h - 3,
                                                          "#0c3a2b", rx=14, stroke="#b07a1c",
                                                          sw=3)))
    m.add_class("HistoryReelsBox", {"width": box_w, "height": box_h, "hitArea": False,
                                    "picture": "history_reels_box"})

    ring = doc(SYMBOL, SYMBOL,
               rect(4, 4, SYMBOL - 8, SYMBOL - 8, None, rx=14, stroke="#ffd54a", sw=8) +
               rect(10, 10, SYMBOL - 20, SYMBOL - 20, None, rx=10, stroke="#fff4c2", sw=2))
    m.add_svg("history_mark", ring)
    m.add_class("HistoryMark", {"width": SYMBOL, "height": SYMBOL, "hitArea": False,
                                "picture": "history_mark"})

    def button(key, glyph):
        body = (circle(36, 36, 33, "url(#b)", stroke="#f2c84b", sw=4) +
                path(glyph, "#fff4c2"))
        return m.add_svg(key, doc(72, 72, body,
                                  lin("b", [(0, "#b0186e"), (1, "#4a0530")])))

    button("history_prev", "M44,18 L22,36 L44,54 Z")
    button("history_next", "M28,18 L50,36 L28,54 Z")
    button("history_close", "M22,26 L26,22 L36,32 L46,22 L50,26 L40,36 L50,46 L46,50 "
                            "L36,40 L26,50 L22,46 L32,36 Z")
    for cls, key in (("HistoryPrev", "history_prev"), ("HistoryNext", "history_next"),
                     ("HistoryClose", "history_close")):
        m.add_class(cls, {"width": 72, "height": 72, "picture": key})

    reels_x, reels_y = 50, 116
    m.add_class("HistoryOverlay", {
        "width": SCREEN_W, "height": SCREEN_H, "hitArea": False, "frames": 1,
        "children": [
            child("shade_mc", "HistoryShade", -SCREEN_W, 0),
            child("panel_mc", "HistoryPanel", PANEL_X, PANEL_Y),
            # clear of the corner sparkle (40 in, 7 round) and of the page counter
            field("title_txt", PANEL_X + 60, PANEL_Y + 22, PANEL_W - 290, 50, 30, "#f7d774",
                  "left"),
            # "10 / 10" ends a hand's width before the close button
            field("page_txt", PANEL_X + PANEL_W - 220, PANEL_Y + 28, 110, 40, 24, "#fff4d0",
                  "right"),
            child("reels_box_mc", "HistoryReelsBox", PANEL_X + 30, PANEL_Y + 96),
            child("reels_mc", "HistoryReels", PANEL_X + reels_x, PANEL_Y + reels_y),
            field("meters_txt", PANEL_X + 60, PANEL_Y + 110, PANEL_W - 120, 440, 24, "#fff4d0",
                  "left", False, multiline=True),
            field("summary_txt", PANEL_X + 380, PANEL_Y + 100, PANEL_W - 420, 200, 20,
                  "#fff4d0", "left", False, multiline=True, fit="shrink"),
            # A round's lines and steps: as many as there are (free games), smaller when long.
            field("details_txt", PANEL_X + 40, PANEL_Y + 310, PANEL_W - 80, 260, 19, "#e8dcff",
                  "left", False, multiline=True, fit="shrink"),
            field("hint_txt", PANEL_X + 120, PANEL_Y + PANEL_H - 66, PANEL_W - 240, 36, 18,
                  "#c9b8e8", "center", False),
            child("prev_btn", "HistoryPrev", PANEL_X + 26, PANEL_Y + PANEL_H - 92),
            child("next_btn", "HistoryNext", PANEL_X + PANEL_W - 98, PANEL_Y + PANEL_H - 92),
            child("close_btn", "HistoryClose", PANEL_X + PANEL_W - 88, PANEL_Y + 14),
        ],
    })
    return m


if __name__ == "__main__":
    print(manifest().write())
