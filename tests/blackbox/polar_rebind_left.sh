#!/usr/bin/env bash
# The player gives "left" to J on the options screen (Options, down to Left,
# Space, J): in the game J walks Santa left and the Left arrow, which J
# replaced, does not; settings.txt keeps it, and in the next run J still
# walks left. What Santa was given is read from the run's replay
# (last.replay: "L" is a press of left, "l" its release).
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
polar_launch

# The replay's events, without its header and end lines.
santa_events() { sed -n '2,/^end /p' "$POLAR_DIR/last.replay" | grep -v '^end '; }

sleep 0.5
xdotool key --window "$WINDOW" Down space
sleep 0.5
# Music, Effects, Full screen, Pause on focus loss, Up, Down, then Left.
xdotool key --window "$WINDOW" Down Down Down Down Down Down space j
sleep 0.3
xdotool key --window "$WINDOW" Escape Up
sleep 0.5
grep -qx 'key_left=J,A' "$POLAR_DIR/settings.txt" ||
    fail "settings.txt does not give left to J: $(cat "$POLAR_DIR/settings.txt" 2>&1)"

polar_play
sleep 1
xdotool keydown --window "$WINDOW" Left
sleep 0.6
xdotool keyup --window "$WINDOW" Left
sleep 0.2
xdotool keydown --window "$WINDOW" j
sleep 0.6
xdotool keyup --window "$WINDOW" j
sleep 0.2
xdotool key --window "$WINDOW" Escape
sleep 0.5
[ -f "$POLAR_DIR/last.replay" ] || fail "no replay of the game was kept"
events=$(santa_events | tr '\n' ' ')
echo "Santa was given: $events"
presses=$(santa_events | grep -oE '[0-9]+L' | wc -l)
releases=$(santa_events | grep -oE '[0-9]+l' | wc -l)
[ "$presses" -eq 1 ] && [ "$releases" -eq 1 ] ||
    fail "J and the Left arrow together gave Santa $presses presses of left, not one: $events"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0

# The next run remembers.
polar_start
polar_await_window
sleep 0.5
polar_play
sleep 1
xdotool keydown --window "$WINDOW" j
sleep 0.5
xdotool keyup --window "$WINDOW" j
sleep 0.2
xdotool key --window "$WINDOW" Escape
sleep 0.5
santa_events | grep -qE '[0-9]+L' || fail "in the next run J did not walk left: $(santa_events)"
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
echo "PASS: J walks Santa left, the Left arrow no longer does, and the next run remembers"
