#!/usr/bin/env bash
# Sets up, builds and runs the client on the simulated host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" --target trelmoor
build=${BUILD_DIR:-$root/build}
exec "$build/app/trelmoor" "$@"
