#!/usr/bin/env bash
# Weak keys chosen, and the weak key is q, but no word of the list holds a q:
# the game draws from all words, and everything says so. The POOL line has no
# q, the RESULT line names no key practised, and results.tsv records the
# game as All, not Weak keys.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'frost\nember\n' >"$SCRATCH/plain"
printf 'character\tright\twrong\ttimed\tmilliseconds\nU+0071\t30\t30\t20\t6000\n' >"$SCRATCH/keys.tsv"
printf 'Weak keys\n' >"$SCRATCH/words_mode.txt"

typist_start --words plain --speed 4
wait_for_line 'key ' 10 || fail "the menu screen is not running"
started=$SECONDS
press_enter_until '^2 lines loaded!$' || fail "Enter did not start the game"
wait_for_line '^POOL: ' 3 || fail "the game printed no POOL line"
stdout_lines | grep '^POOL: ' | grep -qi q && fail "the pool holds a q: $(stdout_lines | grep '^POOL: ')"
# A key, and 5 s or more: the game is recorded.
player_keys type --delay 40 f
while [ $((SECONDS - started)) -lt 7 ]; do sleep 0.2; done
player_keys key Escape
wait_for_line '^RESULT: ' 3 || fail "Escape gave no RESULT line"
result=$(stdout_lines | grep '^RESULT: ')
echo "$result"
case "$result" in *practised*) fail "the RESULT line names keys practised: $result" ;; esac
player_keys key Escape
wait_exit 10 || fail "Escape on the card did not quit"
cp "$SCRATCH/results.tsv" "$OUT/" || true
[ "$(tail -n +2 "$SCRATCH/results.tsv" | wc -l)" -eq 1 ] || fail "results.tsv holds no game"
mode=$(tail -n 1 "$SCRATCH/results.tsv" | cut -f 11)
[ "$mode" = All ] || fail "results.tsv records the game as '$mode', drawn from all words"
echo "PASS (a practice draw that fell back to all words is recorded as All)"
