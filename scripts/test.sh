#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/install-deps.sh"
BUILD_TARGETS= BUILD_DIR="${BUILD_DIR:-$here/build}" "$here/scripts/build.sh" "$@"
cd "${BUILD_DIR:-$here/build}"
ctest --output-on-failure -j"$(nproc)"
