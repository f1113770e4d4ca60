#!/usr/bin/env bash
# Runs every generator of tools/artgen, which write assets/art, assets/sounds and
# assets/texts; with --check (CI), fails when what they write differs from the
# committed assets.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
generators=(
  make_shell_art.py preloader.py save_pause_art.py lobby_art.py cards_bonus_art.py
  gamble_bonus_art.py history_art.py make_nineline_art.py make_nineline_bonus_art.py
  make_book_art.py translations.py make_nineline_sounds.py make_book_sounds.py
  make_side_sounds.py
)
for g in "${generators[@]}"; do
  python3 "tools/artgen/$g" >/dev/null
done
if [ "${1:-}" = --check ]; then
  changed=$(git status --porcelain -- assets)
  if [ -n "$changed" ]; then
    echo "the generators of tools/artgen write other assets than the committed ones:"
    echo "$changed" | sed 's/^/  /'
    exit 1
  fi
  echo "assets: the generators reproduce every committed file"
fi
