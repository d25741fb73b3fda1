#!/usr/bin/env bash
# How fast `polar --replay FILE --verify` checks the built-in level's won run,
# as a multiple of the time the run took to play (target: 50 times or more).
# The won route is planned and recorded with the game's own code
# (polar_blackbox_helper plan game, then record), then checked RUNS times;
# each check's wall time counts its whole process (start-up, level, art).
# Usage: bench/polar_replay_verify.sh [RUNS]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export GAME_DATA_DIR=${GAME_DATA_DIR:-$repo/build/data}
export HARNESS_DIR=${HARNESS_DIR:-$repo/tests/harness}
export HARNESS_BIN_DIR=${HARNESS_BIN_DIR:-$repo/build/tests/harness}
POLAR_BIN=${POLAR_BIN:-$repo/build/polar/polar}
runs=${1:-10}
tick_seconds=0.016766666666666666
. "$HARNESS_DIR/polar.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
polar_workdir "$work/run"
cd "$POLAR_DIR"
"$HARNESS_BIN_DIR/polar_blackbox_helper" plan game >"$work/route.txt"
"$HARNESS_BIN_DIR/polar_blackbox_helper" record "$work/route.txt" "$work/won.replay" >/dev/null
ticks=$(sed -n '1s/.*; ticks \([0-9]*\)$/\1/p' "$work/won.replay")
echo "the won run: $ticks ticks, $(wc -c <"$work/won.replay") bytes"
times=()
for ((run = 1; run <= runs; run++)); do
    start=$(date +%s.%N)
    "$POLAR_BIN" --replay "$work/won.replay" --verify >/dev/null
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }')")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
awk -v n="$ticks" -v t="$tick_seconds" -v m="$median" 'BEGIN {
    played = n * t
    printf "played in %.1f s, checked in %.3f s (median of the runs): %.0f times real time\n",
        played, m, played / m }'
