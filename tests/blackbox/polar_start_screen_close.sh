#!/usr/bin/env bash
# The player starts polar, watches the title fade in and closes the window
# from the start screen: a 1280x720 window, the menu with "Play" highlighted,
# exit status 0 and the ten lines of a normal run.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
polar_launch
geometry=$(xdotool getwindowgeometry "$WINDOW" | grep Geometry)
[[ "$geometry" == *"1280x720"* ]] || fail "window is $geometry"

# The fade-in takes 200 ticks (about 3.4 s); then ">Play<" is highlighted.
sleep 5
highlight=$(screen_count_colour 400x45+440+375 '#FFFA64')
[ "$highlight" -gt 50 ] || fail "no highlighted menu entry on the start screen ($highlight px)"
import -window root -crop 1280x720+0+0 "$TEST_OUTPUT_DIR/start_screen.png"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_log "$POLAR_NORMAL_LOG"
# The log is the only report; nothing goes to the console.
[ ! -s "$POLAR_DIR/stdout.txt" ] || fail "polar wrote to standard output"
echo "PASS"
