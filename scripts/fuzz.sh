#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR)
# and runs each for a while from its committed corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   seconds per target (default 30)
# New inputs go to a scratch folder, never into the tree; a finding (crash,
# leak, broken property, slow input) is left in build-fuzz/findings/ and the
# script exits non-zero. Set FUZZ_MERGE=1 to fold what a run found into the
# committed corpus (libFuzzer's -merge keeps only inputs that add coverage).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-30}"
shift || true
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER="${CXX:-clang++}" -DCORVANA_FUZZ=ON -DCORVANA_TESTS=OFF \
      -DCORVANA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target corvana_fuzzers
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$here"/fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
mkdir -p "$build/findings"
status=0
for t in "${targets[@]}"; do
  corpus="$here/fuzz/corpus/$t"
  scratch="$build/scratch/$t"
  mkdir -p "$scratch"
  echo "== $t: ${seconds} s from $(ls "$corpus" | wc -l) committed inputs"
  if ! "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "$scratch" "$corpus" \
       2>"$build/$t.log"; then
    status=1
    echo "   FINDING: see $build/$t.log and $build/findings/"
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added|^stat::peak_rss_mb" \
       "$build/$t.log" | sed 's/^/   /'
  if [ "${FUZZ_MERGE:-0}" = 1 ]; then
    "$build/$t" -merge=1 -max_len=65536 "$corpus" "$scratch" 2>>"$build/$t.log"
  fi
done
exit $status
