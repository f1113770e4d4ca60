#!/usr/bin/env bash
# Runs every committed walk (tests/*/scripts/*.txt) with the real binary of BUILD_DIR,
# headless at 1280x720 in English, Russian and German, and lists the texts its shots
# show smaller than MIN_PX pixels (default 10): the font size the renderer drew each
# text at, after fitting it into its box. Ends with the smallest size per language;
# fails when a text is smaller than MIN_PX.
#
#   scripts/text-sizes.sh BUILD_DIR [MIN_PX] [WxH]
set -euo pipefail

if [[ $# -lt 1 || ! -x "$1/corvana" ]]; then
    echo "usage: $0 BUILD_DIR [MIN_PX] [WxH]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
min=${2:-10}
window=${3:-1280x720}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The card-pick walk wants a time service; this one answers one fixed second.
python3 "$source_dir/scripts/fixed-time-service.py" "$work/port" &
trap 'kill '$!' 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -f "$work/port" ]] && break; sleep 0.05; done
time_service="http://127.0.0.1:$(cat "$work/port")/"

status=0
for lang in en ru de; do
    for script in "$source_dir"/tests/*/scripts/*.txt; do
        name=$(basename "$script" .txt)
        case "$name" in killed_mid_gamble | restart_after_kill) continue ;; esac
        dir="$work/$lang/$name"
        mkdir -p "$dir/data"
        # The walk as written, then the sizes of everything its shots drew.
        { grep -v '^quit' "$script"; echo "texts $dir/texts.txt"; } >"$dir/walk.txt"
        record=$(sed -n 's/^# *//p' "$script" | tr '\n' ' ' |
            grep -o 'the record [^ ]* under cvn_terminal_data' | cut -d' ' -f3 || true)
        if [[ -n "$record" ]]; then
            sqlite3 "$dir/data/properties.db" \
                "CREATE TABLE properties (name TEXT PRIMARY KEY, value TEXT);
                 INSERT INTO properties VALUES ('cvn_terminal_data', '$record');"
        fi
        service=none:
        [[ "$name" == cards_bonus ]] && service=$time_service
        seed=$(grep -o -m1 -- '--seed [0-9]*' "$script" | cut -d' ' -f2)
        (cd "$dir" && "$build/corvana" --headless --lang "$lang" --window "$window" \
            --time-service "$service" --seed "$seed" --data-dir "$dir/data" \
            --script "$dir/walk.txt" >"$dir/out.txt" 2>&1) ||
            { echo "$lang $name: the walk failed (see its output)"; status=1; }
        [[ -f "$dir/texts.txt" ]] && tail -n +2 "$dir/texts.txt" | sed "s/^/$name\t/" >>"$work/$lang.txt"
    done
    # Texts with at least one letter or digit; the smallest size each was drawn at.
    sort -t$'\t' -k2,2n "$work/$lang.txt" | awk -F'\t' -v min="$min" -v lang="$lang" '
        $3 ~ /[[:alnum:]]|[\200-\377]/ && !seen[$3]++ {
            if (smallest == "" || $2 < smallest) { smallest = $2; what = $3; where = $1 }
            if ($2 < min) { printf "%s: %s px in %s: \"%s\"\n", lang, $2, $1, $3; small++ }
        }
        END { printf "%s: smallest text %s px (%s: \"%s\"), %d under %s px\n", lang, smallest,
              where, what, small, min; exit small > 0 }' || status=1
done
exit "$status"
