#!/usr/bin/env bash
# The player picks "Exit" on the start screen (Down twice, then Space): the game
# ends by itself with status 0 and the ten lines of a normal run.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
polar_launch
xdotool key --window "$WINDOW" Down Down
xdotool key --window "$WINDOW" space
polar_wait
polar_expect_status 0
polar_expect_log "$POLAR_NORMAL_LOG"
echo "PASS"
