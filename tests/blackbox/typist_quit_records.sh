#!/usr/bin/env bash
# However a game ends mid-play (the close box, Ctrl+C or SIGTERM), the game
# quits at once and its result is recorded: a RESULT line and a line of the
# results file. Signals still end the program by the signal (128 + n).
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'frost\n' >"$SCRATCH/words"
results="$SCRATCH/results.tsv"
# The remembered pace: the slowest, so the word waits for its keys.
printf 'Learner\n' >"$SCRATCH/pace.txt"

# Columns: how the game ends | the exit status expected
cases=("close 0" "INT 130" "TERM 143")
recorded=0
for entry in "${cases[@]}"; do
    read -r how status <<<"$entry"
    : >"$SCRATCH/stdout.txt"
    typist_start
    wait_for_line 'key ' 10 || fail "the menu screen is not running ($how)"
    press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game ($how)"
    wait_for_line '^PACE: 4 px a frame \(Learner\)$' 3 || fail "no PACE line at Learner ($how)"
    player_keys type --delay 40 frost
    sleep 5.5
    started=$(date +%s.%N)
    if [ "$how" = close ]; then
        typist_close
    else
        kill -s "$how" "$GAME_PID"
    fi
    wait_exit 3 || fail "$how during a game did not end it within 3 s"
    ended=$(date +%s.%N)
    [ "$GAME_STATUS" -eq "$status" ] || fail "$how: status $GAME_STATUS, expected $status"
    stdout_lines | grep -Eq '^RESULT: [0-9]+ words, [0-9]+ WPM, [0-9]+ % accuracy$' ||
        fail "$how: no RESULT line"
    recorded=$((recorded + 1))
    [ "$(wc -l <"$results")" -eq $((recorded + 1)) ] ||
        fail "$how: results.tsv has $(wc -l <"$results") lines, expected $((recorded + 1))"
    echo "PASS ($how: ended in $(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f", b - a }') s, $(stdout_lines | grep '^RESULT: '))"
done
