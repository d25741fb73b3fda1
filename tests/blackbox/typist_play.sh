#!/usr/bin/env bash
# A player with a one-word list: Enter on the menu, type the word. The
# console shows the list loaded, one "SIZE" line per key and "HIT"; the
# screen shows "Score 100".
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'zindle\n' >"$SCRATCH/words"
# Two pixels a frame: the word stays on screen for seconds while it is typed
# (at the game's own pace it crosses the window in about half a second).
typist_start --speed 2
wait_for_line 'key ' 10 || fail "the menu screen is not running"

press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"
player_keys type --delay 25 zindle
wait_for_line '^HIT$' 5 || fail "typing the word did not score: $(stdout_lines | grep -E '^(SIZE|FIM)' | tr '\n' '|')"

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
