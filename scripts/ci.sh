#!/usr/bin/env bash
# Every build the README names, as CI runs them: the test command (the default build, which is
# the Release build with warnings as errors, and all its tests), then the sanitizer build with the
# whole suite under it, and the clang fuzz targets, each fuzzed for a while on a copy of its seed
# corpus. Each build has its folder of its own (build/, build-asan/, build-fuzz/); STEPS picks some
# of them, e.g. STEPS="asan fuzz". FUZZ_SECONDS sets each fuzz run's length (20).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
steps=${STEPS:-"test asan fuzz"}
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-20}

step() { printf '\n=== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }
want() { [[ " $steps " == *" $1 "* ]]; }

if want test; then
  step "default build (Release, warnings as errors) and tests"
  bash "$root/scripts/test.sh"
fi

if want asan; then
  step "sanitizer build and the whole suite under it"
  BUILD_DIR="$root/build-asan" bash "$root/scripts/build.sh" -DTM_SANITIZE=ON -DTM_BUILD_BENCH=OFF
  ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 900
fi

if want fuzz; then
  step "clang fuzz targets, ${fuzz_seconds} s each"
  targets=()
  for src in "$root"/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$src" .cpp)")
  done
  BUILD_DIR="$root/build-fuzz" bash "$root/scripts/build.sh" -DTM_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DTM_BUILD_BENCH=OFF --target "${targets[@]}"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # One run per target, as many at once as there are jobs; a finding ends its run with its input.
  fuzz_one() {
    local name=$1 root=$2 seconds=$3 work=$4
    mkdir -p "$work/$name/artifacts"
    cp -r "$root/fuzz/corpus/$name" "$work/$name/corpus"
    if "$root/build-fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
         -artifact_prefix="$work/$name/artifacts/" "$work/$name/corpus" >"$work/$name/log" 2>&1; then
      printf '%-22s %s\n' "$name" "$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$') inputs, no finding"
    else
      printf '%-22s FAILED\n' "$name"
      tail -n 60 "$work/$name/log"
      return 1
    fi
  }
  export -f fuzz_one
  failed=0
  printf '%s\n' "${targets[@]}" |
    xargs -P "$jobs" -I{} bash -c 'fuzz_one "$@"' _ {} "$root" "$fuzz_seconds" "$work" || failed=1
  if ((failed)); then
    echo "ci: a fuzz target found a fault (its input is in the log above)"
    exit 1
  fi
fi

step "done"
