#!/usr/bin/env bash
# Prints how long polar takes from process start until its window is mapped
# and until it logs "Starting main game loop...", under a private Xvfb.
# Usage: bench/polar_startup.sh [RUNS]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export POLAR_BIN=${POLAR_BIN:-$repo/build/polar/polar}
export GAME_DATA_DIR=${GAME_DATA_DIR:-$repo/data}
export HARNESS_DIR=${HARNESS_DIR:-$repo/tests/harness}
export HARNESS_BIN_DIR=${HARNESS_BIN_DIR:-$repo/build/tests/harness}
runs=${1:-5}
. "$HARNESS_DIR/polar.sh"
trap 'polar_stop; xvfb_stop' EXIT
xvfb_start
polar_workdir "$(mktemp -d)/run"

now_ms() { date +%s%3N; }

echo "run  window_mapped_ms  loop_started_ms"
for run in $(seq 1 "$runs"); do
    rm -f "$POLAR_DIR/GameLog.txt"
    start=$(now_ms)
    polar_start
    mapped="" started="" window=""
    # Poll every 5 ms; xdotool's own --sync waits in coarser steps.
    while [ -z "$mapped" ] || [ -z "$started" ]; do
        if [ -z "$mapped" ]; then
            window=$(xdotool search --onlyvisible --name '^polar$' 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] && mapped=$(($(now_ms) - start))
        fi
        if [ -z "$started" ] && grep -q "Starting main game loop" "$POLAR_DIR/GameLog.txt" 2>/dev/null; then
            started=$(($(now_ms) - start))
        fi
        [ $(($(now_ms) - start)) -lt 30000 ] || { echo "run $run: timed out" >&2; exit 1; }
        sleep 0.005
    done
    printf '%3d  %16d  %15d\n' "$run" "$mapped" "$started"
    polar_close "$window"
    polar_wait
done
