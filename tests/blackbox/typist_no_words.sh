#!/usr/bin/env bash
# Without a word list the game still plays: one warning line through the
# library's log, then words from the built-in list slide by and escape.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running"

press_enter_until 'built-in list' || fail "no warning about the missing word list"
warning='^\[[0-9-]{10} [0-9:]{8}\] \[WARN\] : TYPIST: word list "words" could not be opened, playing with the built-in list$'
[ "$(stdout_lines | grep -Ec "$warning")" -eq 1 ] ||
    fail "expected exactly one warning line: $(stdout_lines | grep -a 'built-in' || true)"
stdout_lines | grep -q 'lines loaded!' && fail "a missing file must not report lines loaded"

# Untyped words leave on the left and are replaced, again and again.
for i in $(seq 1 100); do
    [ "$(stdout_lines | grep -c '^FIM$')" -ge 2 ] && break
    sleep 0.1
done
[ "$(stdout_lines | grep -c '^FIM$')" -ge 2 ] || fail "words do not cross the window"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game stopped"
import -window "$WID" "$SCRATCH/game.png"

typist_close
wait_exit 10 || fail "the game did not end on close"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "PASS"
