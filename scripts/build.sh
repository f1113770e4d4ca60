#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR), passing extra CMake options on.
# BUILD_TARGETS names the targets to build (default: all of them).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
read -r -a targets <<<"${BUILD_TARGETS:-}"
if [[ ${#targets[@]} -gt 0 ]]; then
  cmake --build "$build" --target "${targets[@]}"
else
  cmake --build "$build"
fi
