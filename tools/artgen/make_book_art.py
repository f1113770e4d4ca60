#!/usr/bin/env python3
"""Writes the artwork manifests of the book games under assets/art/:
book_common.json (the lines and bet labels both share), book_48.json and
book_48_bonus.json (game 48, Vesperin), book_32.json and book_32_bonus.json
(game 32, Tirvane).

Run from anywhere: python3 tools/artgen/make_book_art.py
The generated JSON is committed; the build and CI only read it. The bonus
manifests refer to the games' own pictures and classes by name."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from svgkit import Manifest  # noqa: E402
from book_page import BookPageBuilder  # noqa: E402
import book_common  # noqa: E402
import vesperin_art  # noqa: E402
import vesperin_bonus  # noqa: E402
import tirvane_art  # noqa: E402
import tirvane_bonus  # noqa: E402


def build_game(theme, bonus_module, game_id):
    m = Manifest(f"book_{game_id}.json")
    bonus = Manifest(f"book_{game_id}_bonus.json")
    b = BookPageBuilder(m, theme)
    b.slot(theme.symbols(m))
    background = theme.background(m)
    bonus_children = bonus_module.build(bonus)
    b.page(background, bonus_children)
    b.gamble()
    theme.pay_table(b)
    theme.info(b)
    return [m, bonus]


def main():
    common = Manifest("book_common.json")
    book_common.build(common)
    manifests = [common] + build_game(vesperin_art, vesperin_bonus, 48) + build_game(tirvane_art, tirvane_bonus, 32)
    for m in manifests:
        print("wrote", m.write())


if __name__ == "__main__":
    main()
