#!/usr/bin/env bash
# Configures and builds the project in build/ (set BUILD_DIR to use another folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DTM_WERROR=ON "$@" >/dev/null
# -l keeps parallel builds on a shared machine from swamping it.
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" -- -l "$(( $(nproc) * 2 ))"
