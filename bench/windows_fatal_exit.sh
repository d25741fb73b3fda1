#!/usr/bin/env bash
# polar.exe ending on a missing file, over and over, under Wine and with the
# machine made busy: each run must end with the file's status (243 without
# gfx/title.png, which is found missing once the sound and the window run).
# Counts the runs that ended so, those that hung and those that crashed
# ("Unhandled page fault"): the library's shutdown once ran beside the
# sound's threads there and crashed a few runs in twenty-five under load.
# The Windows tests' fixture makes the zips and the Wine prefix first.
# Usage: bench/windows_fatal_exit.sh [RUNS] [BUSY_LOOPS]   (from the checkout,
# with a built build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-25}
busy=${2:-$(nproc)}
work=$(mktemp -d)
chmod a+rx "$work"  # Wine runs as the unprivileged player
export WINDOWS_TEST_DIR=$work/shared BUILD_DIR=$repo/build HARNESS_DIR=$repo/tests/harness
export HARNESS_BIN_DIR=$repo/build/tests/harness TEST_OUTPUT_DIR=$work/out
"$repo/tests/windows/windows_fixture.sh" setup
. "$repo/tests/windows/wine.sh"
wine_test_setup
busy_pids=()
finish() {
    [ "${#busy_pids[@]}" -eq 0 ] || kill "${busy_pids[@]}" 2>/dev/null || true
    wine_session_stop
    "$repo/tests/windows/windows_fixture.sh" cleanup || true
    rm -rf "$work"
}
trap finish EXIT
wine_session_start
game="$GAMES_DIR/polar"
mv "$game/gfx/title.png" "$game/gfx/title.png.away"
for _ in $(seq 1 "$busy"); do
    sh -c 'while :; do :; done' &
    busy_pids+=($!)
done

ended=0 hung=0 crashed=0 other=0
for _ in $(seq 1 "$runs"); do
    rm -f "$game/GameLog.txt"
    game_start "$game" polar.exe
    if game_wait 20; then
        if [ "$GAME_STATUS" = 243 ]; then ended=$((ended + 1)); else other=$((other + 1)); fi
    else
        hung=$((hung + 1))
        kill -9 "$GAME_PID" 2>/dev/null || true
        as_player wineserver -k 2>/dev/null || true
        GAME_PID=""
    fi
    if grep -q 'Unhandled page fault' "$SCRATCH/stderr.txt"; then crashed=$((crashed + 1)); fi
done
echo "polar.exe without gfx/title.png, $runs runs beside $busy busy loops:" \
    "$ended ended with 243, $other with another status, $hung hung, $crashed crashed"
