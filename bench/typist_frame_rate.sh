#!/usr/bin/env bash
# Frames per second typist draws on its menu and in the game, the CPU share of
# one core the whole process uses there (every thread, the software
# renderer's included), and the time from starting the program to its first
# presented frame, under a private Xvfb (Mesa's llvmpipe renders). The
# preloaded bench/frame_counter.c counts the frames and reads the CPU time;
# the game is the shipped build, unchanged. Several ways of running it are
# measured one after the other in the same run, each
# "label|binary|arguments|results file" (empty fields: the built game, no
# arguments, no results file in its folder):
#   multisampled   --multisample=4, the window as it was made before the
#                  multisampling policy
#   policy         the game as shipped: the policy decides (off here)
#   results       the policy, with a results file of 100,000 lines made by
#                 build/bench/typist_results_bench (start-up reads it)
#   fullscreen    the policy with --fullscreen: the 800 x 600 picture scaled
#                 onto the private X server's 1920 x 1080 screen
#   muted          the policy with the sound muted in settings.txt; every
#                  other way plays its sound into a private PulseAudio null
#                  sink, so "policy" against "muted" is what the sound costs
# A fifth field, when given, is the settings file's text (lines separated by
# spaces).
# TYPIST_BENCH_WAYS replaces the list (ways separated by ";"), e.g. to put a
# build of an older commit beside this one.
# Usage: bench/typist_frame_rate.sh [SECONDS] [ROUNDS]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
long_results=${TYPIST_BENCH_RESULTS:-/tmp/typist_bench_results.tsv}
ways=${TYPIST_BENCH_WAYS:-"multisampled||--multisample=4|;policy|||;results|||$long_results;fullscreen||--fullscreen|;muted||||mute=1"}
. "$repo/bench/typist_bench.inc"
. "$HARNESS_DIR/pulse.sh"
pulse_start || fail "no PulseAudio null sink"
trap 'pulse_stop; typist_cleanup' EXIT

# One run of the game; prints "STARTUP_MS MENU_FPS MENU_CPU GAME_FPS GAME_CPU".
measure() {
    local label=$1 bin=${2:-$TYPIST_BIN} args=$3 results_file=$4 settings=${5:-}
    local launched first a b menu game
    rm -f "$SCRATCH/results.tsv" "$SCRATCH/settings.txt"
    if [ -n "$settings" ]; then
        # shellcheck disable=SC2086  # one line a word
        printf '%s\n' $settings >"$SCRATCH/settings.txt"
    fi
    if [ -n "$results_file" ]; then
        [ -f "$results_file" ] || "$repo/build/bench/typist_results_bench" 100000 "$results_file" >&2
        cp "$results_file" "$SCRATCH/results.tsv"
    fi
    export FRAME_COUNTER_OUT=$SCRATCH/frame_counter.txt
    rm -f "$FRAME_COUNTER_OUT"
    launched=$(date +%s.%N)
    # shellcheck disable=SC2086  # the arguments are words
    (cd "$SCRATCH" && exec env LD_PRELOAD="$counter" "$bin" $args >stdout.txt 2>stderr.txt) &
    GAME_PID=$!
    WID=""
    for _ in $(seq 1 200); do
        WID=$(xdotool search --name '^Zindle!$' 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && break
        sleep 0.1
    done
    [ -n "$WID" ] || fail "no window"
    sleep 2
    a=$(grep -v '^#' "$FRAME_COUNTER_OUT" | tail -n 1)
    sleep "$seconds"
    b=$(grep -v '^#' "$FRAME_COUNTER_OUT" | tail -n 1)
    menu=$(rates "$a" "$b")
    press_enter_until "lines loaded" || fail "the game did not start"
    sleep 2
    a=$(tail -n 1 "$FRAME_COUNTER_OUT")
    sleep "$seconds"
    b=$(tail -n 1 "$FRAME_COUNTER_OUT")
    game=$(rates "$a" "$b")
    typist_close
    wait_exit 10 || fail "the game did not end"
    first=$(awk '$2 == "first" { print $5 }' "$FRAME_COUNTER_OUT")
    {
        echo "== $label"
        grep -a -i -E "multisampl|Display created|sound device" "$SCRATCH/stdout.txt" || true
        cat "$FRAME_COUNTER_OUT"
    } >&2
    echo "$(awk -v f="$first" -v l="$launched" 'BEGIN { printf "%.0f", 1000 * (f - l) }') $menu $game"
}

echo "load before: $(uptime)"
results=()
for round in $(seq 1 "$rounds"); do
    IFS=';' read -ra list <<<"$ways"
    for way in "${list[@]}"; do
        IFS='|' read -r label bin args file settings <<<"$way"
        results+=("$label|$round|$(measure "$label" "$bin" "$args" "$file" "$settings")")
    done
done
echo "load after:  $(uptime)"
printf '%-14s %5s %11s %13s %9s %13s %9s\n' way round first_frame menu_frames/s "cpu%" \
    game_frames/s "cpu%"
for r in "${results[@]}"; do
    IFS='|' read -r label round figures <<<"$r"
    read -r s mf mc gf gc <<<"$figures"
    printf '%-14s %5d %9d ms %13.1f %8d%% %13.1f %8d%%\n' "$label" "$round" "$s" "$mf" "$mc" "$gf" "$gc"
done
