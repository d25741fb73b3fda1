#!/usr/bin/env bash
# Frames per second that polar actually draws during play, and ticks per
# second alongside, under a private Xvfb (Mesa's llvmpipe renders). A small
# preloaded library counts presented frames and tick events; the game is
# the shipped build, unchanged. Prints one line a second of play, then the
# averages. The ticks must stay at about 59.6 a second while frames drop.
# Usage: bench/polar_frame_rate.sh [SECONDS]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export POLAR_BIN=${POLAR_BIN:-$repo/build/polar/polar}
export GAME_DATA_DIR=${GAME_DATA_DIR:-$repo/data}
export HARNESS_DIR=${HARNESS_DIR:-$repo/tests/harness}
export HARNESS_BIN_DIR=${HARNESS_BIN_DIR:-$repo/build/tests/harness}
counter=${FRAME_COUNTER_LIB:-$repo/build/bench/libframe_counter.so}
seconds=${1:-12}
. "$HARNESS_DIR/polar.sh"
trap 'polar_session_stop' EXIT
polar_session_start
polar_workdir "$(mktemp -d)/run"
export FRAME_COUNTER_OUT=$POLAR_DIR/frame_counter.txt

LD_PRELOAD=$counter polar_start
window=$(polar_window)
[ -n "$window" ] || fail "no window"
# "Play" is the preselected entry of the start screen.
xdotool key --window "$window" space
sleep 2
start_line=$(tail -n 1 "$FRAME_COUNTER_OUT")
sleep "$seconds"
end_line=$(tail -n 1 "$FRAME_COUNTER_OUT")
polar_close "$window"
polar_wait
head -n 1 "$POLAR_DIR/GameLog.txt"
echo "elapsed_s frames ticks (cumulative, from the first presented frame)"
cat "$FRAME_COUNTER_OUT"
read -r t0 f0 k0 <<<"$start_line"
read -r t1 f1 k1 <<<"$end_line"
awk -v t="$(echo "$t1 - $t0" | bc)" -v f=$((f1 - f0)) -v k=$((k1 - k0)) \
    'BEGIN { printf "play: %.1f s, %.1f frames/s drawn, %.2f ticks/s\n", t, f / t, k / t }'
