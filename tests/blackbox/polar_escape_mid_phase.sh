#!/usr/bin/env bash
# A player is seen by a penguin (the route of the seen-by-a-penguin test),
# presses Escape while "You were seen by a penguin!" shows and chooses Play
# on the start screen. The new game is a clean one: it shows 3 fish, and
# while Santa stands still for ten seconds no alarm is raised (no pan, no
# fade to black, no message, no fish lost). Keys are pressed at the game's
# ticks; the screenshots land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
route_test seen gfx/penguin

# The route up to the middle of the message, then Escape, the start screen
# fading in, Space on the preselected "Play" and on the level select's first
# level, and no key at all after that.
awk '{ print } $1 == "mark" && $2 == "message" { m = 1 } m && $1 == "camera" { exit }' \
    "$OUT/route.txt" >"$OUT/escape_route.txt"
grep -qx 'mark message' "$OUT/escape_route.txt" || fail "the route has no message mark"
cat >>"$OUT/escape_route.txt" <<'EOF'
hold Escape 2
wait 60
mark start_screen
hold space 2
wait 2
hold space 2
wait 330
mark still
wait 300
mark later
EOF
sed 's/^/played: /' "$OUT/escape_route.txt" | tail -n 12
helper message 6 "$OUT/expected_message.png" || fail "cannot render the expected message"
helper hud 3 3 "$OUT/expected_hud_3.png" || fail "cannot render the HUD"
helper hud 2 3 "$OUT/expected_hud_2.png" || fail "cannot render the HUD"

polar_session_start
route_polar_start
polar_await_window
route_play "$OUT/escape_route.txt"

mask_matches "$OUT/message.png" "$OUT/expected_message.png" ||
    fail "Escape came before \"You were seen by a penguin!\" showed ($(mask_wrong \
        "$OUT/message.png" "$OUT/expected_message.png"))"
mask_matches "$OUT/start_screen.png" "$OUT/expected_message.png" &&
    fail "the message stayed after Escape"
for mark in still later; do
    mask_matches "$OUT/$mark.png" "$OUT/expected_hud_3.png" ||
        fail "$mark: the new game does not show 3 fish ($(mask_wrong "$OUT/$mark.png" \
            "$OUT/expected_hud_3.png"))"
    # "x2" and "x3" differ in about 60 of the 2,900 pixels compared, close
    # to what a match allows, and a flake behind the digit can hide a few of
    # them: the counter must fit "x3" clearly better than "x2".
    read -r wrong3 _ < <(mask_wrong "$OUT/$mark.png" "$OUT/expected_hud_3.png")
    read -r wrong2 _ < <(mask_wrong "$OUT/$mark.png" "$OUT/expected_hud_2.png")
    [ "$wrong2" -gt $((wrong3 + 20)) ] ||
        fail "$mark: the new game shows 2 fish (wrong pixels against x3: $wrong3, x2: $wrong2)"
    mask_matches "$OUT/$mark.png" "$OUT/expected_message.png" &&
        fail "$mark: the penguin's message shows in the new game"
done
# An alarm would pan the camera and fade the picture to black.
b_still=$(brightness "$OUT/still.png")
b_later=$(brightness "$OUT/later.png")
echo "brightness: $b_still five seconds into the new game, $b_later ten seconds in"
awk -v a="$b_still" -v b="$b_later" 'BEGIN { exit !(a > 0.05 && b > a * 0.8) }' ||
    fail "the picture faded in the new game"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
cp "$POLAR_DIR/GameLog.txt" "$OUT/GameLog.txt"
echo "PASS: Escape during the penguin's message, then Play: a clean game with 3 fish"
