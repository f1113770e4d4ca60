#!/usr/bin/env python3
"""Checks every #include of src/ and tools/ against the layers of the system.

Each layer may use itself and the layers listed for it (docs/ARCHITECTURE.md draws
them; CMakeLists.txt links them in the same order). An include that runs upward,
or sideways between the two game families, is reported with its file and line and
the script exits 1.

    scripts/check-layers.py [ROOT]    ROOT: the source tree (default: this one)
"""

import os
import re
import sys

# The layers from the bottom up, each with the folders (or files) it holds, longest
# prefix first when one layer's folder lies inside another's.
LAYERS = [
    ("platform-native", ["src/platform/sdl/", "src/platform/sqlite/", "src/platform/curl/",
                         "src/platform/native/", "src/platform/native.cpp"]),
    ("platform-sodium", ["src/platform/sodium/"]),
    ("platform", ["src/platform/"]),
    ("properties", ["src/properties/"]),
    ("account", ["src/account/"]),
    ("timesync", ["src/timesync/"]),
    ("history", ["src/history/"]),
    ("shell", ["src/shell/"]),
    ("games-core", ["src/games/core/"]),
    ("book", ["src/games/book/"]),
    ("nineline", ["src/games/nineline/"]),
    ("lobby", ["src/lobby/"]),
    ("registry", ["src/registry/"]),
    ("app", ["src/app/"]),
    ("corvana-sim", ["tools/corvana-sim/"]),
    ("corvana-sim-mpi", ["tools/corvana-sim-mpi/"]),
    ("corvana-timeservice", ["tools/corvana-timeservice/"]),
    ("corvana-icons", ["tools/corvana-icons/"]),
    ("corvana-artshot", ["tools/corvana-artshot/"]),
]

# The system's layers in order: each may use every layer before it, except that the
# two families stand side by side and the lobby knows no family (it reaches the games
# through the registry's rows).
SYSTEM = ["platform", "properties", "account", "timesync", "history", "shell", "games-core"]
MAY_USE = {layer: set(SYSTEM[:i]) for i, layer in enumerate(SYSTEM)}
MAY_USE["book"] = set(SYSTEM)
MAY_USE["nineline"] = set(SYSTEM)
MAY_USE["lobby"] = set(SYSTEM)
MAY_USE["registry"] = set(SYSTEM) | {"book", "nineline", "lobby"}
# The platform's implementations see only the platform's interfaces (and the generator).
MAY_USE["platform-sodium"] = {"platform"}
MAY_USE["platform-native"] = {"platform", "platform-sodium"}
# The application puts the system on the native platform.
MAY_USE["app"] = MAY_USE["registry"] | {"registry", "platform-sodium", "platform-native"}
# The tools use what they link.
MAY_USE["corvana-sim"] = MAY_USE["registry"] | {"registry", "platform-sodium"}
MAY_USE["corvana-sim-mpi"] = MAY_USE["corvana-sim"] | {"corvana-sim"}
MAY_USE["corvana-timeservice"] = {"platform"}
MAY_USE["corvana-icons"] = {"platform", "platform-sodium", "platform-native"}
MAY_USE["corvana-artshot"] = {"platform", "platform-sodium", "platform-native"}

# Headers the build writes, and the layers that may read them: the games' data
# (src/registry/games.json) belongs to the families, the lobby and the registry.
GENERATED = {
    "GamesData.h": {"book", "nineline", "lobby", "registry", "app", "corvana-sim"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def layer_of(path):
    for name, prefixes in LAYERS:
        for prefix in prefixes:
            if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
                return name
    return None


def resolve(root, including, target, quoted):
    """The tree path an include names, or None for a header from outside the tree."""
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(including), target))
    candidates += [os.path.join("src", target), os.path.join("tools", target)]
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    checked = 0
    for top in ("src", "tools"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, file), root)
                layer = layer_of(path)
                if layer is None:
                    problems.append(f"{path}: lies in no layer (add its folder to "
                                    f"scripts/check-layers.py and docs/ARCHITECTURE.md)")
                    continue
                with open(os.path.join(root, path), encoding="utf-8") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        name = match.group(2)
                        if name in GENERATED:
                            checked += 1
                            if layer not in GENERATED[name]:
                                problems.append(f"{path}:{number}: includes {name}: {layer} "
                                                f"may not use the games' data")
                            continue
                        target = resolve(root, path, name, match.group(1) == '"')
                        if target is None:
                            continue
                        checked += 1
                        used = layer_of(target)
                        if used is None or used == layer or used in MAY_USE[layer]:
                            continue
                        problems.append(f"{path}:{number}: includes {match.group(2)}: "
                                        f"{layer} may not use {used}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layers")
        return 1
    print(f"check-layers: {checked} includes of the tree follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
