#!/usr/bin/env bash
# A Russian player: LANGUAGE=ru over an English locale (LANG=en_US.UTF-8),
# as gettext reads them, and the results card is in Russian. The card is read
# back off the screen by drawing each of its lines as the game draws them,
# in the game's own fonts and layout, for every figure it could show
# (typist_card_read), rather than by OCR: the comparison is exact to the
# pixel, so it tells Russian from English and one figure from another,
# where OCR of 20-pixel text guesses. Read as Russian, every figure matches
# what was typed; read as English, none of the card does. The console's
# machine lines and the results file stay English. A second run with
# --language de shows the menu's pace line in German, and a third run
# without it stays German: the choice is remembered in settings.txt.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
[ -d "$SCRATCH/locale" ] || fail "no compiled catalogues in $GAME_DATA_DIR/locale"
printf 'frost\n' >"$SCRATCH/words"
READ="$HARNESS_BIN_DIR/typist_card_read"
read_screen() {  # LANGUAGE MODE PICTURE OUTPUT
    (cd "$SCRATCH" && LANG=en_US.UTF-8 LANGUAGE=$1 "$READ" "$2" "$3" >"$4" 2>"$4.log")
}

# The close box on the menu starts the game; in the game it quits.
quit_from_menu() {
    typist_close
    wait_for_line '^1 lines loaded!$' 5 || fail "the close box on the menu did not start the game"
    typist_close
}

export LANG=en_US.UTF-8 LANGUAGE=ru
typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running"
press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"
type_until_hit frost || fail "typing frost did not score"
# Long enough to be recorded, so that the card's note is NEW BEST!
sleep 5
player_keys key Escape
wait_for_line '^RESULT: ' 3 || fail "Escape did not end the game with a RESULT line"
stdout_lines | grep -Eq '^RESULT: 1 words, [0-9]+ WPM, 100 % accuracy$' ||
    fail "the RESULT line is not English: $(stdout_lines | grep '^RESULT' || true)"
stdout_lines | grep -q '^PACE: 25 px a frame (Zindle)$' || fail "the PACE line is not English"
sleep 0.5
import -window "$WID" "$SCRATCH/card_ru.png"
read_screen ru card "$SCRATCH/card_ru.png" "$SCRATCH/card_ru.txt" ||
    fail "the card does not read as Russian: $(cat "$SCRATCH/card_ru.txt.log")"
card() { awk -v k="$1" '$1 == k { print $2 }' "$SCRATCH/card_ru.txt"; }
for check in "words|1" "characters|5" "wrong|0" "accuracy|100" "new_best|1" "pace_step|25"; do
    IFS='|' read -r what expected <<<"$check"
    [ "$(card "$what")" = "$expected" ] || fail "card $what: $(card "$what"), expected $expected"
done
if read_screen en card "$SCRATCH/card_ru.png" "$SCRATCH/card_en.txt"; then
    fail "the card reads as English too: $(cat "$SCRATCH/card_en.txt.log")"
fi
# Not one line of the card matches English.
[ "$(grep -c 'NO GOOD MATCH' "$SCRATCH/card_en.txt.log")" -eq 10 ] ||
    fail "some of the card is English: $(cat "$SCRATCH/card_en.txt.log")"
player_keys key Escape
wait_exit 10 || fail "Escape on the card did not quit"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
head -n 1 "$SCRATCH/results.tsv" | grep -q $'^date\tpace\tstep' || fail "results.tsv's header"
tail -n 1 "$SCRATCH/results.tsv" | cut -f 2 | grep -qx Zindle || fail "results.tsv's pace"
grep -q '^language=' "$SCRATCH/settings.txt" 2>/dev/null && fail "the system's language was remembered"

# --language de over LANGUAGE=ru: German, and remembered.
: >"$SCRATCH/stdout.txt"
typist_start --language de
wait_for_line 'key ' 10 || fail "the menu screen is not running (--language de)"
sleep 0.3
import -window "$WID" "$SCRATCH/menu_de.png"
quit_from_menu
wait_exit 10 || fail "the close box did not end the German game"
read_screen de menu "$SCRATCH/menu_de.png" "$SCRATCH/menu_de.txt" ||
    fail "the menu's pace line is not German: $(cat "$SCRATCH/menu_de.txt.log")"
grep -qx 'language=de' "$SCRATCH/settings.txt" || fail "settings.txt: $(cat "$SCRATCH/settings.txt")"
: >"$SCRATCH/stdout.txt"
typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running (remembered German)"
sleep 0.3
import -window "$WID" "$SCRATCH/menu_again.png"
quit_from_menu
wait_exit 10 || fail "the close box did not end the remembered German game"
read_screen de menu "$SCRATCH/menu_again.png" "$SCRATCH/menu_again.txt" ||
    fail "the remembered language is not German: $(cat "$SCRATCH/menu_again.txt.log")"
echo "PASS"
