#!/usr/bin/env bash
# The mouse alone starts a game: a click on "Play" opens the level select, a
# click on its first level plays it. The pointer, shown on the menus, hides
# in play; Escape then ends the game (its RESULT line in the log).
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
polar_launch
sleep 0.5
# "Play" is the first entry, its text from y 380 (30 pixels high).
xdotool mousemove --window "$WINDOW" 640 395 click 1
sleep 0.5
# The level select's first row, from y 390.
xdotool mousemove --window "$WINDOW" 420 405 click 1
sleep 1.5
xdotool key --window "$WINDOW" Escape
sleep 0.5
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -qE '^Log:  RESULT: quit in 0:0[0-9], 0 alarms, 0 lives lost$' "$POLAR_DIR/GameLog.txt" ||
    fail "no game was played after the two clicks: $(polar_log)"
echo "PASS: a click on Play and one on the level start a game"
