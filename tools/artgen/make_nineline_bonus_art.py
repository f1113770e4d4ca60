#!/usr/bin/env python3
"""Writes the artwork manifests of the nine-line bonus rounds under assets/art/
(nineline_52_bonus.json, nineline_55_bonus.json, nineline_58_bonus.json).

Run from anywhere: python3 tools/artgen/make_nineline_bonus_art.py (make_nineline_art.py runs
it too). The manifests refer to pictures and classes of the games' own manifests (symbols,
the touch guards, KorvelLayer) by name. The generated JSON is committed."""

import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from svgkit import Manifest  # noqa: E402

GAMES = (("kalimbo_bonus", 52), ("sorvetta_bonus", 55), ("quillon_bonus", 58))


def main(only=None):
    for module, game in GAMES:
        if only and str(game) not in only:
            continue
        if not os.path.exists(os.path.join(os.path.dirname(__file__), module + ".py")):
            continue
        m = Manifest(f"nineline_{game}_bonus.json")
        importlib.import_module(module).build(m)
        print("wrote", m.write())


if __name__ == "__main__":
    main(sys.argv[1:])
