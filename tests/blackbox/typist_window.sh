#!/usr/bin/env bash
# The typing game opens an 800 x 600 window titled "Zindle!", logs through
# LogCustom, goes from the menu to the game on the first close request and
# ends with status 0 on the second. Escape also starts the game from the
# menu; in the game it ends the game with its results card, and on the card
# it quits with status 0.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'frost\nember\n' >"$SCRATCH/words"
typist_start

geometry=$(xdotool getwindowgeometry "$WID")
echo "$geometry"
echo "$geometry" | grep -q 'Geometry: 800x600' || fail "window is not 800 x 600"
[ "$(xdotool getwindowname "$WID")" = "Zindle!" ] || fail "title is not Zindle!"

# After the callback is installed, library lines carry time and label.
wait_for_line '^\[[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\] \[INFO\] : ' 10 ||
    fail "no LogCustom line on standard output"
wait_for_line 'key ' 10 || fail "the menu screen is not running"
# On this software renderer the window is made without multisampling.
stdout_lines | grep -q '^INFO: Display created without: samples 4 (got 0); multisampling off: software renderer (llvmpipe' ||
    fail "no line saying the window was made without multisampling"

typist_close  # on the menu: the game starts instead of quitting
wait_for_line '^2 lines loaded!$' 10 || fail "closing the menu did not start the game"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the first close request"
import -window "$WID" "$SCRATCH/game.png"

typist_close  # in the game: the program ends
wait_exit 10 || fail "the game did not end after the second close request"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS, expected 0"
# The close at the end goes through LogCustom.
stdout_lines | grep -Eq '\] \[INFO\] : Window closed successfully$' || fail "no clean shutdown logged"
echo "PASS (close box)"

# Escape: menu to game, game to its results card, card to exit.
press_escape() {
    player_keys keydown Escape
    sleep 0.1
    xdotool keyup Escape
}
: >"$SCRATCH/stdout.txt"
typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running (second run)"
press_escape
wait_for_line '^2 lines loaded!$' 10 || fail "Escape on the menu did not start the game"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended after the first Escape"
press_escape
wait_for_line '^RESULT: 0 words, 0 WPM, 0 % accuracy$' 10 || fail "Escape in the game gave no RESULT"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended on the game's Escape, not at its card"
press_escape
wait_exit 10 || fail "the program did not end on Escape on the results card"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after Escape, expected 0"
echo "PASS (Escape)"
