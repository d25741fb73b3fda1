#!/usr/bin/env bash
# A German player's machine (LANG=de_DE.UTF-8, no other say, no locale
# installed for it): polar's start screen offers "Spielen" and "Beenden",
# and when a penguin sees Santa the alarm's message reads "Ein Pinguin hat
# dich gesehen!" and "Du hast einen Fisch verloren!", while GameLog.txt
# keeps its lines in English. The screen is read back against the same
# texts drawn by the game's own code in German (and must not match them in
# English): the letters, their size and their place, exactly, where text
# recognition would only guess at them. The alarm comes from a replay of a
# route planned on the built-in level, so no key is timed.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
route_test seen gfx/penguin
[ -f "$POLAR_DIR/locale/de/LC_MESSAGES/polar.mo" ] || fail "the German catalogue is not in the data"
helper startmenu 1 "$OUT/english_menu.png" && helper message 6 "$OUT/english_message.png" ||
    fail "cannot render the English texts"
export LANG=de_DE.UTF-8
helper startmenu 1 "$OUT/expected_menu.png" && helper message 6 "$OUT/expected_message.png" ||
    fail "cannot render the German texts"

polar_session_start
# The start screen, once its fade-in is over (200 ticks).
polar_start
polar_await_window
sleep 4
shot start
mask_matches "$OUT/start.png" "$OUT/expected_menu.png" ||
    fail "the start screen does not read \"Spielen\" / \"Beenden\" ($(mask_wrong "$OUT/start.png" \
        "$OUT/expected_menu.png"))"
mask_matches "$OUT/start.png" "$OUT/english_menu.png" && fail "the start screen is in English"
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^Log:  Language: de (the system.s)$' "$POLAR_DIR/GameLog.txt" ||
    fail "the log does not say the language came from the system"

# The alarm, watched as a replay of the planned route up to its message;
# the rest of the run is not waited for.
helper record "$OUT/route.txt" "$OUT/route.replay" 0 >"$OUT/record.txt" ||
    fail "the route cannot be recorded as a replay"
awk '{ print } $0 == "mark message" { exit }' "$OUT/route.txt" >"$OUT/to_message.txt"
POLAR_ARGS="--replay $OUT/route.replay" polar_start \
    LD_PRELOAD="$HARNESS_BIN_DIR/tick_clock.so" TICK_CLOCK_FILE="$POLAR_DIR/tick_clock"
polar_await_window
shots=$OUT/shots
mkdir -p "$shots"
"$HARNESS_BIN_DIR/key_player" "$WINDOW" "$POLAR_DIR/tick_clock" "$shots" "$OUT/to_message.txt" \
    --replay >"$OUT/replay.txt" || fail "the run could not be watched"
convert "$shots/message.bmp" "$OUT/message.png"
polar_close "$WINDOW"
polar_wait
mask_matches "$OUT/message.png" "$OUT/expected_message.png" ||
    fail "the alarm's message is not in German ($(mask_wrong "$OUT/message.png" \
        "$OUT/expected_message.png"))"
mask_matches "$OUT/message.png" "$OUT/english_message.png" && fail "the alarm's message is in English"
# The log stays English: the message's line, and no German in it at all.
grep -qE '^Log:  Tick [0-9]+: You were seen by a penguin!$' "$POLAR_DIR/GameLog.txt" ||
    fail "the log does not keep the message in English"
if grep -nE 'Pinguin|Fisch|Spielen|[^ -~]' "$POLAR_DIR/GameLog.txt"; then
    fail "the log holds German or other non-English text"
fi
echo "PASS: the start screen and the alarm's message in German, the log in English"
