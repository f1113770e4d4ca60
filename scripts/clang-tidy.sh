#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy's checks) over every source file of src/ and tools/, from
# the compile commands of a clang build in build-tidy/ (or $TIDY_BUILD_DIR); exits non-zero
# on a finding. Extra arguments go to run-clang-tidy (a file filter, -fix, -j N).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TIDY_BUILD_DIR:-$here/build-tidy}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCORVANA_BENCHMARKS=OFF \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The generated header (GamesData.h) exists once the build has configured.
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$@" "$here/(src|tools)/"
