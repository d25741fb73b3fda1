#!/usr/bin/env bash
# A text typed in order (--text): three sentences, their words one after
# another on standard output (WORD: lines) with their punctuation. The
# player types the first words, lets "quick," escape, types on to the end;
# the card names it missed, and Enter plays it again, alone. texts.tsv keeps
# the place of a text left before its end: a new run goes on from there.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'Snow fell. The quick, brown fox ran!\nIt sat by the fire.\n' >"$SCRATCH/three.txt"
expected="Snow fell. The quick, brown fox ran! It sat by the fire."

words_shown() {
    stdout_lines | grep '^WORD: ' | sed 's/^WORD: //' | tr '\n' ' ' | sed 's/ $//'
}
# Waits until the game shows the n-th word.
wait_word() {
    local n=$1
    for _ in $(seq 1 100); do
        [ "$(stdout_lines | grep -c '^WORD: ' || true)" -ge "$n" ] && return 0
        sleep 0.1
    done
    return 1
}

# A slow pace: a word crosses the window in 4 s, time to type it, and the
# one left alone escapes in that time.
typist_start --words /dev/null --text three.txt --speed 3
wait_for_line 'key ' 10 || fail "the menu screen is not running"
wait_for_line '^TEXT: "three.txt", 12 words, from word 1$' 1 || fail "no TEXT line: $(stdout_lines | grep TEXT || true)"
press_enter_until '^WORD: Snow$' || fail "the text's first word is not Snow"
n=1
for word in Snow fell. The; do
    wait_word "$n" || fail "word $n did not come"
    type_until_hit "$word" || fail "typing $word did not score"
    n=$((n + 1))
done
# quick, is left to escape (the FIM line), then the rest is typed.
wait_word 4 || fail "quick, did not come"
for _ in $(seq 1 150); do
    stdout_lines | grep -q '^FIM$' && break
    sleep 0.1
done
stdout_lines | grep -q '^FIM$' || fail "quick, did not escape"
n=5
for word in brown fox ran! It sat by the fire.; do
    wait_word "$n" || fail "word $n did not come"
    type_until_hit "$word" || fail "typing $word did not score"
    n=$((n + 1))
done
wait_for_line '^MISSED: ' 5 || fail "the text's end gave no card"
[ "$(words_shown)" = "$expected" ] || fail "words out of order: $(words_shown)"
stdout_lines | grep -qx 'MISSED: 1 quick,' || fail "$(stdout_lines | grep '^MISSED: ')"
sleep 0.5
import -window "$WID" "$SCRATCH/card.png"
tail -n +2 "$SCRATCH/results.tsv" | cut -f 11 | grep -qx 'Text' || fail "results.tsv does not say Text"

# Enter: the missed word again, and only it.
key_press Return
wait_word 13 || fail "Enter on the card did not play the missed word"
[ "$(stdout_lines | grep '^WORD: ' | sed -n 13p)" = "WORD: quick," ] || fail "the replay is not quick,"
type_until_hit 'quick,' || fail "typing quick, did not score"
for _ in $(seq 1 50); do
    [ "$(stdout_lines | grep -c '^MISSED: ')" -ge 2 ] && break
    sleep 0.1
done
stdout_lines | grep '^MISSED: ' | sed -n 2p | grep -qx 'MISSED: 0' || fail "the replay missed: $(stdout_lines | grep '^MISSED: ' | tail -n 1)"
[ "$(stdout_lines | grep -c '^WORD: ')" -eq 13 ] || fail "the replay gave more than the missed word"
# The text was finished: it starts over next time.
grep -q $'^three.txt\t' "$SCRATCH/texts.tsv" || fail "texts.tsv: $(cat "$SCRATCH/texts.tsv")"
grep $'^three.txt\t' "$SCRATCH/texts.tsv" | cut -f 3 | grep -qx 0 || fail "a finished text is not back at its start"
player_keys key Escape
wait_exit 10 || fail "Escape on the card did not quit"

# A text left after three words goes on from the fourth.
: >"$SCRATCH/stdout.txt"
typist_start --words /dev/null --text three.txt --speed 3
wait_for_line 'key ' 10 || fail "the menu screen is not running (second run)"
press_enter_until '^WORD: Snow$' || fail "the second run did not start at Snow"
for word in Snow fell. The; do
    type_until_hit "$word" || fail "typing $word did not score (second run)"
done
sleep 5  # a game is recorded from 5 s on; the place is kept either way
player_keys key Escape
wait_for_line '^MISSED: 0$' 5 || fail "no card after Escape"
key_press Escape
wait_exit 10 || fail "Escape on the card did not quit (second run)"
grep $'^three.txt\t' "$SCRATCH/texts.tsv" | cut -f 3 | grep -qx 3 || fail "the place: $(cat "$SCRATCH/texts.tsv")"
: >"$SCRATCH/stdout.txt"
typist_start --words /dev/null --text three.txt --speed 3
wait_for_line '^TEXT: "three.txt", 12 words, from word 4$' 10 || fail "the third run does not go on from word 4: $(stdout_lines | grep TEXT || true)"
press_enter_until '^WORD: quick,$' || fail "the third run's first word is not quick,"
typist_kill
echo "three sentences in order, quick, missed and played again, the place kept"
