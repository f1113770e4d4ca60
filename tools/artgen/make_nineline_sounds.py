#!/usr/bin/env python3
"""Writes the sound recipes of the nine-line games (assets/sounds/nineline.json).

Run: python3 tools/artgen/make_nineline_sounds.py. The JSON is committed."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from soundkit import N, part, seq, chord_jingle  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds", "nineline.json")

S = {}
# --- the round -------------------------------------------------------------------
S["SoundKBet"] = [part("square", [(660, 50), (880, 80, 990)], 0.25, 3, 40)]
for i, n in enumerate((1, 3, 5, 7, 9)):
    notes = ["C5", "E5", "G5", "B5", "D6"][:i + 1]
    S[f"SoundKLines{n}"] = [part("triangle", seq(notes, 60), 0.35, 3, 40),
                            part("sine", [(N[notes[-1]] * 2, 90)], 0.15, 2, 60, start=60 * i)]
S["SoundKOpenCard"] = [part("noise", [(0, 10), (1, 45)], 0.18, 2, 30),
                       part("sine", [(1400, 70, 620)], 0.25, 2, 40)]
S["SoundKReeling"] = [part("triangle", [(110, 60), (0, 40), (123, 60), (0, 40)] * 2, 0.3, 4, 20),
                      part("noise", [(0, 20), (1, 25), (0, 75)] * 4, 0.06, 2, 15)]
S["SoundKTakeSlow"] = [part("square", [(1318, 28), (0, 62)] * 4, 0.14, 2, 20),
                       part("sine", [(2637, 28), (0, 62)] * 4, 0.08, 2, 20)]
S["SoundKTakeFast"] = [part("square", [(1760, 18), (0, 22)] * 8, 0.13, 1, 12),
                       part("sine", [(3520, 18), (0, 22)] * 8, 0.07, 1, 12)]
S["SoundKStopSpin"] = [part("sine", [(170, 100, 70)], 0.55, 2, 60),
                       part("noise", [(1, 30)], 0.15, 1, 25)]
S["SoundKWin0"] = chord_jingle(["C5", "E5", "G5", "C6"])
S["SoundKWin1"] = chord_jingle(["D5", "Fs5", "A5", "D6"])
S["SoundKWin2"] = chord_jingle(["E5", "Gs5", "B5", "E6"])
S["SoundKWin3"] = chord_jingle(["F5", "A5", "C6", "F6", "A6"], 80)
# --- bonus hand-over ---------------------------------------------------------------
drums = [(150, 120, 60), (0, 80), (150, 120, 60), (0, 80), (110, 160, 50), (0, 100)] * 4
S["SoundKABonusStart"] = [
    part("sine", drums, 0.5, 2, 60),
    part("triangle", seq(["C5", "E5", "G5", "A5", "G5", "E5", "G5", "C6", "E6", "D6", "C6", "G5", "C6"], 150, 20),
         0.3, 4, 80, start=200),
    part("noise", [(1, 30), (0, 170)] * 12, 0.05, 1, 20),
]
S["SoundQNBonusSlot"] = [part("saw", [(190, 160, 120), (0, 60), (210, 200, 110)], 0.25, 8, 80),
                         part("sine", [(95, 160, 60), (0, 60), (105, 200, 55)], 0.3, 8, 80)]
S["SoundSVBonusStart"] = [
    part("square", seq(["G5", "E5", "C6", "G5", "A5", "F5", "D6", "B5", "C6", "E6", "G6"], 130, 15), 0.18, 3, 60),
    part("triangle", seq(["C4", "G4", "C4", "G4", "F4", "C5", "G4", "D5", "C4", "G4", "C5"], 145), 0.3, 3, 60),
]
# --- rope bonus (52) ----------------------------------------------------------------
S["SoundKABonusWin"] = [part("sine", [(N["G6"], 220)], 0.3, 2, 180), part("sine", [(N["C7"], 260)], 0.18, 2, 200, start=40)]
S["SoundKABash"] = [part("triangle", [(320, 140, 150)], 0.5, 1, 80), part("noise", [(1, 50)], 0.2, 1, 40)]
S["SoundKAFall"] = [part("sine", [(1300, 380, 260)], 0.3, 2, 80)]
S["SoundKABonusExtra"] = [part("sine", [(140, 110, 70), (0, 90), (180, 110, 80), (0, 90), (140, 110, 70), (0, 90),
                                        (210, 80, 90), (110, 120, 60), (0, 400)], 0.45, 2, 50),
                          part("triangle", seq(["A4", 0, "C5", 0, "E5", "D5", 0, "C5"], 200), 0.12, 10, 80)]
S["SoundKABonusExtraOpen"] = [part("noise", [(1, 220)], 0.12, 20, 120), part("saw", [(300, 260, 600)], 0.12, 10, 100)]
S["SoundKABonusExtraWin"] = chord_jingle(["C5", "G5", "C6", "E6", "G6", "C7"], 110)
S["SoundKABonusExtraLose"] = [part("saw", [(392, 280, 370), (0, 40), (370, 280, 349), (0, 40), (349, 600, 300)], 0.2, 10, 200)]
# --- bonus spins (55) ----------------------------------------------------------------
S["SoundSVBonusStep"] = [part("triangle", [(N["E6"], 24)], 0.2, 1, 12)]
S["SoundSVOpenCap"] = [part("sine", [(380, 90, 950)], 0.35, 2, 60), part("noise", [(1, 25)], 0.1, 1, 20)]
S["SoundSVBonusShowWin"] = [part("sine", seq(["C6", "E6", "G6", "C7", "G6", "C7"], 70), 0.28, 2, 90),
                            part("triangle", seq(["C5", "G5", "C6"], 140), 0.2, 4, 120)]
# --- jump bonus (58) -----------------------------------------------------------------
S["SoundQNBonus"] = [part("sine", seq(["C5", "E5", "G5", "E5", "A4", "C5", "E5", "C5"], 200), 0.16, 20, 120),
                     part("sine", [(N["C3"], 800), (N["A3"], 800)], 0.12, 100, 200)]
S["SoundQNBonusFrogDrive"] = [part("sine", [(220, 120, 820), (820, 200, 260)], 0.35, 3, 80)]
S["SoundQNBonusGatorAttack"] = [part("saw", [(90, 180, 60), (0, 60), (80, 260, 50)], 0.35, 2, 80),
                                part("noise", [(1, 80), (0, 160), (1, 120)], 0.3, 1, 60)]
S["SoundQNBonusWin"] = [part("noise", [(1, 120)], 0.12, 2, 90),
                        part("sine", seq(["E6", "A6"], 110), 0.28, 2, 120, start=60)]
S["SoundQNBonusExtraStart"] = chord_jingle(["G4", "C5", "E5", "G5"], 120, "triangle")
S["SoundQNBonusExtraWin"] = [part("square", seq(["E5", "G5", "B5", "E6", "G6", "A6"], 100), 0.18, 3, 80),
                             part("sine", [(N["E6"], 500)], 0.15, 20, 300, start=300)]
S["SoundQNBonusExtraLose"] = [part("triangle", seq(["E5", "D5", "C5", "A4"], 200, 20), 0.3, 5, 150)]


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"sounds": {k: {"parts": v} for k, v in sorted(S.items())}}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(OUT), len(S), "sounds")


if __name__ == "__main__":
    main()
