#!/usr/bin/env python3
"""Writes the sound recipes of the side pages (assets/sounds/side_games.json):
the drum roll under the stand-alone gamble while a choice is awaited. The
card-pick bonus and the gamble otherwise use the shared sounds of common.json
(the deal, the win jingles, the take-win count-up).

Run: python3 tools/artgen/make_side_sounds.py. The JSON is committed."""

import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "side_games.json")


def part(wave, notes, gain, attack, release, start=0):
    return {"wave": wave, "notes": [dict(zip(("f", "ms", "to"), n)) for n in notes], "gain": gain,
            "attack": attack, "release": release, "start": start}


# A snare roll of 32 strokes (45 ms apart, 1440 ms) that loops without a seam:
# every fourth stroke a touch stronger, a soft low drum under each beat.
snare = []
for k in range(32):
    snare += [(3400 if k % 4 == 0 else 2800, 22), (0, 23)]
tom = []
for k in range(4):
    tom += [(110, 140, 70), (0, 220)]
ROLL = [part("noise", snare, 0.2, 1, 14), part("noise", [(5200, 22), (0, 158)] * 8, 0.07, 1, 12),
        part("sine", tom, 0.26, 2, 60)]

S = {"SoundDrumroll": ROLL}


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"_about": "Sounds of the side pages; written by tools/artgen/make_side_sounds.py.",
                   "sounds": {k: {"parts": v} for k, v in sorted(S.items())}}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(OUT), len(S), "sounds")


if __name__ == "__main__":
    main()
