#!/usr/bin/env bash
# A player chooses Play and walks Santa, with real key presses, around the
# penguins to the first dolphin's feeding spot at the water's edge, arriving
# walking left so that he faces the water, and holds Space: the dolphin rises
# beside him, "Thank you santa!" shows next to it, then "You found and fed a
# dolphin!", and play resumes. The route comes from the built-in level,
# worked out with the game's own code. Screenshots land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
if [ ! -f "$GAME_DATA_DIR/gfx/dolphin_main.png" ]; then
    echo "SKIPPED: the game's art is not in $GAME_DATA_DIR"
    exit 77
fi
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"

route_plan dolphin "$OUT/route.txt"
sed 's/^/route: /' "$OUT/route.txt"
helper() { (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" "$@"); }
helper message 11 "$OUT/expected_fed.png" || fail "cannot render the expected message"
helper hud 3 3 "$OUT/expected_hud_3.png" || fail "cannot render the HUD"

polar_session_start
polar_start
WINDOW=$(polar_window)
[ -n "$WINDOW" ] || fail "no polar window appeared"
xdotool key --window "$WINDOW" space
route_begin

# The dolphin (59 x 28, and its reflection below) rises 80 pixels left of
# Santa with its water line 68 below his top: that patch before and after.
dolphin_patch() {
    local x y
    x=$(awk -v x="$SANTA_X" 'BEGIN { printf "%d", x - 80 }')
    y=$(awk -v y="$SANTA_Y" 'BEGIN { printf "%d", y + 68 - 28 }')
    convert "$1" -crop "59x56+$x+$y" +repage "$2"
}
on_mark() {
    shot "mark_$1"
    case $1 in
        thanks1)
            helper thanks 0 "$SANTA_X" "$SANTA_Y" "$OUT/expected_thanks.png" ||
                fail "cannot render the thanks"
            mask_matches "$OUT/mark_thanks1.png" "$OUT/expected_thanks.png" ||
                fail "\"Thank you santa!\" is not shown beside the dolphin ($(mask_wrong \
                    "$OUT/mark_thanks1.png" "$OUT/expected_thanks.png"))"
            dolphin_patch "$OUT/mark_spot1.png" "$OUT/patch_before.png"
            dolphin_patch "$OUT/mark_thanks1.png" "$OUT/patch_risen.png"
            changed=$(compare -metric AE -fuzz 10% "$OUT/patch_before.png" \
                "$OUT/patch_risen.png" null: 2>&1 || true)
            [ "$changed" -gt 600 ] || fail "no dolphin rose beside Santa ($changed pixels changed)"
            ;;
        fed1)
            mask_matches "$OUT/mark_fed1.png" "$OUT/expected_fed.png" ||
                fail "\"You found and fed a dolphin!\" is not shown"
            ;;
    esac
}
route_replay "$OUT/route.txt" on_mark
[ -f "$OUT/mark_fed1.png" ] || fail "the route did not reach the dolphin's messages"

sleep 2
shot after
mask_matches "$OUT/after.png" "$OUT/expected_hud_3.png" ||
    fail "play did not resume with the fish given back"
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
echo "PASS: Santa fed the first dolphin; it rose, thanked him and swam home"
