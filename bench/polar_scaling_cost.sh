#!/usr/bin/env bash
# What the full-screen scaling costs polar in frames a second under Mesa's
# software renderer: the same play measured in the game's own 1280 x 720
# window (drawn directly) and with --fullscreen on the 1920 x 1080 screen
# (drawn into the off-screen picture, scaled by 1.5 onto the window), in one
# run. Frames and ticks are counted by the preloaded frame counter, as in
# bench/polar_frame_rate.sh.
# Usage: bench/polar_scaling_cost.sh [SECONDS]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export POLAR_BIN=${POLAR_BIN:-$repo/build/polar/polar}
export GAME_DATA_DIR=${GAME_DATA_DIR:-$repo/build/data}
export HARNESS_DIR=${HARNESS_DIR:-$repo/tests/harness}
export HARNESS_BIN_DIR=${HARNESS_BIN_DIR:-$repo/build/tests/harness}
counter=${FRAME_COUNTER_LIB:-$repo/build/bench/libframe_counter.so}
seconds=${1:-12}
. "$HARNESS_DIR/polar.sh"
trap 'polar_session_stop' EXIT
polar_session_start

# One session of play with the given options; prints "FRAMES TICKS".
measure() {
    local label=$1 window start_line end_line t0 f0 k0 t1 f1 k1
    shift
    polar_workdir "$(mktemp -d)/run"
    export FRAME_COUNTER_OUT=$POLAR_DIR/frame_counter.txt
    (cd "$POLAR_DIR" && exec env LD_PRELOAD="$counter" "$POLAR_BIN" "$@") \
        >"$POLAR_DIR/stdout.txt" 2>"$POLAR_DIR/stderr.txt" &
    POLAR_PID=$!
    window=$(polar_window)
    [ -n "$window" ] || fail "no window"
    echo "== $label: window $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')" >&2
    # "Play" is the preselected entry of the start screen.
    xdotool key --window "$window" space
    sleep 2
    start_line=$(tail -n 1 "$FRAME_COUNTER_OUT")
    sleep "$seconds"
    end_line=$(tail -n 1 "$FRAME_COUNTER_OUT")
    polar_close "$window"
    polar_wait
    read -r t0 f0 k0 c0 <<<"$start_line"
    read -r t1 f1 k1 c1 <<<"$end_line"
    awk -v t="$(echo "$t1 - $t0" | bc)" -v f=$((f1 - f0)) -v k=$((k1 - k0)) -v l="$label" \
        -v c="$(echo "$c1 - $c0" | bc)" \
        'BEGIN { printf "%s: play %.1f s, %.1f frames/s drawn, %.2f ticks/s, %.1f CPU ms a frame\n", l, t, f / t, k / t, 1000 * c / f > "/dev/stderr"
                 printf "%.2f %.2f %.2f\n", f / t, k / t, 1000 * c / f }'
}

native=$(measure "1280x720 window, drawn directly")
scaled=$(measure "--fullscreen on 1920x1080, scaled 1.5x" --fullscreen)
read -r native_fps native_ticks native_cpu <<<"$native"
read -r scaled_fps scaled_ticks scaled_cpu <<<"$scaled"
awk -v a="$native_fps" -v b="$scaled_fps" -v ta="$native_ticks" -v tb="$scaled_ticks" \
    -v ca="$native_cpu" -v cb="$scaled_cpu" \
    'BEGIN { printf "window: %.1f frames/s (%.2f ticks/s, %.1f CPU ms a frame); full screen scaled: %.1f frames/s (%.2f ticks/s, %.1f CPU ms a frame); scaling keeps %.0f %% of the frames and adds %.1f CPU ms a frame\n", a, ta, ca, b, tb, cb, 100 * b / a, cb - ca }'
