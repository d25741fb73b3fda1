#!/usr/bin/env bash
# Frames per second that polar actually draws during play, and ticks per
# second alongside, under a private Xvfb (Mesa's llvmpipe renders). A small
# preloaded library counts presented frames and tick events; the game is
# the shipped build, unchanged. Prints one line a second of play, then the
# averages. The ticks must stay at about 59.6 a second while frames drop.
# The same is then measured with the reference lighting (the loop over all
# 32 slots for every pixel) in the same run, and the ratio printed last.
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

# One session of play; prints the averages as "FRAMES TICKS" on the last line.
measure() {
    local label=$1 shader=${2:-} window start_line end_line t0 f0 k0 t1 f1 k1
    polar_workdir "$(mktemp -d)/run"
    if [ -n "$shader" ]; then
        ln -sf "$shader" "$POLAR_DIR/shader_lights.glsl"
    fi
    export FRAME_COUNTER_OUT=$POLAR_DIR/frame_counter.txt
    polar_start LD_PRELOAD="$counter"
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
    echo "== $label" >&2
    head -n 1 "$POLAR_DIR/GameLog.txt" >&2
    echo "elapsed_s frames ticks (cumulative, from the first presented frame)" >&2
    cat "$FRAME_COUNTER_OUT" >&2
    read -r t0 f0 k0 <<<"$start_line"
    read -r t1 f1 k1 <<<"$end_line"
    awk -v t="$(echo "$t1 - $t0" | bc)" -v f=$((f1 - f0)) -v k=$((k1 - k0)) -v l="$label" \
        'BEGIN { printf "%s: play %.1f s, %.1f frames/s drawn, %.2f ticks/s\n", l, t, f / t, k / t > "/dev/stderr"
                 printf "%.2f %.2f\n", f / t, k / t }'
}

# The shipped lighting, then the reference: the same game with the lighting
# loop over all 32 slots for every pixel (bench/naive_lights.glsl; the game's
# tiled draw then runs that loop in every tile).
ours=$(measure "shipped lighting")
naive=$(measure "naive 32-slot loop" "$repo/bench/naive_lights.glsl")
read -r ours_fps ours_ticks <<<"$ours"
read -r naive_fps naive_ticks <<<"$naive"
awk -v a="$ours_fps" -v b="$naive_fps" -v ta="$ours_ticks" -v tb="$naive_ticks" \
    'BEGIN { printf "shipped: %.1f frames/s (%.2f ticks/s); naive reference: %.1f frames/s (%.2f ticks/s); %.2fx\n", a, ta, b, tb, a / b }'
