#!/usr/bin/env bash
# A player with a one-word list: Enter on the menu, type the word. The
# console shows the list loaded, one "SIZE" line per key and "HIT"; the
# screen shows "Score 100".
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'zindle\n' >"$SCRATCH/words"
typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running"

press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"

# The word crosses the window in about half a second; a try that a word's
# escape cuts short ("FIM") is typed again.
hit=0
for try in 1 2 3 4 5 6; do
    player_keys type --delay 25 zindle
    if wait_for_line '^HIT$' 2; then
        hit=1
        break
    fi
done
[ "$hit" -eq 1 ] || fail "typing the word never scored"

# Six keys in order, the sixth completing the word (length 7 with its line
# feed, so SIZE reports 6).
stdout_lines | grep -E '^(SIZE: |HIT$)' | tr '\n' '|' >"$SCRATCH/rules.txt"
grep -q 'SIZE: 6 INDEX: 1|SIZE: 6 INDEX: 2|SIZE: 6 INDEX: 3|SIZE: 6 INDEX: 4|SIZE: 6 INDEX: 5|SIZE: 6 INDEX: 6|HIT|' \
    "$SCRATCH/rules.txt" || fail "no run of SIZE lines 1 to 6 followed by HIT: $(cat "$SCRATCH/rules.txt")"
[ "$(stdout_lines | grep -c '^HIT$')" -eq 1 ] || fail "more than one word scored"

# The score: a few screenshots, in case the word or a particle passes over it.
shown=0
for shot in 1 2 3; do
    sleep 0.4
    import -window "$WID" "$SCRATCH/score$shot.png"
    if "$HARNESS_BIN_DIR/typist_score_check" "$SCRATCH/score$shot.png" \
        "$SCRATCH/res/hippie.ttf" 100 | tee "$SCRATCH/score$shot.txt"; then
        shown=1
        break
    fi
done
[ "$shown" -eq 1 ] || fail "no screenshot shows Score 100"

typist_close  # a close request in the game ends it
wait_exit 10 || fail "the game did not end on close"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "PASS"
