#!/usr/bin/env bash
# Configures and builds the project in build/ (set BUILD_DIR to use another folder).
# Arguments of the form -DNAME=VALUE go to CMake's configure step; the rest (e.g. --target NAME)
# go to the build step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
setup_args=()
[[ " $* " == *" -DTM_FUZZ=ON "* ]] && setup_args+=(fuzz)
bash "$root/scripts/setup.sh" "${setup_args[@]}"
build=${BUILD_DIR:-$root/build}

configure_args=()
build_args=()
for arg in "$@"; do
  case "$arg" in
    -D*) configure_args+=("$arg") ;;
    *) build_args+=("$arg") ;;
  esac
done

cmake -S "$root" -B "$build" -G Ninja -DTM_WERROR=ON "${configure_args[@]}" >/dev/null
# -l keeps parallel builds on a shared machine from swamping it.
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" "${build_args[@]}" -- -l "$(( $(nproc) * 2 ))"
