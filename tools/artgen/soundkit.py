"""Helpers for writing sound recipes (assets/sounds/*.json): note names, parts
of notes on one wave, note sequences and a two-voice jingle. SoundSynth
renders the recipes (src/platform/SoundSynth)."""

# Note frequencies (Hz).
N = {"C3": 130.81, "E3": 164.81, "G3": 196.0, "A3": 220.0, "C4": 261.63, "D4": 293.66, "E4": 329.63,
     "F4": 349.23, "G4": 392.0, "A4": 440.0, "B4": 493.88, "C5": 523.25, "D5": 587.33, "E5": 659.25,
     "F5": 698.46, "Fs5": 739.99, "G5": 783.99, "Gs5": 830.61, "A5": 880.0, "B5": 987.77, "C6": 1046.5,
     "D6": 1174.66, "E6": 1318.51, "F6": 1396.91, "G6": 1567.98, "A6": 1760.0, "C7": 2093.0,
     "A2": 110.0, "D3": 146.83, "F3": 174.61, "B3": 246.94, "B6": 1975.53, "D7": 2349.32, "E7": 2637.02}


def part(wave, notes, gain=0.3, attack=4, release=30, start=0):
    return {"wave": wave, "notes": [dict(zip(("f", "ms", "to"), n)) if len(n) == 3 else {"f": n[0], "ms": n[1]}
                                    for n in notes], "gain": gain, "attack": attack, "release": release,
            "start": start}


def seq(names, ms, rest=0):
    out = []
    for n in names:
        out.append((N[n] if isinstance(n, str) else n, ms))
        if rest:
            out.append((0, rest))
    return out


def chord_jingle(root_notes, ms=90, wave="square"):
    return [part(wave, seq(root_notes, ms), 0.22, 3, 60),
            part("triangle", seq(root_notes, ms), 0.25, 3, 80, start=ms // 3)]
