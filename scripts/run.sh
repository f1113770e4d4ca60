#!/usr/bin/env bash
# Installs what is missing, builds the game and the time service, and starts the
# game. Arguments go to the game.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
# Only what playing needs: the game and the time service it asks for the
# clock; scripts/test.sh builds the rest (tests, fuzz replays, benchmarks).
BUILD_TARGETS="corvana corvana-timeservice" "$here/scripts/build.sh"

# The reference time service on loopback: started in the background when
# nothing answers on its port (and no other service was named), stopped when
# the game quits.
port="${CORVANA_TIME_SERVICE_PORT:-8765}"
if [[ -z "${CORVANA_TIME_SERVICE:-}" && " $* " != *" --time-service"* ]]; then
  if ! curl -s -o /dev/null --max-time 1 "http://127.0.0.1:$port/time.php"; then
    "$here/build/corvana-timeservice" --port "$port" --bind 127.0.0.1 \
      >"${TMPDIR:-/tmp}/corvana-timeservice.log" 2>&1 &
    service_pid=$!
    trap 'kill "$service_pid" 2>/dev/null || true' EXIT
  fi
  export CORVANA_TIME_SERVICE="http://127.0.0.1:$port/"
fi
"$here/build/corvana" "$@"
