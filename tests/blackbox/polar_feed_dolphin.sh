#!/usr/bin/env bash
# Santa walks around the penguins to the first dolphin's feeding spot at the
# water's edge, arriving walking left so that he faces the water, and holds
# Space: the dolphin rises beside him, "Thank you santa!" shows next to it,
# then "You found and fed a dolphin!", and play resumes. The route comes
# from the built-in level, worked out with the game's own code, and is
# recorded as a replay that `polar --replay` plays tick for tick: the
# screenshots are taken at the route's ticks, and the messages the game logs
# with their ticks are those of the run checked with --verify. Screenshots
# land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
route_test dolphin gfx/dolphin_main.png
helper message 11 "$OUT/expected_fed.png" || fail "cannot render the expected message"
helper hud 3 3 "$OUT/expected_hud_3.png" || fail "cannot render the HUD"

polar_session_start
route_watch "$OUT/route.txt" 60
route_santa "$OUT/route.txt"
[ -n "${SANTA_X:-}" ] || fail "the route does not say where Santa stands"

# On the feeding spot the radar reads full: the bar spans its whole width.
helper hud 3 3 "$OUT/expected_hud_radar_full.png" 1.0 ||
    fail "cannot render the HUD with a full radar"
mask_matches "$OUT/spot1.png" "$OUT/expected_hud_radar_full.png" ||
    fail "the radar does not read full on the feeding spot ($(mask_wrong "$OUT/spot1.png" \
        "$OUT/expected_hud_radar_full.png"))"

# "Thank you santa!" shows beside Santa: found in the shot near where the
# route puts him (the camera may have followed him a little differently).
helper thanks 0 "$SANTA_X" "$SANTA_Y" "$OUT/expected_thanks.png" || fail "cannot render the thanks"
read -r dx dy wrong compared < <(helper maskfind "$OUT/thanks1.png" "$OUT/expected_thanks.png" 48)
echo "thanks: found moved by ($dx, $dy), $wrong of $compared pixels wrong"
[ "$compared" -gt 50 ] && [ $((wrong * 50)) -lt "$compared" ] ||
    fail "\"Thank you santa!\" is not shown beside the dolphin ($wrong of $compared wrong)"
SANTA_X=$(awk -v x="$SANTA_X" -v d="$dx" 'BEGIN { print x + d }')
SANTA_Y=$(awk -v y="$SANTA_Y" -v d="$dy" 'BEGIN { print y + d }')

# The dolphin rises beside Santa: each shot shows the dolphin as the game
# draws it at that point of the rise (halfway, nearly all the way), better
# than the other stage, and the water before feeding shows neither.
helper dolphin 0 0.5 "$SANTA_X" "$SANTA_Y" "$OUT/expected_dolphin_half.png" &&
    helper dolphin 0 0.98 "$SANTA_X" "$SANTA_Y" "$OUT/expected_dolphin_risen.png" ||
    fail "cannot render the dolphin"
match() { helper shapematch "$OUT/$1.png" "$OUT/expected_dolphin_$2.png"; }
before_half=$(match spot1 half)
before_risen=$(match spot1 risen)
half_half=$(match rising1 half)
half_risen=$(match rising1 risen)
risen_risen=$(match risen1 risen)
risen_half=$(match risen1 half)
echo "dolphin: before feeding $before_half/$before_risen, halfway $half_half/$half_risen," \
    "risen $risen_half/$risen_risen (match with the half/risen dolphin)"
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
above 0.2 "$before_half" && above 0.2 "$before_risen" || fail "a dolphin shows before feeding"
above "$half_half" 0.4 && above "$half_half" "$half_risen" ||
    fail "the dolphin is not halfway up halfway through the rise"
above "$risen_risen" 0.4 && above "$risen_risen" "$risen_half" ||
    fail "the dolphin did not rise all the way"
mask_matches "$OUT/fed1.png" "$OUT/expected_fed.png" ||
    fail "\"You found and fed a dolphin!\" is not shown"

mask_matches "$OUT/playing.png" "$OUT/expected_hud_3.png" ||
    fail "play did not resume with the fish given back"
# The run over, the game ends by itself.
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
cp "$POLAR_DIR/GameLog.txt" "$OUT/watched_log.txt"
(cd "$POLAR_DIR" && "$POLAR_BIN" --replay "$OUT/route.replay" --verify) >"$OUT/verify.txt" ||
    fail "the recorded run does not check"
grep -E '^Log:  (Tick [0-9]+: |RESULT: )' "$OUT/watched_log.txt" >"$OUT/watched_messages.txt"
grep -E '^Log:  (Tick [0-9]+: |RESULT: )' "$POLAR_DIR/GameLog.txt" >"$OUT/checked_messages.txt"
grep -q 'Tick [0-9]*: You found and fed a dolphin!' "$OUT/watched_messages.txt" ||
    fail "the watched run logged no feeding"
diff "$OUT/checked_messages.txt" "$OUT/watched_messages.txt" ||
    fail "the watched run's messages differ from the checked run's"
echo "PASS: Santa fed the first dolphin; it rose, thanked him and swam home"
