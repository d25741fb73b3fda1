#!/usr/bin/env bash
# Ctrl+C (SIGINT) and SIGTERM end the typing game at once, on the menu, in
# the game and on the progress screen opened from the results card, as they
# end any program: the menu does not take them for a close request and start
# the game. Started with SIGINT ignored (a script's
# background job, a wrapper that keeps Ctrl+C), the game keeps it ignored and
# plays on.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'frost\nember\n' >"$SCRATCH/words"

# Columns: signal | its number | the screen it arrives on
cases=("INT 2 menu" "TERM 15 menu" "INT 2 game" "TERM 15 game" "INT 2 progress" "TERM 15 progress")
for entry in "${cases[@]}"; do
    read -r signal number screen <<<"$entry"
    : >"$SCRATCH/stdout.txt"
    typist_start
    wait_for_line 'key ' 10 || fail "the menu screen is not running ($entry)"
    if [ "$screen" != menu ]; then
        press_enter_until '^2 lines loaded!$' || fail "Enter did not start the game ($entry)"
        wait_for_line '^\[.*\] \[INFO\] : .*' 1 || true
    fi
    if [ "$screen" = progress ]; then
        # Escape: the card; Tab, held as a finger holds it: the progress screen.
        player_keys key Escape
        wait_for_line '^RESULT: ' 3 || fail "Escape did not end the game ($entry)"
        for _ in 1 2 3; do
            player_keys keydown Tab
            sleep 0.1
            xdotool keyup Tab
            wait_for_line '^PROGRESS: ' 2 && break
        done
        wait_for_line '^PROGRESS: ' 1 || fail "Tab on the card did not open the progress screen"
    fi
    kill -s "$signal" "$GAME_PID"
    wait_exit 3 || fail "SIG$signal on the $screen did not end the game within 3 s"
    [ "$GAME_STATUS" -eq $((128 + number)) ] ||
        fail "SIG$signal on the $screen: status $GAME_STATUS, expected $((128 + number)) (ended by the signal)"
    if [ "$screen" = menu ] && stdout_lines | grep -q 'lines loaded!'; then
        fail "SIG$signal on the menu started the game"
    fi
    echo "PASS (SIG$signal on the $screen)"
done

# Started with SIGINT ignored: Ctrl+C during a game changes nothing, the game
# plays on and the close box still ends it normally.
: >"$SCRATCH/stdout.txt"
TYPIST_SIGINT=--ignore-signal=INT typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running (SIGINT ignored)"
press_enter_until '^2 lines loaded!$' || fail "Enter did not start the game (SIGINT ignored)"
kill -s INT "$GAME_PID"
if wait_exit 2; then
    fail "SIGINT ignored at start-up ended the game (status $GAME_STATUS)"
fi
typist_close
wait_exit 10 || fail "the game did not end on close after an ignored SIGINT"
[ "$GAME_STATUS" -eq 0 ] || fail "closed after an ignored SIGINT: status $GAME_STATUS, expected 0"
echo "PASS (SIGINT ignored at start-up stays ignored)"
