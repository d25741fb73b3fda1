#!/usr/bin/env bash
# Frames per second that polar actually draws during play, ticks per second
# alongside, and the CPU share of one core the whole process uses (every
# thread, the software renderer's included), under a private Xvfb (Mesa's
# llvmpipe renders). A small preloaded library (bench/frame_counter.c) counts
# presented frames and tick events and reads the process's CPU time; the game
# is the shipped build, unchanged. Several ways of running it are measured in
# the same run, one after the other, so a machine shared with others loads
# them alike; each prints one line a second of play to stderr, then the
# averages, and a table closes the run.
#
# The ways, each "label|binary|arguments|lighting file|keys" (empty fields:
# the built game, no arguments, the shipped lighting, no keys; keys are
# pressed a second after "Play", before the measuring starts):
#   multisampled   --multisample=16, what the window asked for before the
#                  multisampling policy (the software renderer grants 4)
#   policy         the game as shipped: the policy decides (off here)
#   naive 32-slot  the policy, with the lighting loop over all 32 slots for
#                  every pixel (bench/naive_lights.glsl)
#   paused         the policy, the game paused with P (the picture is still
#                  drawn every tick, dimmed under "PAUSED")
# POLAR_BENCH_WAYS replaces the list (ways separated by ";"); a binary built
# from an older commit compares that commit with this one, e.g.
#   POLAR_BENCH_WAYS="before|/tmp/polar_old||;after|||" bench/polar_frame_rate.sh 10
# Usage: bench/polar_frame_rate.sh [SECONDS] [ROUNDS]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export POLAR_BIN=${POLAR_BIN:-$repo/build/polar/polar}
export GAME_DATA_DIR=${GAME_DATA_DIR:-$repo/build/data}
export HARNESS_DIR=${HARNESS_DIR:-$repo/tests/harness}
export HARNESS_BIN_DIR=${HARNESS_BIN_DIR:-$repo/build/tests/harness}
counter=${FRAME_COUNTER_LIB:-$repo/build/bench/libframe_counter.so}
seconds=${1:-12}
rounds=${2:-1}
ways=${POLAR_BENCH_WAYS:-"multisampled||--multisample=16|;policy|||;naive 32-slot|||$repo/bench/naive_lights.glsl;paused||||p"}
. "$HARNESS_DIR/polar.sh"
trap 'polar_session_stop' EXIT
polar_session_start

# One session of play; prints "FRAMES_PER_S TICKS_PER_S CPU_SHARE STARTUP_MS"
# last, the start-up being the time from starting the program to its first
# presented frame (the start screen's).
measure() {
    local label=$1 bin=${2:-$POLAR_BIN} args=$3 shader=$4 keys=$5 window start_line end_line
    local launched first
    polar_workdir "$(mktemp -d)/run"
    if [ -n "$shader" ]; then
        ln -sf "$shader" "$POLAR_DIR/shader_lights.glsl"
    fi
    export FRAME_COUNTER_OUT=$POLAR_DIR/frame_counter.txt
    launched=$(date +%s.%N)
    # shellcheck disable=SC2086  # the arguments are words
    (cd "$POLAR_DIR" && exec env LD_PRELOAD="$counter" "$bin" $args) \
        >"$POLAR_DIR/stdout.txt" 2>"$POLAR_DIR/stderr.txt" &
    POLAR_PID=$!
    window=$(polar_window)
    [ -n "$window" ] || fail "no window"
    # "Play" is the preselected entry of the start screen.
    xdotool key --window "$window" space
    sleep 1
    if [ -n "$keys" ]; then
        # shellcheck disable=SC2086  # the keys are words
        xdotool key --window "$window" $keys
    fi
    sleep 1
    start_line=$(tail -n 1 "$FRAME_COUNTER_OUT")
    sleep "$seconds"
    end_line=$(tail -n 1 "$FRAME_COUNTER_OUT")
    polar_close "$window"
    polar_wait
    first=$(awk '$2 == "first" { print $5 }' "$FRAME_COUNTER_OUT")
    {
        echo "== $label"
        head -n 1 "$POLAR_DIR/GameLog.txt"
        echo "elapsed_s frames ticks cpu_s (cumulative, from the first presented frame)"
        cat "$FRAME_COUNTER_OUT"
    } >&2
    awk -v a="$start_line" -v b="$end_line" -v l="$label" -v up="$(echo "$first - $launched" | bc)" 'BEGIN {
        split(a, s, " "); split(b, e, " "); t = e[1] - s[1]
        f = (e[2] - s[2]) / t; k = (e[3] - s[3]) / t; c = 100 * (e[4] - s[4]) / t
        printf "%s: play %.1f s, %.1f frames/s drawn, %.2f ticks/s, %.0f %% of a core, first frame after %.0f ms\n",
            l, t, f, k, c, 1000 * up > "/dev/stderr"
        printf "%.2f %.2f %.1f %.0f\n", f, k, c, 1000 * up }'
}

fail() { echo "FAIL: $*" >&2; exit 1; }

echo "load before: $(uptime)"
results=()
for round in $(seq 1 "$rounds"); do
    IFS=';' read -ra list <<<"$ways"
    for way in "${list[@]}"; do
        IFS='|' read -r label bin args shader keys <<<"$way"
        results+=("$label|$round|$(measure "$label" "$bin" "$args" "$shader" "$keys")")
    done
done
echo "load after:  $(uptime)"
printf '%-16s %5s %10s %9s %9s %11s %12s\n' way round frames/s ticks/s drawn% "cpu%/core" first_frame
for r in "${results[@]}"; do
    IFS='|' read -r label round figures <<<"$r"
    read -r f k c s <<<"$figures"
    awk -v l="$label" -v r="$round" -v f="$f" -v k="$k" -v c="$c" -v s="$s" \
        'BEGIN { printf "%-16s %5d %10.1f %9.2f %8.1f%% %10.0f%% %9d ms\n", l, r, f, k, 100 * f / k, c, s }'
done
