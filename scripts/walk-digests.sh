#!/usr/bin/env bash
# Runs every committed walk (tests/*/scripts/*.txt) with the real binary of BUILD_DIR,
# headless, with the seed its header names, and prints one sha256 per dump and shot it
# writes, plus one for what `corvana --history` prints of its data folder afterwards.
# Two builds whose outputs match give the same pictures, trees and stored rounds.
#
#   scripts/walk-digests.sh BUILD_DIR > digests.txt
#   diff <(scripts/walk-digests.sh build-a) <(scripts/walk-digests.sh build-b)
#
# The walks are prepared as their tests prepare them: a stored record where the header
# asks for one, a time service answering a fixed second for the card-pick walk, the run
# killed mid-gamble (and the next start on its folder), the free-games recall in the three
# languages, the rounds' clock fixed. JOBS (default 4) walks run at a time.
set -euo pipefail

if [[ $# -ne 1 || ! -x "$1/corvana" ]]; then
    echo "usage: $0 BUILD_DIR (a build folder holding the corvana binary)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-4}
work=$(mktemp -d)
server_pid=""
cleanup() {
    if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The rounds' device time comes from the C library's time(): a stand-in answering one fixed
# second makes the stored rounds and the recall screen that shows them repeatable.
cat >"$work/fixed_time.c" <<'CODE'
#include <time.h>
time_t time(time_t* out) {
    if (out) *out = 1700000000;
    return 1700000000;
}
CODE
cc -shared -fPIC -O2 -o "$work/fixed_time.so" "$work/fixed_time.c"
export LD_PRELOAD="$work/fixed_time.so" TZ=UTC

seed_of() { grep -o -m1 -- '--seed [0-9]*' "$1" | cut -d' ' -f2; }

# The record its header names ("with the record R under cvn_terminal_data"), if any.
record_of() { sed -n 's/^# *//p' "$1" | tr '\n' ' ' | grep -o 'the record [^ ]* under cvn_terminal_data' |
    cut -d' ' -f3 || true; }

store_record() { # DATA_DIR RECORD
    mkdir -p "$1"
    sqlite3 "$1/properties.db" \
        "CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT);
         INSERT OR REPLACE INTO properties VALUES ('cvn_terminal_data', '$2');"
}

# A time service that always answers the same second, so every run sees the same clock.
port_file="$work/port"
python3 "$source_dir/scripts/fixed-time-service.py" "$port_file" &
server_pid=$!
for _ in $(seq 100); do [[ -f "$port_file" ]] && break; sleep 0.05; done
time_service="http://127.0.0.1:$(cat "$port_file")/"

# run_walk NAME SCRIPT LANG TIME_SERVICE: one run in $work/NAME.
run_walk() {
    local dir="$work/$1" script="$2" lang="$3" service="$4" record
    mkdir -p "$dir"
    record=$(record_of "$script")
    if [[ -n "$record" && ! -e "$dir/data/properties.db" ]]; then store_record "$dir/data" "$record"; fi
    (cd "$dir" && "$build/corvana" --headless --lang "$lang" --time-service "$service" \
        --seed "$(seed_of "$script")" --data-dir "$dir/data" --script "$script" \
        >>"$dir/out.txt" 2>&1) || echo "walk $1 exited $?" >>"$dir/failed"
}

# The walk cut off in its gamble: killed once its gamble step is in the store, then the
# next start on the same folder.
run_killed_then_restarted() {
    local dir="$work/killed_mid_gamble" script="$source_dir/tests/history/scripts/killed_mid_gamble.txt"
    mkdir -p "$dir"
    (cd "$dir" && exec "$build/corvana" --headless --lang en --time-service none: \
        --seed "$(seed_of "$script")" --data-dir "$dir/data" --script "$script" \
        >"$dir/out.txt" 2>&1) &
    local pid=$! stored=""
    for _ in $(seq 1200); do
        if "$build/corvana" --history --data-dir "$dir/data" 2>/dev/null |
            grep -q '"gamble":\[{'; then
            stored=yes
            break
        fi
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ -n "$stored" ]] || echo "killed_mid_gamble never stored its gamble step" >>"$dir/failed"
    run_walk killed_mid_gamble "$source_dir/tests/history/scripts/restart_after_kill.txt" en none:
}

walk_pids=()
throttle() {
    walk_pids+=("$!")
    while (($(jobs -rp | wc -l) > jobs)); do sleep 0.2; done
}

for script in "$source_dir"/tests/*/scripts/*.txt; do
    name=$(basename "$script" .txt)
    case "$name" in
    killed_mid_gamble) run_killed_then_restarted & ;;
    restart_after_kill) continue ;;
    recall_48_free_games)
        for lang in en ru de; do
            run_walk "${name}_$lang" "$script" "$lang" none: &
            throttle
        done
        continue
        ;;
    cards_bonus) run_walk "$name" "$script" en "$time_service" & ;;
    *) run_walk "$name" "$script" en none: & ;;
    esac
    throttle
done
for pid in "${walk_pids[@]}"; do wait "$pid" || true; done

status=0
for dir in "$work"/*/; do
    name=$(basename "$dir")
    if [[ -f "$dir/failed" ]]; then
        cat "$dir/failed" >&2
        tail -5 "$dir/out.txt" >&2
        status=1
    fi
    (cd "$dir" && find . -maxdepth 1 \( -name '*.json' -o -name '*.png' \) -printf '%f\n' |
        LC_ALL=C sort | while read -r file; do
            echo "$(sha256sum <"$file" | cut -d' ' -f1)  $name/$file"
        done)
    if [[ -d "$dir/data" ]]; then
        echo "$("$build/corvana" --history --data-dir "$dir/data" 2>/dev/null | sha256sum |
            cut -d' ' -f1)  $name/history"
    fi
done
exit $status
