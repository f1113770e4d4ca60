#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy's checks) over every source file of src/ and tools/ and exits
# non-zero on any finding, printing each one once. The compile commands come from
# $TIDY_BUILD_DIR when it is set (CI passes its GCC build, configured already), else from a
# clang configuration in build-tidy/. Extra arguments go to run-clang-tidy (-j N, -fix).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ -n "${TIDY_BUILD_DIR:-}" ]]; then
  build="$(cd "$TIDY_BUILD_DIR" && pwd)"
else
  build="$here/build-tidy"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCORVANA_BENCHMARKS=OFF \
        -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "clang-tidy: no compile_commands.json in $build" >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The generated header (GamesData.h) exists once the build has configured.
status=0
run-clang-tidy -p "$build" -quiet -j "$(nproc)" "$@" "$here/(src|tools)/" >"$log" 2>&1 || status=$?
# A header's finding shows once per file that includes it: each is printed once.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error): ' | sort -u || true)
if [[ -n "$findings" ]]; then
  echo "$findings"
  echo "clang-tidy: $(wc -l <<<"$findings") finding(s)"
  exit 1
fi
if [[ $status -ne 0 ]]; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | tail -20
  echo "clang-tidy: run-clang-tidy stopped with status $status"
  exit "$status"
fi
echo "clang-tidy: no findings in src/ and tools/"
