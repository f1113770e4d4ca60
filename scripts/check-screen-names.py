#!/usr/bin/env python3
"""Lists the documented screen names that no source file under src/ mentions.

Reads a design document in Markdown (its path is the one argument) and collects:
  - screen elements written `like_this_mc` (also _txt, _btn, _text, _layer; a dotted path
    such as `screen_mc.page_frame_mc` gives each of its parts);
  - named timers and blocking names, written "LikeThis" in the rows of a timer table and on
    the lines that name timers, time-outs, intervals or blocking names.

A name counts as mentioned when it appears in a source file of src/ as a whole word, or
when it is numbered (`card_1_mc`) and the source builds it from its quoted head and tail
("card_" + n + "_mc"). A timer or blocking name that begins with a book game's title word
("Vesperin", "Tirvane") also counts when the rest of it appears as a quoted text, since the
book pages put their title word in front of a shared name. Prints each name not found with
the document line that names it first, and whether the artwork (assets/art) holds it;
exits 1 when there is one, 0 otherwise. A by-hand check: the document is not part of the
repository.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ELEMENT = re.compile(r"`([a-z][a-z0-9_.]*_(?:mc|txt|btn|text|layer))`")
QUOTED_NAME = re.compile(r'"([A-Z][A-Za-z0-9]+|click)"')
TIMER_LINE = re.compile(r"(?i)interval|time-out|timer|blocking name|setCtrlBlocking")
TIMER_ROW = re.compile(r'^\|\s*"([A-Za-z0-9]+)"\s*\|\s*(interval|time-out)')
TITLE_WORDS = ("Vesperin", "Tirvane")


def documented_names(text):
    """(name, kind, first line) for every element, timer and blocking name of the text."""
    found = {}
    for number, line in enumerate(text.splitlines(), start=1):
        for path in ELEMENT.findall(line):
            for part in path.split("."):
                if re.search(r"_(mc|txt|btn|text|layer)$", part):
                    found.setdefault(part, ("element", number))
        row = TIMER_ROW.match(line)
        if row:
            found.setdefault(row.group(1), ("timer", number))
        elif TIMER_LINE.search(line):
            for name in QUOTED_NAME.findall(line):
                if name in TITLE_WORDS:
                    continue
                found.setdefault(name, ("timer or block", number))
    return [(name, kind, number) for name, (kind, number) in found.items()]


def tree_text(folder, suffixes):
    files = sorted(p for p in (ROOT / folder).rglob("*") if p.suffix in suffixes)
    return "\n".join(p.read_text(encoding="utf-8", errors="replace") for p in files)


def mentioned(name, source):
    if re.search(r"(?<![A-Za-z0-9_])" + re.escape(name) + r"(?![A-Za-z0-9_])", source):
        return True
    numbered = re.fullmatch(r"([a-z_]+_)[0-9]+(_[a-z_]+)", name)
    if numbered and all(f'"{part}"' in source for part in numbered.groups()):
        return True
    for word in TITLE_WORDS:
        if name.startswith(word) and len(name) > len(word):
            if f'"{name[len(word):]}"' in source:
                return True
    return False


def main():
    if len(sys.argv) != 2:
        print("usage: check-screen-names.py DOCUMENT.md", file=sys.stderr)
        return 2
    try:
        text = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    except OSError as error:
        print(f"check-screen-names: cannot read {sys.argv[1]}: {error.strerror}", file=sys.stderr)
        return 2
    names = documented_names(text)
    source = tree_text("src", {".h", ".cpp", ".json"})
    artwork = tree_text("assets/art", {".json", ".svg"})
    missing = [(name, kind, number) for name, kind, number in names if not mentioned(name, source)]
    for name, kind, number in sorted(missing, key=lambda entry: entry[2]):
        drawn = " (the artwork holds it)" if mentioned(name, artwork) else ""
        print(f"line {number}: {kind} {name} is not mentioned under src/{drawn}")
    print(f"check-screen-names: {len(names)} documented screen names, {len(missing)} not found")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
