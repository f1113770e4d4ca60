#!/usr/bin/env bash
# Fails, listing the files, when a tracked C++ file is not laid out by .clang-format
# or any tracked file still holds the markers of an unresolved merge.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bad=()
while IFS= read -r f; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files '*.cpp' '*.h')
if [ ${#bad[@]} -ne 0 ]; then
  echo "not laid out by .clang-format (run clang-format -i on them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
if git grep -n -E '^(<<<<<<<|>>>>>>>)( |$)' -- . >/dev/null; then
  echo "unresolved merge markers:"
  git grep -n -E '^(<<<<<<<|>>>>>>>)( |$)' -- . | sed 's/^/  /'
  exit 1
fi
echo "layout: every C++ file follows .clang-format; no merge markers"
