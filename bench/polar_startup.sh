#!/usr/bin/env bash
# Prints how long polar takes from process start until it presents its
# first frame (the time the preloaded frame counter writes), under a private
# Xvfb and PulseAudio as a player's desktop has, and the median of the runs.
# Given more than one build, the builds take turns run by run, so a busy
# moment of a shared machine falls on all of them alike.
# Usage: bench/polar_startup.sh [RUNS] [POLAR_BINARY...]
#   (default: build/polar/polar, after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
export GAME_DATA_DIR=${GAME_DATA_DIR:-$repo/build/data}
export HARNESS_DIR=${HARNESS_DIR:-$repo/tests/harness}
export HARNESS_BIN_DIR=${HARNESS_BIN_DIR:-$repo/build/tests/harness}
runs=${1:-5}
shift || true
binaries=("$@")
[ ${#binaries[@]} -gt 0 ] || binaries=("$repo/build/polar/polar")
counter=${FRAME_COUNTER_LIB:-$repo/build/bench/libframe_counter.so}
. "$HARNESS_DIR/polar.sh"
trap 'polar_stop; polar_session_stop' EXIT
polar_session_start
polar_workdir "$(mktemp -d)/run"
results=$(mktemp)

# Whether a file has a line that begins with the text; bash alone, so the
# polling starts no process that would compete with the game for the CPU.
has_line() {
    local line
    [ -f "$1" ] || return 1
    while IFS= read -r line; do
        [[ $line == "$2"* ]] && return 0
    done <"$1"
    return 1
}

# One start of a build; prints the milliseconds to its first frame.
first_frame_ms() {
    local launched waited=0
    export POLAR_BIN=$1 FRAME_COUNTER_OUT=$POLAR_DIR/frame_counter.txt
    rm -f "$FRAME_COUNTER_OUT" "$POLAR_DIR/GameLog.txt"
    # The X server and the sound server finish with the previous run first;
    # without the pause a build measured right after another lost about 80 ms.
    sleep 1
    launched=$(date +%s.%N)
    polar_start LD_PRELOAD="$counter"
    # Coarse polling: the time read is the game's own, and a busier loop
    # measurably slows the game's start on two cores.
    while ! has_line "$FRAME_COUNTER_OUT" "# first frame at"; do
        waited=$((waited + 1))
        [ "$waited" -lt 600 ] || { echo "no first frame from $1" >&2; exit 1; }
        sleep 0.05
    done
    awk -v l="$launched" '/^# first frame at/ { printf "%.0f\n", 1000 * ($5 - l) }' \
        "$FRAME_COUNTER_OUT"
    polar_close "$(polar_window)"
    polar_wait
}

echo "run  first_frame_ms  build"
for run in $(seq 1 "$runs"); do
    for index in "${!binaries[@]}"; do
        ms=$(first_frame_ms "${binaries[$index]}")
        printf '%3d  %14d  %s\n' "$run" "$ms" "${binaries[$index]}"
        echo "$index $ms" >>"$results"
    done
done
for index in "${!binaries[@]}"; do
    awk -v i="$index" '$1 == i { print $2 }' "$results" | sort -n |
        awk -v b="${binaries[$index]}" '{ ms[NR] = $1 }
            END { printf "median of %d runs: first frame after %d ms  %s\n", NR, ms[int((NR + 1) / 2)], b }'
done
rm -f "$results"
