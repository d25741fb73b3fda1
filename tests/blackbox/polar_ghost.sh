#!/usr/bin/env bash
# A level with a best run shows its ghost: the player chooses Play and the
# best game's Santa, see-through, walks off along its route while Santa
# stands at the start. With the game paused (the picture still), G hides the
# ghost: the two pictures differ only in a patch the size of Santa, and G
# again brings back the same picture. The choice lands in
# settings.txt ("ghost=0"), and turns to "ghost=1" when it is shown again. The
# best run comes from the won route on the built-in level, planned and
# recorded with the game's own code as a game keeps it.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
route_test game gfx/santa
helper record "$OUT/route.txt" "$OUT/won.replay" 0 keep >/dev/null ||
    fail "the won route cannot be recorded"
[ -f "$POLAR_DIR/level1-best.replay" ] && [ -f "$POLAR_DIR/level1-best.ghost" ] ||
    fail "the recorded win kept no best run and ghost"
head -n 1 "$POLAR_DIR/level1-best.ghost"

# differ A B: how many pixels differ; box A B: the bounding box of the
# differing pixels as "WIDTHxHEIGHT+X+Y".
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
box() {
    compare "$1" "$2" -compose src -highlight-color white -lowlight-color black \
        "$OUT/difference.png" 2>/dev/null || true
    convert "$OUT/difference.png" -trim -format '%wx%h%O\n' info:
}

polar_session_start
polar_start
polar_await_window
sleep 1
polar_play
# The route's first key comes 240 ticks after Play; from 4.6 s to 11 s the
# ghost walks in view of the start (its places are in the ghost file).
sleep 8
xdotool key --window "$WINDOW" p
sleep 0.5
shot shown
xdotool key --window "$WINDOW" g
sleep 0.5
shot hidden
grep -qx 'ghost=0' "$POLAR_DIR/settings.txt" || fail "settings.txt does not hold the hidden ghost"
xdotool key --window "$WINDOW" g
sleep 0.5
shot shown_again
grep -qx 'ghost=1' "$POLAR_DIR/settings.txt" || fail "settings.txt still hides the ghost"

changed=$(differ "$OUT/shown.png" "$OUT/hidden.png")
echo "G hid $changed pixels"
[ "$changed" -gt 300 ] || fail "G changed $changed pixels: no ghost was shown"
read -r width height left top < <(box "$OUT/shown.png" "$OUT/hidden.png" |
    sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\1 \2 \3 \4/')
echo "the ghost: ${width}x$height at ($left, $top)"
[ "$width" -le 70 ] && [ "$height" -le 62 ] || fail "G changed more than a Santa-sized patch"
back=$(differ "$OUT/shown.png" "$OUT/shown_again.png")
[ "$back" = 0 ] || fail "G again did not bring back the same picture ($back pixels)"

xdotool key --window "$WINDOW" Escape
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
echo "PASS: the best run's ghost walks beside Santa and G hides it"
