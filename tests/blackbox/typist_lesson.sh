#!/usr/bin/env bash
# A lesson, played as a beginner would. The list's six most frequent letters
# are those of "strands" (twenty times over, s first, then d, which the o
# words hold too); a few words with o make o the
# seventh. The first game in Lesson (Down on the menu) draws only words of
# the six letters. keys.tsv holds earlier games' keys, fast and right, a few
# short of the 35 each letter needs; typing "strands" fast in this game
# makes up the rest, so o joins: the console's LESSON line and the card say
# so, lesson.tsv keeps it, and the next game (Enter) draws words with o.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
for _ in $(seq 1 20); do printf 'strands\n'; done >"$SCRATCH/lesson"
printf '%s\n' dots rods nods sort toad >>"$SCRATCH/lesson"
{
    printf 'character\tright\twrong\ttimed\tmilliseconds\n'
    # s t r a n d: 32 right keys each, 30 of them timed at 100 ms
    for code in 0073 0074 0072 0061 006E 0064; do
        printf 'U+%s\t32\t0\t30\t3000\n' "$code"
    done
} >"$SCRATCH/keys.tsv"

typist_start --words lesson --speed 4
wait_for_line 'key ' 10 || fail "the menu screen is not running"
key_press Down  # All round to Lesson
sleep 0.3
import -window "$WID" "$SCRATCH/menu.png"
press_enter_until '^POOL: ' || fail "Enter did not start the lesson"
wait_for_line '^POOL: ' 3 || fail "no POOL line"
pool=$(stdout_lines | grep '^POOL: ' | head -n 1 | sed 's/^POOL: //' | tr '\t' '\n')
echo "first pool: $(echo "$pool" | sort | uniq -c | tr '\n' ' ')"
[ "$(echo "$pool" | grep -c .)" -eq 18 ] || fail "the pool has not 18 words"
echo "$pool" | grep -qvx 'strands' && fail "a word of the first lesson is not of its six letters"

started=$SECONDS
for _ in 1 2 3 4; do
    type_until_hit strands || fail "typing strands did not score"
done
while [ $((SECONDS - started)) -lt 6 ]; do sleep 0.2; done
player_keys key Escape
wait_for_line '^LESSON: ' 5 || fail "no LESSON line after the game"
line=$(stdout_lines | grep '^LESSON: ' | head -n 1)
echo "$line"
[ "$line" = "LESSON: letters S D T R A N O, new letter O" ] || fail "o did not join: $line"
sleep 0.5
import -window "$WID" "$SCRATCH/card.png"
"$HARNESS_BIN_DIR/typist_card_read" lesson "$SCRATCH/card.png" >"$SCRATCH/lesson.txt" \
    2>"$SCRATCH/lesson_read.txt" || fail "the card's lesson line could not be read: $(cat "$SCRATCH/lesson_read.txt")"
grep -qx 'new_letter O' "$SCRATCH/lesson.txt" || fail "the card does not say New letter: O: $(cat "$SCRATCH/lesson.txt")"
grep -q $'^lesson\t' "$SCRATCH/lesson.tsv" || fail "lesson.tsv has no row for the list: $(cat "$SCRATCH/lesson.tsv")"
grep $'^lesson\t' "$SCRATCH/lesson.tsv" | cut -f 2 | grep -q 'U+006F' || fail "lesson.tsv does not keep o open"
cp "$SCRATCH/lesson.tsv" "$SCRATCH/results.tsv" "$OUT/" || true
tail -n +2 "$SCRATCH/results.tsv" | cut -f 11 | grep -qx 'Lesson' || fail "results.tsv does not say Lesson"

# The next game draws from the seven letters: the o words, and strands.
key_press Return
for _ in $(seq 1 30); do
    [ "$(stdout_lines | grep -c '^POOL: ')" -ge 2 ] && break
    sleep 0.1
done
second=$(stdout_lines | grep '^POOL: ' | sed -n 2p | sed 's/^POOL: //' | tr '\t' '\n')
echo "second pool: $(echo "$second" | sort | uniq -c | tr '\n' ' ')"
echo "$second" | grep -q o || fail "no word with o in the game after o joined"
echo "$second" | grep -qv '^[strando]*$' && fail "a word of letters not open"
player_keys key Escape
sleep 0.5
player_keys key Escape
wait_exit 10 || fail "Escape on the card did not quit"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
echo "a first lesson of six letters, o joined after a fast game"
