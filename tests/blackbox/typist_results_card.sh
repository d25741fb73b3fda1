#!/usr/bin/env bash
# A learner's game from a scratch folder: Left on the menu down to the
# slowest pace, three words typed and two wrong keys, then Escape. The card
# read off the screen agrees with the RESULT line and with what was typed;
# Enter gives a new game; Escape twice quits with status 0; the results file
# holds the game. A second run shows that best on the menu and starts at the
# remembered pace.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'frost\n' >"$SCRATCH/words"
READ="$HARNESS_BIN_DIR/typist_card_read"

typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running"
# Three steps down to Learner; presses beyond the slowest pace change nothing,
# so a few spare ones cover a press a busy machine's frame misses.
for _ in 1 2 3 4 5 6; do
    player_keys keydown Left
    sleep 0.15
    xdotool keyup Left
    sleep 0.15
done
press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"
wait_for_line '^PACE: 4 px a frame \(Learner\)$' 3 || fail "no PACE line for Learner"

# A word stays on screen about 3.5 s at this pace: typed at once, it scores.
typed_word() {
    type_until_hit frost || fail "typing frost did not score (a FIM?)"
}
typed_word
player_keys type --delay 40 qz  # two keys that are not the 'f' the new word wants
typed_word
typed_word
# Long enough to be recorded: a game under 5 s is not.
sleep 5
player_keys key Escape
wait_for_line '^RESULT: ' 3 || fail "Escape did not end the game with a RESULT line"
result=$(stdout_lines | grep '^RESULT: ' | head -n 1)
echo "$result"
[[ "$result" =~ ^RESULT:\ ([0-9]+)\ words,\ ([0-9]+)\ WPM,\ ([0-9]+)\ %\ accuracy$ ]] ||
    fail "RESULT line not as expected: $result"
r_words=${BASH_REMATCH[1]} r_wpm=${BASH_REMATCH[2]} r_accuracy=${BASH_REMATCH[3]}
fims=$(stdout_lines | grep -c '^FIM$' || true)

sleep 0.5
import -window "$WID" "$SCRATCH/card.png"
"$READ" card "$SCRATCH/card.png" >"$SCRATCH/card.txt" 2>"$SCRATCH/card_read.txt" ||
    fail "the card could not be read: $(cat "$SCRATCH/card_read.txt")"
card() { awk -v k="$1" '$1 == k { print $2 }' "$SCRATCH/card.txt"; }
cat "$SCRATCH/card.txt"
# Columns: figure | on the card | expected
checks=(
    "words|$(card words)|3"
    "words in RESULT|$(card words)|$r_words"
    "wpm in RESULT|$(card wpm)|$r_wpm"
    "accuracy in RESULT|$(card accuracy)|$r_accuracy"
    "accuracy: 15 of 17 keys|$(card accuracy)|88"
    "characters|$(card characters)|15"
    "wrong keys|$(card wrong)|2"
    "escaped (one FIM each)|$(card escaped)|$fims"
    "pace|$(card pace_step)|4"
    "best: this game, the first|$(card best)|$r_wpm"
    "new best mark|$(card new_best)|1"
)
for check in "${checks[@]}"; do
    IFS='|' read -r what shown expected <<<"$check"
    [ "$shown" = "$expected" ] || fail "card $what: $shown, expected $expected"
done
seconds=$(card seconds)
[ "$seconds" -ge 5 ] && [ "$seconds" -le 30 ] || fail "time played $seconds s"
# WPM is the characters / 5 per minute of the time played.
[ "$r_wpm" -ge $((15 * 60 / 5 / (seconds + 1))) ] && [ "$r_wpm" -le $((15 * 60 / 5 / seconds)) ] ||
    fail "$r_wpm WPM does not fit 15 characters in $seconds s"

# Enter: a new game at the same pace, score 0.
player_keys keydown Return
sleep 0.1
xdotool keyup Return
for _ in $(seq 1 30); do
    [ "$(stdout_lines | grep -c '^PACE: 4 px a frame (Learner)$')" -eq 2 ] && break
    sleep 0.1
done
[ "$(stdout_lines | grep -c '^PACE: 4 px a frame (Learner)$')" -eq 2 ] ||
    fail "Enter on the card did not start a new game at the same pace"
sleep 0.5
import -window "$WID" "$SCRATCH/second_game.png"
"$HARNESS_BIN_DIR/typist_score_check" "$SCRATCH/second_game.png" "$SCRATCH/res/hippie.ttf" 0 \
    >"$SCRATCH/score0.txt" || fail "the new game does not show Score 0"

# Escape ends it (nothing typed: not recorded), Escape on its card quits.
player_keys key Escape
for _ in $(seq 1 30); do
    [ "$(stdout_lines | grep -c '^RESULT: ')" -eq 2 ] && break
    sleep 0.1
done
stdout_lines | grep '^RESULT: ' | tail -n 1 | grep -q '^RESULT: 0 words, 0 WPM, 0 % accuracy$' ||
    fail "the second game's RESULT: $(stdout_lines | grep '^RESULT: ' | tail -n 1)"
sleep 0.3
player_keys key Escape
wait_exit 10 || fail "Escape on the card did not quit"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

# The results file: the header and the one recorded game.
results="$SCRATCH/results.tsv"
[ -f "$results" ] || fail "no results.tsv in the working directory"
cp "$results" "$OUT/" || true
[ "$(wc -l <"$results")" -eq 2 ] || fail "results.tsv: $(cat "$results")"
head -n 1 "$results" | grep -q $'^date\tpace\tstep\tseconds\twords\tescaped\tcharacters\twrong\twpm\taccuracy\tmode$' ||
    fail "no header in results.tsv"
IFS=$'\t' read -r _ pace step _ words escaped characters wrong wpm accuracy mode < <(tail -n 1 "$results")
[ "$pace|$step|$words|$escaped|$characters|$wrong|$wpm|$accuracy|$mode" = \
    "Learner|4|3|$fims|15|2|$r_wpm|88|All" ] ||
    fail "results line: $(tail -n 1 "$results")"
[ "$(cat "$SCRATCH/pace.txt")" = "Learner" ] || fail "pace.txt: $(cat "$SCRATCH/pace.txt")"

# A second run: the menu shows that best, and the game starts at Learner.
: >"$SCRATCH/stdout.txt"
typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running (second run)"
sleep 0.5
import -window "$WID" "$SCRATCH/menu.png"
"$READ" menu "$SCRATCH/menu.png" >"$SCRATCH/menu.txt" 2>"$SCRATCH/menu_read.txt" ||
    fail "the menu's pace line could not be read: $(cat "$SCRATCH/menu_read.txt")"
grep -qx 'pace Learner' "$SCRATCH/menu.txt" || fail "menu: $(cat "$SCRATCH/menu.txt")"
grep -qx "best $r_wpm" "$SCRATCH/menu.txt" || fail "menu: $(cat "$SCRATCH/menu.txt")"
press_enter_until '^1 lines loaded!$' || fail "Enter did not start the second run's game"
wait_for_line '^PACE: 4 px a frame \(Learner\)$' 3 || fail "the second run is not at Learner"
typist_close
wait_exit 10 || fail "the close box did not end the second run"
[ "$GAME_STATUS" -eq 0 ] || fail "second run's exit status $GAME_STATUS"
stdout_lines | grep -q '^RESULT: 0 words' || fail "the close box gave no RESULT line"
[ "$(wc -l <"$results")" -eq 2 ] || fail "an empty game was recorded"
echo "PASS"
