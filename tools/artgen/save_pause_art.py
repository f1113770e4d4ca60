#!/usr/bin/env python3
"""Writes assets/art/save_pause.json: what the host lays over everything while
the account cannot be saved. A dim layer that takes every touch (so neither the
page nor the control buttons react) and a panel with the message.

Design units are the host's (768 high). The dim layer is wide enough to cover
the screen and both button columns at any aspect the host lays out; the host
centres it on the screen. Run from anywhere; CI only reads the output.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from svgkit import Manifest, doc, field, frame, lin, pic, rect, child  # noqa: E402

D = 768
DIM_W = 2000
PANEL_W, PANEL_H = 680, 250
GOLD = ["#fff4c2", "#f2c84b", "#b07a1c", "#f7d774"]


def main():
    m = Manifest("save_pause.json")
    m.add_svg("save_pause_dim", doc(DIM_W, D, rect(0, 0, DIM_W, D, "#07020f",
                                                   extra="fill-opacity='0.72'")))
    m.add_class("SavePauseDim", {
        "width": DIM_W, "height": D,
        "frames": [frame([pic("save_pause_dim")])],
    })
    panel = doc(PANEL_W, PANEL_H,
                rect(3, 3, PANEL_W - 6, PANEL_H - 6, "url(#b)", rx=20, stroke="url(#gold)", sw=5) +
                rect(14, 14, PANEL_W - 28, PANEL_H - 28, None, rx=13, stroke="#f2c84b", sw=1,
                     extra="opacity='0.5'") +
                rect(PANEL_W / 2 - 22, 26, 44, 44, "#e0442f", rx=22, stroke="#fff0b8", sw=3) +
                rect(PANEL_W / 2 - 3, 34, 6, 18, "#fff0b8", rx=3) +
                rect(PANEL_W / 2 - 3, 56, 6, 6, "#fff0b8", rx=3),
                lin("b", [(0, "#3a1160", 0.97), (1, "#14052a", 0.97)]) + lin("gold", GOLD))
    m.add_svg("save_pause_panel", panel)
    m.add_class("SavePausePanel", {
        "width": PANEL_W, "height": PANEL_H, "hitArea": False,
        "frames": [frame([pic("save_pause_panel")])],
        "children": [field("message_txt", 30, 84, PANEL_W - 60, PANEL_H - 104, 24, "#fff0b8",
                           "center", True, "", True)],
    })
    m.add_class("SavePauseMc", {
        "width": DIM_W, "height": D, "hitArea": False, "frames": 1,
        "children": [child("dim_mc", "SavePauseDim", 0, 0),
                     child("panel_mc", "SavePausePanel", (DIM_W - PANEL_W) // 2,
                           (D - PANEL_H) // 2)],
    })
    m.write()


if __name__ == "__main__":
    main()
