#!/usr/bin/env bash
# The player starts a game with Space, presses Escape during play and is back
# on the start screen, which fades in again; closing the window there ends the
# run normally.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
polar_launch
sleep 1
polar_play
# Play fades in over 200 ticks; half-way the counters already show, grey.
sleep 2
counters=$(screen_count_lit 180x40+1100+25)
[ "$counters" -gt 30 ] || fail "no HUD counters after Space ($counters px)"
xdotool key --window "$WINDOW" Escape

# Back on the start screen: after its fade-in the menu shows again, which
# frames of play never draw.
sleep 5
highlight=$(screen_count_colour 400x45+440+375 '#FFFA64')
[ "$highlight" -gt 50 ] || fail "no start screen menu after Escape ($highlight px)"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_log_with_quits 1
echo "PASS"
