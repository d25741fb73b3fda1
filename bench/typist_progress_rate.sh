#!/usr/bin/env bash
# The progress screen's cost under a private Xvfb (Mesa's llvmpipe renders):
# frames a second and the CPU share of one core for the whole process (every
# thread, the software renderer's included) on the menu and then on the
# progress screen (Tab), in the same run, with a year of daily play recorded
# (10,000 results and 200 characters of key statistics, made by
# build/bench/typist_trainer_bench): 30 points on the chart, ten weakest keys
# in four scripts. The preloaded bench/frame_counter.c counts; the game is
# the shipped build, unchanged. Then the start-up figures of the same files.
# Usage: bench/typist_progress_rate.sh [SECONDS] [ROUNDS]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/bench/typist_bench.inc"
"$repo/build/bench/typist_trainer_bench" 10000 200 "$SCRATCH" >"$SCRATCH/startup.txt"

# One run: prints "MENU_FPS MENU_CPU PROGRESS_FPS PROGRESS_CPU".
measure() {
    local a b menu progress
    export FRAME_COUNTER_OUT=$SCRATCH/frame_counter.txt
    rm -f "$FRAME_COUNTER_OUT"
    : >"$SCRATCH/stdout.txt"
    (cd "$SCRATCH" && exec env LD_PRELOAD="$counter" "$TYPIST_BIN" --speed 4 >stdout.txt 2>stderr.txt) &
    GAME_PID=$!
    WID=""
    for _ in $(seq 1 200); do
        WID=$(xdotool search --name '^Zindle!$' 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && break
        sleep 0.1
    done
    [ -n "$WID" ] || fail "no window"
    for _ in $(seq 1 50); do
        [ -s "$FRAME_COUNTER_OUT" ] && break
        sleep 0.1
    done
    sleep 2
    a=$(grep -v '^#' "$FRAME_COUNTER_OUT" | tail -n 1)
    sleep "$seconds"
    b=$(grep -v '^#' "$FRAME_COUNTER_OUT" | tail -n 1)
    menu=$(rates "$a" "$b")
    player_keys keydown Tab
    sleep 0.12
    xdotool keyup Tab
    wait_for_line '^PROGRESS: 30 games, 10 keys' 5 || fail "Tab did not show 30 games and 10 keys"
    sleep 2
    a=$(tail -n 1 "$FRAME_COUNTER_OUT")
    sleep "$seconds"
    b=$(tail -n 1 "$FRAME_COUNTER_OUT")
    progress=$(rates "$a" "$b")
    import -window "$WID" "$SCRATCH/progress.png" 2>/dev/null || true
    typist_close
    sleep 0.5
    typist_kill
    echo "$menu $progress"
}

echo "load before: $(uptime)"
results=()
for round in $(seq 1 "$rounds"); do
    results+=("$round|$(measure)")
done
echo "load after:  $(uptime)"
# CPU a frame, and the share of a core that makes at 60 frames a second: on
# a loaded machine fewer frames are drawn, but each costs what it costs.
printf '%5s %13s %6s %10s %17s %6s %10s %12s\n' round menu_frames/s "cpu%" "cpu_ms/fr" \
    progress_frames/s "cpu%" "cpu_ms/fr" "cpu%_at_60"
for r in "${results[@]}"; do
    IFS='|' read -r round figures <<<"$r"
    read -r mf mc pf pc <<<"$figures"
    awk -v r="$round" -v mf="$mf" -v mc="$mc" -v pf="$pf" -v pc="$pc" 'BEGIN {
        mm = mf > 0 ? 10 * mc / mf : 0; pm = pf > 0 ? 10 * pc / pf : 0
        printf "%5d %13.1f %5d%% %10.2f %17.1f %5d%% %10.2f %11.0f%%\n", r, mf, mc, mm, pf, pc, pm, pm * 6 }'
done
cat "$SCRATCH/startup.txt"
