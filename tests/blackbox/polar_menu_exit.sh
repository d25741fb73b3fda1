#!/usr/bin/env bash
# The player picks "Exit" on the start screen (Down, then Space): the game
# ends by itself with status 0 and the ten lines of a normal run.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start
polar_workdir "$TEST_OUTPUT_DIR/run"

polar_start
window=$(polar_window)
[ -n "$window" ] || fail "no polar window appeared"
xdotool key --window "$window" Down
xdotool key --window "$window" space
polar_wait
polar_expect_status 0
polar_expect_log "$POLAR_NORMAL_LOG"
echo "PASS"
