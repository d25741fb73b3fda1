#!/usr/bin/env bash
# The player presses Space to play, waits for the picture to fade in and
# closes the window during play: frames of play reach the window (the HUD's
# white counters), and the run still ends with status 0 and the ten lines,
# with the RESULT line of the game left by closing it.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
polar_launch
# Space works at once, even during the start screen's fade-in.
sleep 1
polar_play

# Play fades in over 200 ticks; the lives and fish counters are drawn in white
# at the top right on every frame of play.
sleep 5
counters=$(screen_count_colour 180x40+1100+25 '#FFFFFF')
[ "$counters" -gt 30 ] || fail "no HUD counters on screen during play ($counters px)"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_log_with_quits 1
echo "PASS"
