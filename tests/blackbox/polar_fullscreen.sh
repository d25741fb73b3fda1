#!/usr/bin/env bash
# The player starts polar with --fullscreen on a 1920 x 1080 screen: the
# window covers the screen and the start screen's picture is the game's
# 1280 x 720 scaled by 1.5 (the highlighted ">Play<" and the title image
# where the game puts them, times 1.5). F11 brings back the 1280 x 720
# window with the picture unscaled, F11 again full screen; closing the window
# ends the game normally.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start
polar_workdir "$TEST_OUTPUT_DIR/run"
(cd "$POLAR_DIR" && exec "$POLAR_BIN" --fullscreen) >"$POLAR_DIR/stdout.txt" \
    2>"$POLAR_DIR/stderr.txt" &
POLAR_PID=$!
polar_await_window

geometry() {
    xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p'
}
# Waits up to five seconds for the window to become WxH.
await_geometry() {
    local i
    for i in $(seq 1 50); do
        [ "$(geometry)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "window is $(geometry), expected $1"
}
await_geometry 1920x1080

# The fade-in takes 200 ticks (about 3.4 s); then ">Play<" is highlighted.
sleep 5
import -window root "$TEST_OUTPUT_DIR/fullscreen.png"
# The game draws ">Play<" in 400x45+440+375; scaled by 1.5 that is
# 600x67+660+562, and nothing of it stays at the unscaled place.
scaled=$(screen_count_colour 600x67+660+562 '#FFFA64')
unscaled=$(screen_count_colour 400x45+440+375 '#FFFA64')
echo "highlight pixels: scaled place $scaled, unscaled place $unscaled"
[ "$scaled" -gt 100 ] || fail "no highlighted menu entry where the scaled picture has it"
[ "$unscaled" -eq 0 ] || fail "the highlighted entry is (also) at its unscaled place"
# The title image, drawn at (133, 175) in the game's picture: brought back to
# the game's size, the screen matches the image there.
read -r title_w title_h < <(identify -format '%w %h\n' "$GAME_DATA_DIR/gfx/title.png")
convert "$TEST_OUTPUT_DIR/fullscreen.png" -resize 1280x720! \
    -crop "${title_w}x${title_h}+133+175" +repage "$TEST_OUTPUT_DIR/title_seen.png"
convert "$GAME_DATA_DIR/gfx/title.png" -background black -flatten "$TEST_OUTPUT_DIR/title_drawn.png"
ncc=$(compare -metric NCC "$TEST_OUTPUT_DIR/title_seen.png" "$TEST_OUTPUT_DIR/title_drawn.png" \
    null: 2>&1 || true)
echo "title correlation: $ncc"
awk -v n="$ncc" 'BEGIN { exit !(n > 0.8) }' || fail "the title is not where the scaled picture has it"

# F11: back to the window of the game's own size, drawn unscaled.
xdotool key --window "$WINDOW" F11
await_geometry 1280x720
sleep 3
unscaled=$(screen_count_colour 400x45+440+375 '#FFFA64')
[ "$unscaled" -gt 50 ] || fail "no highlighted menu entry in the 1280 x 720 window"
import -window root -crop 1280x720+0+0 "$TEST_OUTPUT_DIR/windowed.png"

# F11 again: full screen again.
xdotool key --window "$WINDOW" F11
await_geometry 1920x1080
sleep 3
scaled=$(screen_count_colour 600x67+660+562 '#FFFA64')
[ "$scaled" -gt 100 ] || fail "no scaled picture after the second F11"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_log "$POLAR_NORMAL_LOG"
echo "PASS"
