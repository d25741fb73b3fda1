#!/usr/bin/env bash
# The player starts polar and watches the start screen: the title and the
# menu fade in over falling snow, then ">Play<" shows highlighted; Down moves
# the highlight to ">Exit<" and Up back. Space starts the game: once play has
# faded in, the night scene is lit (lamp pools, Santa's light), snow falls
# over it and the HUD shows three lives and three fish. The screenshots stay
# in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
trap polar_session_stop EXIT
polar_session_start
polar_workdir "$OUT/run"

helper() { (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" "$@"); }

# The window sits at the screen's top left (there is no window manager), so
# the screen's first 1280 x 720 pixels are the picture.
screen_shot() { import -window root -crop 1280x720+0+0 +repage "$OUT/$1.png"; }
# Pixels of one colour (#RRGGBB) in the region WxH+X+Y of a screenshot.
count_colour() {
    convert "$OUT/$1.png" -crop "$2" +repage -alpha off -fill black +opaque "$3" \
        -fill white -opaque "$3" -format '%[fx:round(mean*w*h)]' info:
}
# Pixels brighter than 200 in every channel in the region WxH+X+Y.
count_bright() {
    convert "$OUT/$1.png" -crop "$2" +repage -channel RGB -threshold 78% -separate \
        -evaluate-sequence min -format '%[fx:round(mean*w*h)]' info:
}
# Mean brightness (0 to 1) of the region WxH+X+Y.
region_mean() {
    convert "$OUT/$1.png" -crop "$2" +repage -format '%[fx:mean]' info:
}
# True when awk finds the condition on the two numbers a and b.
holds() { awk -v a="$1" -v b="$2" "BEGIN { exit !($3) }"; }

HIGHLIGHT='#FFFA64'
TITLE=1014x196+133+175
PLAY_ROW=400x45+440+375
OPTIONS_ROW=400x45+440+425
EXIT_ROW=400x45+440+475
# Above the title and below the menu: only snow is drawn there.
SKY_TOP=1280x170+0+0
SKY_BOTTOM=1280x240+0+480

polar_start
# The start screen's clock starts right after this log line: 200 ticks
# (about 3.4 s) of fade-in follow.
waited=0
until grep -q 'Starting main game loop' "$POLAR_DIR/GameLog.txt" 2>/dev/null; do
    [ "$waited" -lt $((POLAR_WAIT_SECONDS * 20)) ] || fail "the game loop never started"
    sleep 0.05
    waited=$((waited + 1))
done
started=$(route_now)
route_sleep_until "$(route_at "$started" 0.3)"
screen_shot start_fade_early
route_sleep_until "$(route_at "$started" 1.2)"
screen_shot start_fade_late
polar_await_window
route_sleep_until "$(route_at "$started" 4.5)"
screen_shot start_menu_play

# The fade-in: the title brightens, and nothing is yet drawn at full white.
early=$(region_mean start_fade_early "$TITLE")
late=$(region_mean start_fade_late "$TITLE")
full=$(region_mean start_menu_play "$TITLE")
echo "title brightness: $early at 0.3 s, $late at 1.2 s, $full after the fade-in"
holds "$early" "$late" 'a < b' || fail "the title does not brighten during the fade-in"
holds "$late" "$full" 'a < 0.8 * b' || fail "the title is not darker during the fade-in"
for shot in start_fade_early start_fade_late; do
    [ "$(count_colour "$shot" 1280x720+0+0 '#FFFFFF')" -eq 0 ] ||
        fail "$shot: white shows through the fade"
    [ "$(count_colour "$shot" 1280x720+0+0 "$HIGHLIGHT")" -eq 0 ] ||
        fail "$shot: a menu entry is highlighted during the fade-in"
done

# After the fade-in: the title as drawn from its image, snow, ">Play<".
convert -size 1280x720 xc:black "$POLAR_DIR/gfx/title.png" -geometry +133+175 -composite \
    "$OUT/expected_title.png"
mask_matches "$OUT/start_menu_play.png" "$OUT/expected_title.png" ||
    fail "the title is not at (133, 175) ($(mask_wrong "$OUT/start_menu_play.png" \
        "$OUT/expected_title.png") wrong of the compared)"
snow=$(($(count_bright start_menu_play "$SKY_TOP") + $(count_bright start_menu_play "$SKY_BOTTOM")))
echo "snow pixels around the title and menu: $snow"
[ "$snow" -gt 50 ] || fail "no snow on the start screen ($snow bright pixels)"
expect_highlight() {
    local shot=$1 lit=$2 unlit=$3 n
    n=$(count_colour "$shot" "$lit" "$HIGHLIGHT")
    [ "$n" -gt 50 ] || fail "$shot: the chosen entry is not highlighted ($n pixels)"
    n=$(count_colour "$shot" "$unlit" "$HIGHLIGHT")
    [ "$n" -eq 0 ] || fail "$shot: the other entry is highlighted too ($n pixels)"
    n=$(count_colour "$shot" "$unlit" '#FFFFFF')
    [ "$n" -gt 50 ] || fail "$shot: the other entry is not white ($n pixels)"
}
expect_highlight start_menu_play "$PLAY_ROW" "$EXIT_ROW"

xdotool key --window "$WINDOW" Down
sleep 0.5
screen_shot start_menu_options
expect_highlight start_menu_options "$OPTIONS_ROW" "$PLAY_ROW"
xdotool key --window "$WINDOW" Down
sleep 0.5
screen_shot start_menu_exit
expect_highlight start_menu_exit "$EXIT_ROW" "$OPTIONS_ROW"
xdotool key --window "$WINDOW" Up Up
sleep 0.5
screen_shot start_menu_back
expect_highlight start_menu_back "$PLAY_ROW" "$EXIT_ROW"

# Play, and 200 ticks of fade-in later the scene.
polar_play
sleep 4.5
screen_shot play
sleep 0.5
screen_shot play_later

# Below the HUD: lit, with a bright pool somewhere and dark night elsewhere,
# judged on 32-pixel blocks so that single flakes do not count.
read -r darkest brightest mean < <(convert "$OUT/play.png" -crop 1280x640+0+80 +repage \
    -scale 40x20\! -colorspace gray -format '%[fx:minima] %[fx:maxima] %[fx:mean]\n' info:)
echo "play blocks: darkest $darkest, brightest $brightest, mean $mean"
holds "$mean" 0 'a > 0.15' || fail "the play scene is dark (mean $mean)"
holds "$brightest" "$darkest" 'a > 0.7 && a - b > 0.4' ||
    fail "no bright pool of light in the play scene ($darkest to $brightest)"

# Snow over play: bright flakes over the open sea, which is dark blue.
flakes=0
for shot in play play_later; do
    for sea in 140x200+5+410 190x200+325+505 200x140+895+375 160x120+710+112; do
        flakes=$((flakes + $(count_bright "$shot" "$sea")))
    done
done
echo "snow pixels over the sea: $flakes"
[ "$flakes" -gt 10 ] || fail "no snow falls over the play scene ($flakes bright pixels)"

# The HUD: icons, radar and the counters as the game draws them for three
# lives and three fish, and not as for two.
helper hud 3 3 "$OUT/expected_hud_3.png" || fail "cannot render the HUD"
helper hud 2 2 "$OUT/expected_hud_2.png" || fail "cannot render the HUD"
mask_matches "$OUT/play.png" "$OUT/expected_hud_3.png" ||
    fail "the HUD differs ($(mask_wrong "$OUT/play.png" "$OUT/expected_hud_3.png") wrong of the compared)"
for picture in play expected_hud_3 expected_hud_2; do
    convert "$OUT/$picture.png" -crop 170x50+1110+20 +repage "$OUT/counters_$picture.png"
done
mask_matches "$OUT/counters_play.png" "$OUT/counters_expected_hud_3.png" ||
    fail "the counters do not read x3 and x3"
if mask_matches "$OUT/counters_play.png" "$OUT/counters_expected_hud_2.png"; then
    fail "the counters cannot be told from x2 and x2"
fi

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_log_with_quits 1
echo "PASS"
