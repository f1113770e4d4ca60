#!/usr/bin/env python3
"""Writes the sound recipes of the book games (assets/sounds/book.json).

Run: python3 tools/artgen/make_book_sounds.py. The JSON is committed. The
sounds the book games share with other pages (the take-win count-up, the
card and gamble sounds, the win jingles, autoplay) are in common.json."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from soundkit import N, part, seq  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "book.json")

def bell(f, ms, gain=0.22):
    """One bell stroke: the note and its bright partial, ringing out."""
    return [part("sine", [(f, ms)], gain, 2, ms - 10), part("sine", [(f * 2.76, ms * 0.6)], gain * 0.35, 2, ms * 0.55)]


def strokes(pitches, every, total, gain=0.2):
    """Bell strokes cycling through `pitches` every `every` ms for `total` ms."""
    out = []
    t = 0
    i = 0
    while t + every <= total:
        for p in bell(N[pitches[i % len(pitches)]], min(every * 2.2, total - t), gain):
            p["start"] = t
            out.append(p)
        t += every
        i += 1
    return out


S = {}
# --- the round ------------------------------------------------------------------------
S["SoundBet"] = [part("triangle", [(N["E6"], 45), (N["A6"], 75)], 0.3, 2, 45),
                 part("sine", [(N["A5"], 120)], 0.14, 2, 90)]
S["SoundInfo"] = [part("noise", [(2500, 200, 700)], 0.12, 40, 120),
                  part("sine", [(440, 180, 990)], 0.16, 12, 100)]
S["SoundReeling"] = [part("noise", [(2600, 16), (0, 104)] * 4, 0.13, 1, 12),
                     part("triangle", [(N["A3"], 90), (0, 150), (N["E3"], 90), (0, 150)], 0.24, 4, 40)]
S["SoundWait"] = [part("sine", seq(["C6", "G6", "E6", "C7"], 170) + [(0, 1720)], 0.12, 3, 150),
                  part("sine", [(N["C5"], 680), (0, 1720)], 0.06, 40, 400)]
S["SoundStopSpin"] = [part("sine", [(150, 110, 62)], 0.5, 2, 70), part("noise", [(1500, 32)], 0.12, 1, 28)]
S["SoundShowGamble"] = [part("noise", [(900, 220, 4200)], 0.11, 40, 120),
                        part("triangle", seq(["C5", "E5", "G5", "C6"], 60), 0.25, 3, 50, start=120)]
# --- the rings before the combination sound of a large win -------------------------------
S["SoundRing0"] = strokes(["E6", "C6"], 142, 1136)
S["SoundRing1"] = strokes(["C6", "E6", "G6"], 130, 2591, 0.18)
S["SoundRing2"] = strokes(["C6", "E6", "G6", "C7"], 110, 3569, 0.16)
# --- landing bonus symbols: the n-th that can still count --------------------------------
for n in range(1, 6):
    root = [N["C6"], N["E6"], N["G6"], N["B6"], N["D7"]][n - 1]
    S[f"SoundVSBonusSlot{n}"] = [part("sine", [(root / 2, 420)], 0.3, 3, 380),
                                 part("triangle", [(root, 90), (root * 1.5, 300)], 0.16, 2, 260),
                                 part("sine", [(root * 2, 60, root * 3)], 0.08, 2, 40, start=40)]
    low = [N["C5"], N["D5"], N["E5"], N["G5"], N["A5"]][n - 1]
    S[f"SoundTRVBonusSlot{n}"] = [part("triangle", [(low, 70), (low * 1.25, 70), (low * 1.5, 220)], 0.3, 2, 150),
                                  part("noise", [(7000, 30), (0, 40), (7000, 30)], 0.08, 1, 25),
                                  part("sine", [(low / 2, 240)], 0.22, 3, 200)]
# --- game 48: the book and its free games ---------------------------------------------------
S["SoundVSBonusInit"] = [part("sine", [(220, 3200, 880)], 0.12, 300, 900),
                         part("sine", seq(["C6", "E6", "G6", "B6", "C7", "G6", "E6", "G6"] * 2, 200), 0.1, 4, 180,
                              start=300),
                         part("triangle", [(N["A3"], 1600), (N["E4"], 1600)], 0.12, 400, 600)]
S["SoundVSBonusBookOpen"] = [part("saw", [(80, 520, 150)], 0.09, 60, 200),
                             part("noise", [(400, 520, 1200)], 0.06, 60, 200),
                             part("sine", [(N["E5"], 900)], 0.16, 4, 800, start=480),
                             part("sine", [(N["B5"], 900)], 0.12, 4, 800, start=540),
                             part("sine", [(N["E6"], 900)], 0.1, 4, 800, start=600)]
S["SoundVSBonusSymbolChange"] = [part("noise", [(4200, 36), (0, 74)] * 3, 0.12, 2, 30),
                                 part("triangle", [(N["A6"], 12), (0, 98)] * 3, 0.08, 1, 10)]
S["SoundVSBonusStart"] = [part("square", seq(["G4", "C5", "E5", "G5"], 110) + [(N["C6"], 700)], 0.12, 3, 400),
                          part("triangle", [(N["C4"], 440), (N["E4"], 400), (N["G4"], 400)], 0.22, 4, 300),
                          part("sine", [(N["C7"], 600)], 0.06, 10, 500, start=440)]
S["SoundVSBonusBackground"] = [
    part("triangle", seq(["A3", "E4", "A4", "C5", "E5", "C5", "A4", "E4",
                          "F3", "C4", "F4", "A4", "C5", "A4", "F4", "C4",
                          "D3", "A3", "D4", "F4", "A4", "F4", "D4", "A3",
                          "E3", "B3", "E4", "G4", "B4", "G4", "E4", "B3"], 200), 0.14, 6, 150),
    part("sine", [(N["A5"], 1600), (N["F5"], 1600), (N["D5"], 1600), (N["E5"], 1600)], 0.06, 300, 500),
]
S["SoundVSBonusTransformSlot"] = [part("sine", [(420, 260, 1700)], 0.2, 4, 120),
                                  part("noise", [(1200, 240, 6000)], 0.06, 20, 120)]
S["SoundVSBonusLineWin"] = [part("triangle", [(N["E6"], 200)], 0.24, 2, 170),
                            part("sine", [(N["E7"], 140)], 0.08, 2, 120)]
S["SoundVSBonusEnd"] = [part("square", seq(["C6", "G5", "E5", "C5", "E5", "G5", "C6", "E6"], 150) + [(N["G6"], 900)],
                             0.1, 3, 500),
                        part("triangle", [(N["C4"], 600), (N["G3"], 600), (N["C4"], 900), (N["C4"], 600)], 0.24, 6, 400),
                        part("sine", [(N["C7"], 1200)], 0.05, 40, 900, start=1500)]
# --- game 32: the carnival's free games ----------------------------------------------------
S["SoundTRVBonusStart"] = [
    part("square", seq(["G5", "G5", "C6", "E6", "G6", "E6", "C6", "E6", "G6"], 160, 20) + [(N["C7"], 700)], 0.1, 3, 300),
    part("sine", [(N["C3"], 180), (0, 180), (N["G3"], 180), (0, 180)] * 5, 0.3, 4, 120),
    part("noise", [(7000, 25), (0, 155)] * 18, 0.06, 1, 20),
]
S["SoundTRVBonus"] = [
    part("sine", [(N["C3"], 250), (0, 875), (N["G3"], 250), (0, 875), (N["F3"], 250), (0, 875), (N["G3"], 250), (0, 875)],
         0.3, 4, 150),
    part("triangle", [(0, 375), (N["E4"], 200), (0, 175), (N["E4"], 200), (0, 175),
                      (0, 375), (N["D4"], 200), (0, 175), (N["D4"], 200), (0, 175),
                      (0, 375), (N["F4"], 200), (0, 175), (N["F4"], 200), (0, 175),
                      (0, 375), (N["D4"], 200), (0, 175), (N["B3"], 200), (0, 175)], 0.14, 3, 120),
    part("triangle", seq(["G5", "E5", "C6", "B5", "D5", "G5", "A5", "F5", "C6", "B5", "G5", "D5"], 375), 0.1, 6, 200),
]
S["SoundTRVBonusEnd"] = [part("square", seq(["E6", "C6", "G5", "C6", "E6", "G6"], 140) + [(N["C7"], 1100)], 0.1, 3, 700),
                         part("sine", [(N["C3"], 300), (N["G3"], 300), (N["C3"], 300), (N["G3"], 300), (N["C3"], 1000)],
                              0.28, 4, 200),
                         part("noise", [(7000, 25), (0, 115)] * 14, 0.06, 1, 20)]


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"_about": "The book games' sounds (games 48 and 32). Generated by tools/artgen/make_book_sounds.py.",
                   "sounds": {k: {"parts": v} for k, v in sorted(S.items())}}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(OUT), len(S), "sounds")


if __name__ == "__main__":
    main()
