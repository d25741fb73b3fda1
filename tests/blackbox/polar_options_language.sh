#!/usr/bin/env bash
# On an English machine, the options screen's Language row set to Deutsch:
# the screen itself turns German at once, the start screen after it reads
# "Spielen", "Optionen", "Beenden", settings.txt keeps language=de, and the
# next start speaks German without being told; --language auto then goes
# back to the system's English and says so in the file. The screen is read
# back against the menu drawn by the game's own code in each language.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"
# The menu with Options chosen, as the game draws it in German and English.
(export LANGUAGE=de && helper startmenu 2 "$OUT/german_menu.png") &&
    helper startmenu 2 "$OUT/english_menu.png" || fail "cannot render the menus"
helper startmenu 1 "$OUT/english_play.png" || fail "cannot render the menu"

polar_session_start
polar_start
polar_await_window
sleep 4
# Options on the start screen; its rows from Music down to Language, then
# two steps right: the system's, English, Deutsch.
xdotool key --window "$WINDOW" Down space
sleep 0.3
for _ in $(seq 16); do xdotool key --window "$WINDOW" Down; done
xdotool key --window "$WINDOW" Right Right
sleep 0.5
shot options_german
xdotool key --window "$WINDOW" Escape
sleep 0.5
shot start_german
mask_matches "$OUT/start_german.png" "$OUT/german_menu.png" ||
    fail "after choosing Deutsch the start screen is not German ($(mask_wrong \
        "$OUT/start_german.png" "$OUT/german_menu.png"))"
mask_matches "$OUT/start_german.png" "$OUT/english_menu.png" && fail "the start screen is still English"
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -qx 'language=de' "$POLAR_DIR/settings.txt" || fail "settings.txt does not keep language=de"
grep -q '^Log:  Language: de (chosen in the options)$' "$POLAR_DIR/GameLog.txt" ||
    fail "the log does not say the language was chosen"

# The next start speaks German from the file.
polar_start
polar_await_window
sleep 4
shot next_start
xdotool key --window "$WINDOW" Down
sleep 0.3
shot next_start_options
mask_matches "$OUT/next_start_options.png" "$OUT/german_menu.png" ||
    fail "the next start is not German ($(mask_wrong "$OUT/next_start_options.png" \
        "$OUT/german_menu.png"))"
polar_close "$WINDOW"
polar_wait
grep -q '^Log:  Language: de (settings.txt)$' "$POLAR_DIR/GameLog.txt" ||
    fail "the next start did not take the language from settings.txt"

# --language auto: the system's English again, and the file says so.
POLAR_ARGS="--language auto" polar_start
polar_await_window
sleep 4
shot auto_start
mask_matches "$OUT/auto_start.png" "$OUT/english_play.png" || fail "--language auto is not English"
polar_close "$WINDOW"
polar_wait
grep -qx 'language=auto' "$POLAR_DIR/settings.txt" || fail "settings.txt does not keep language=auto"
echo "PASS: Deutsch chosen in the options, kept for the next start; auto back to English"
