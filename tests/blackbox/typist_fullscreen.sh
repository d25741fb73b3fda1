#!/usr/bin/env bash
# The player starts typist with --fullscreen on a 1920 x 1080 screen: the
# window covers the screen and the game's 800 x 600 picture is scaled to
# 1440 x 1080, centred between two black bars 240 pixels wide. Alt+Enter
# brings back the 800 x 600 window without leaving the menu; F11 goes full
# screen again; the game still starts and ends as always.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'frost\nember\n' >"$SCRATCH/words"
# Starts the game with the given options; sets GAME_PID and WID.
start_game() {
    local i
    (cd "$SCRATCH" && exec "$TYPIST_BIN" "$@" >stdout.txt 2>stderr.txt) &
    GAME_PID=$!
    WID=""
    for i in $(seq 1 200); do
        WID=$(xdotool search --name '^Zindle!$' 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && return 0
        sleep 0.1
    done
    fail "no window titled Zindle! appeared ($*)"
}
start_game --fullscreen

# The brightest channel of a region of a screenshot, 0 to 255.
brightest() {
    convert "$1" -crop "$2" +repage -format '%[fx:int(255*maxima)]' info:
}
# The mean of a region, 0 to 255.
mean() {
    convert "$1" -crop "$2" +repage -format '%[fx:int(255*mean)]' info:
}
# Pixels of one colour (#RRGGBB, within 12 %) in a region WxH+X+Y.
colour_count() {
    convert "$1" -crop "$2" +repage -alpha off -fuzz 12% -transparent "$3" \
        -alpha extract -negate -format '%[fx:int(mean*w*h)]' info:
}
# The picture the right way up, judged by what the menu always draws: the
# hint's white ("Up/Down: words ...") in the highest quarter, the words
# line's green ("WORDS: All") in the lowest. The plasma holds neither colour
# (its red and blue always add up to 255). Not by "PRESS ENTER!", which blinks
# by frame count: one second on, one off at 60 frames a second, but on a
# loaded machine full screen draws fewer frames, and looks a few seconds
# apart can all fall in the off half of the blink.
upright() {
    local white_high white_low green_high green_low
    white_high=$(colour_count "$1" 1440x270+240+0 '#F5F5F5')
    white_low=$(colour_count "$1" 1440x270+240+810 '#F5F5F5')
    green_high=$(colour_count "$1" 1440x270+240+0 '#00E430')
    green_low=$(colour_count "$1" 1440x270+240+810 '#00E430')
    echo "hint white: $white_high px in the highest quarter, $white_low in the lowest;" \
        "words green: $green_low px in the lowest, $green_high in the highest"
    [ "$white_high" -gt 2000 ] && [ "$white_high" -gt $((4 * white_low)) ] &&
        [ "$green_low" -gt 500 ] && [ "$green_low" -gt $((4 * green_high)) ]
}
# The samples of the game window's visual, from the GLX visual list.
window_samples() {
    local visual
    # Each awk reads to the end: a pipe closed early fails the pipeline.
    visual=$(xwininfo -id "$WID" | awk '/Visual:/ && !seen { print $2; seen = 1 }')
    glxinfo -v 2>/dev/null | awk -v id="$(printf '%x' "$visual")" '
        $1 == "Visual" && $2 == "ID:" { here = ($3 == id) }
        here && !found { for (i = 1; i <= NF; i++) if (sub(/^multiSample=/, "", $i)) { print $i; found = 1 } }'
}

await_geometry 1920x1080
wait_for_line 'key ' 10 || fail "the menu screen is not running"
# The picture fills 1440 x 1080 between black bars. Mesa's software
# renderer may take a few frames to follow the window's new size, so the
# screen is looked at once a second, for up to ten seconds.
shot="$OUT/fullscreen_menu.png"
for attempt in $(seq 1 10); do
    sleep 1
    import -window root "$shot"
    left=$(brightest "$shot" 240x1080+0+0)
    right=$(brightest "$shot" 240x1080+1680+0)
    inside=$(mean "$shot" 1440x1080+240+0)
    edge_left=$(mean "$shot" 8x1080+240+0)
    edge_right=$(mean "$shot" 8x1080+1672+0)
    echo "look $attempt: bars left $left, right $right (brightest); picture mean $inside, its edges $edge_left and $edge_right"
    if [ "$left" -eq 0 ] && [ "$right" -eq 0 ] && [ "$inside" -gt 40 ] &&
        [ "$edge_left" -gt 20 ] && [ "$edge_right" -gt 20 ] && upright "$shot"; then
        break
    fi
done
[ "$left" -eq 0 ] && [ "$right" -eq 0 ] || fail "the bars beside the picture are not black"
[ "$inside" -gt 40 ] || fail "no picture between the bars"
[ "$edge_left" -gt 20 ] && [ "$edge_right" -gt 20 ] ||
    fail "the picture does not reach the bars: not scaled to 1440 x 1080"
upright "$shot" >/dev/null || fail "the picture is upside down"
# Software rendering: the game asked for no samples, and the window has none.
[ "$(window_samples)" = 0 ] || fail "the window has $(window_samples) samples, expected none"

# Alt+Enter: the window again, and Enter did not leave the menu.
player_keys key alt+Return
await_geometry 800x600
sleep 1
stdout_lines | grep -q 'lines loaded!' && fail "Alt+Enter started the game"
import -window "$WID" "$OUT/windowed_menu.png"
[ "$(mean "$OUT/windowed_menu.png" 800x600+0+0)" -gt 40 ] || fail "nothing drawn in the window"

# F11: full screen again; then the game starts and ends as always.
player_keys key F11
await_geometry 1920x1080
press_enter_until '^2 lines loaded!$' || fail "Enter did not start the game"
sleep 2
import -window root "$OUT/fullscreen_game.png"
[ "$(brightest "$OUT/fullscreen_game.png" 240x1080+0+0)" -eq 0 ] ||
    fail "the left bar is not black during the game"
typist_close
wait_exit 10 || fail "the game did not end when its window was closed"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS, expected 0"

# A multisampled window (the player's --multisample=4) shows the picture in
# full screen too: OpenGL blits into no multisampled window.
start_game --fullscreen --multisample=4
await_geometry 1920x1080
wait_for_line 'key ' 10 || fail "the multisampled menu screen is not running"
samples=$(window_samples)
echo "the window's visual has ${samples:-no} samples"
[ "$samples" = 4 ] || fail "the window did not get the 4 samples asked for"
shot="$OUT/fullscreen_multisampled.png"
for attempt in $(seq 1 10); do
    sleep 1
    import -window root "$shot"
    inside=$(mean "$shot" 1440x1080+240+0)
    echo "look $attempt (4 samples): picture mean $inside"
    [ "$inside" -gt 40 ] && upright "$shot" && break
done
[ "$inside" -gt 40 ] || fail "no picture between the bars in a multisampled window"
upright "$shot" >/dev/null || fail "the multisampled picture is upside down"
# On the menu a close request starts the game; the second one ends it.
typist_close
sleep 1
typist_close
wait_exit 10 || fail "the multisampled game did not end when its window was closed twice"
echo "PASS"
