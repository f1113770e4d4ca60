#!/usr/bin/env python3
"""Writes the artwork manifests of the nine-line games under assets/art/.

Run from anywhere: python3 tools/artgen/make_nineline_art.py
The generated JSON is committed; the build and CI only read it."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from svgkit import Manifest  # noqa: E402
import nineline_common  # noqa: E402
import nineline_page  # noqa: E402
import kalimbo_art  # noqa: E402
import sorvetta_art  # noqa: E402
import quillon_art  # noqa: E402

# Pay tables (runs of 1..5) that the info pages show as initial values.
PAY_52_55 = [[0, 0, 2, 3, 10], [0, 0, 3, 5, 20], [0, 0, 5, 10, 50], [0, 0, 10, 30, 100],
             [0, 0, 20, 50, 200], [0, 0, 30, 100, 500], [0, 0, 100, 500, 2000],
             [0, 0, 200, 1000, 5000], [0, 0, 0, 0, 0]]
PAY_58 = [[0, 0, 2, 5, 20], [0, 0, 5, 10, 50], [0, 0, 10, 50, 75], [0, 0, 10, 50, 100],
          [0, 0, 20, 50, 150], [0, 0, 20, 100, 250], [0, 0, 100, 250, 2500],
          [0, 0, 100, 1000, 10000], [0, 0, 0, 0, 0]]


def main():
    common = Manifest("nineline_common.json")
    nineline_common.build(common)
    games = []
    for theme, pay in ((kalimbo_art, PAY_52_55), (sorvetta_art, PAY_52_55), (quillon_art, PAY_58)):
        m = Manifest(f"nineline_{ {'Kalimbo': 52, 'Sorvetta': 55, 'Quillon': 58}[theme.game]}.json")
        nineline_page.PageBuilder(m, theme).build(pay)
        games.append(m)
    for m in [common] + games:
        print("wrote", m.write())
    import make_nineline_bonus_art  # noqa: E402
    make_nineline_bonus_art.main()


if __name__ == "__main__":
    main()
