#!/usr/bin/env bash
# What the client costs in a window: starts it under a private Xvfb and prints, for each case,
# CPU seconds per wall second over a steady stretch and the peak memory.
#   bash bench/client-cost.sh [--seconds S] [--settle S] [--cpu N] [case...]
# Cases: login (idle on the login scene), hall (idle in the hall), table (a hand being played at
# the table); all three by default. The client is taken from $BUILD_DIR (default build/); --cpu N
# pins it to core N, so one core's share is what is printed. Extra client options can be given
# in $TM_CLIENT_ARGS (for example a sound setting to compare).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
client=${BUILD_DIR:-$root/build}/app/trelmoor
seconds=10
settle=3
cpu=
cases=()
while (($#)); do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --cpu) cpu=$2; shift 2 ;;
    login|hall|table) cases+=("$1"); shift ;;
    *) echo "usage: $0 [--seconds S] [--settle S] [--cpu N] [login|hall|table]..." >&2; exit 2 ;;
  esac
done
((${#cases[@]})) || cases=(login hall table)
[[ -x $client ]] || { echo "no client at $client (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "no Xvfb (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb writes its number once it is ready.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$displayfd" display || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$display

ticks=$(getconf CLK_TCK)
# utime + stime of the whole process (every thread), in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {
  local name=$1; shift
  local pin=()
  [[ -n $cpu ]] && pin=(taskset -c "$cpu")
  TM_WRITABLE_DIR="$work/$name" "${pin[@]}" "$client" --window --seconds $((settle + seconds + 2)) "$@" \
    ${TM_CLIENT_ARGS:-} >"$work/$name.log" 2>&1 &
  local pid=$!
  sleep "$settle"
  local t0 c0 t1 c1 peak
  t0=$(date +%s.%N); c0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(date +%s.%N); c1=$(cpu_ticks "$pid")
  peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
  wait "$pid" || { echo "$name: the client failed" >&2; tail -5 "$work/$name.log" >&2; }
  awk -v n="$name" -v c=$((c1 - c0)) -v k="$ticks" -v a="$t0" -v b="$t1" -v m="$peak" \
    'BEGIN { printf "%-6s cpu %.3f s per wall s (%.2f s over %.1f s), peak memory %.1f MB\n", n, c / k / (b - a), c / k, b - a, m / 1024 }'
}

for c in "${cases[@]}"; do
  case "$c" in
    login) measure login ;;
    hall) measure hall --hall ;;
    table) measure table --live ;;
  esac
done
