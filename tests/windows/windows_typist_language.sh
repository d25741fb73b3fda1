#!/usr/bin/env bash
# typist.exe from its unpacked zip, under Wine, for a Spanish player
# (LANG and LC_ALL es_ES.UTF-8, which Wine hands on to the program): the
# menu's pace line is in Spanish, read back off the screen by drawing the
# line as the game draws it in each language (typist_card_read, run in the
# zip's folder with the zip's own catalogues and fonts). Read as English the
# same line matches nothing.
set -euo pipefail
. "$(dirname "$0")/wine.sh"
wine_test_setup
wine_session_start
game="$GAMES_DIR/typist"
[ -s "$game/locale/es/LC_MESSAGES/typist.mo" ] || fail "the zip holds no Spanish catalogue"
rm -f "$game/settings.txt"

unset LANGUAGE LC_MESSAGES
export LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8
game_start "$game" typist.exe
game_window 'Zindle!'
wait_for_line 'key ' 20 || fail "the menu screen is not running"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p' |
    tr 'A-Z' 'a-z')"
import -window root -crop "${width}x${height}+${x}+${y}" +repage "$SCRATCH/menu.png"
read_menu() {  # LANGUAGE OUTPUT
    (cd "$game" && env -u LC_ALL LANG=C.UTF-8 LANGUAGE=$1 "$HARNESS_BIN_DIR/typist_card_read" \
        menu "$SCRATCH/menu.png" >"$2" 2>"$2.log")
}
read_menu es "$SCRATCH/menu_es.txt" ||
    fail "the menu's pace line is not Spanish: $(cat "$SCRATCH/menu_es.txt.log")"
grep -qx 'pace Zindle' "$SCRATCH/menu_es.txt" || fail "menu: $(cat "$SCRATCH/menu_es.txt")"
if read_menu en "$SCRATCH/menu_en.txt"; then
    fail "the menu's pace line reads as English: $(cat "$SCRATCH/menu_en.txt.log")"
fi
echo "PASS"
