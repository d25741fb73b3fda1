#!/usr/bin/env bash
# polar.exe from its unpacked zip, under Wine: the start screen fades in;
# Space opens the level select, which lists every level of the campaign;
# Space there starts play; the scene is lit with many colours and the HUD reads
# three lives and three fish (matched against the HUD the game's own code
# draws); the sound keys' choice is kept in settings.txt over three
# changes; closing the window ends with 0 and the log's usual last line.
# Then missing art files end it with their documented statuses (Windows
# keeps the whole number, which reaches a Unix shell modulo 256, as on Linux).
set -euo pipefail
. "$(dirname "$0")/wine.sh"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
wine_test_setup
wine_session_start
game="$GAMES_DIR/polar"
log="$game/GameLog.txt"
rm -f "$log"

# The window's picture, 1280 x 720, inside the thin frame Wine draws round it.
shot() { import -window "$WID" -gravity center -crop 1280x720+0+0 +repage "$SCRATCH/$1.png"; }
mean_of() { convert "$SCRATCH/$1.png" -format '%[fx:mean]' info:; }
holds() { awk -v a="$1" -v b="$2" "BEGIN { exit !($3) }"; }

game_start "$game" polar.exe
game_window polar
waited=0
until grep -q 'Starting main game loop' "$log" 2>/dev/null; do
    [ "$waited" -lt 600 ] || fail "the game loop never started"
    sleep 0.05
    waited=$((waited + 1))
done
sleep 0.4
shot start_early
sleep 3.6
shot start_menu
size=$(identify -format '%wx%h' "$SCRATCH/start_menu.png")
[ "$size" = 1280x720 ] || fail "the window's picture is $size, not 1280x720"
early=$(mean_of start_early)
full=$(mean_of start_menu)
echo "start screen brightness: $early early, $full after the fade-in"
holds "$early" "$full" 'a < 0.8 * b' || fail "the start screen does not fade in ($early, then $full)"

# Play opens the level select: a row for every level of the campaign table
# the zip carries (its name chosen in yellow, open in white or locked in
# grey), and no row after them.
player_keys key space
sleep 1
shot level_select
row_pixels() {
    convert "$SCRATCH/level_select.png" -crop "460x33+240+$((390 + 36 * ($1 - 1)))" txt:- |
        grep -ciE " ($2) " || true
}
levels=$(tail -n +2 "$game/levels/campaign.tsv" | tr -d '\r' | grep -c $'\t')
[ "$levels" -gt 1 ] || fail "the zip's campaign table names $levels levels"
for row in $(seq 1 $((levels + 1))); do
    named=$(row_pixels "$row" '#FFFA64|#6E788C|#FFFFFF')
    # (Falling snow is white too: after the last row only yellow and grey count.)
    coloured=$(row_pixels "$row" '#FFFA64|#6E788C')
    echo "level select row $row: $named pixels of a name, $coloured of them yellow or grey"
    if [ "$row" -le "$levels" ]; then
        [ "$named" -gt 100 ] || fail "the level select has no row $row of $levels"
    else
        [ "$coloured" -lt 100 ] || fail "the level select has a row after the $levels levels"
    fi
done
player_keys key space
sleep 5
shot play
colours=$(convert "$SCRATCH/play.png" -format '%k' info:)
read -r darkest brightest < <(convert "$SCRATCH/play.png" -crop 1280x640+0+80 +repage \
    -scale 40x20\! -colorspace gray -format '%[fx:minima] %[fx:maxima]\n' info:)
echo "play: $colours colours, blocks from $darkest to $brightest"
[ "$colours" -gt 1000 ] || fail "the play scene has only $colours colours: not lit"
holds "$brightest" "$darkest" 'a > 0.7 && a - b > 0.4' ||
    fail "no pool of light in the play scene ($darkest to $brightest)"
POLAR_DIR=$game
helper hud 3 3 "$SCRATCH/expected_hud_3.png" || fail "cannot render the HUD"
helper hud 2 2 "$SCRATCH/expected_hud_2.png" || fail "cannot render the HUD"
for picture in play expected_hud_3 expected_hud_2; do
    convert "$SCRATCH/$picture.png" -crop 170x50+1110+20 +repage "$SCRATCH/counters_$picture.png"
done
mask_matches "$SCRATCH/counters_play.png" "$SCRATCH/counters_expected_hud_3.png" ||
    fail "the counters do not read x3 and x3"
if mask_matches "$SCRATCH/counters_play.png" "$SCRATCH/counters_expected_hud_2.png"; then
    fail "the counters cannot be told from x2 and x2"
fi

# The sound keys, three changes in a row: each is written whole beside
# settings.txt and moved over it, which Windows' rename alone refuses once
# the file exists.
rm -f "$game/settings.txt"
for key in minus minus m; do
    player_keys key "$key"
    sleep 0.5
done
settings=$(tr -d '\r' <"$game/settings.txt" 2>/dev/null || true)
echo "settings.txt after -, -, M: $(echo "$settings" | paste -sd ' ')"
for line in volume=80 music=80 effects=80 mute=1; do
    echo "$settings" | grep -qx "$line" ||
        fail "settings.txt holds '$settings' after -, - and M, without $line"
done
[ ! -e "$game/settings.txt.new" ] || fail "a settings.txt.new was left beside settings.txt"
if grep -q 'Cannot write' "$log"; then
    fail "the log says a file could not be written: $(grep 'Cannot write' "$log")"
fi

"$HARNESS_BIN_DIR/close_window" "$WID"
game_wait 30 || fail "polar did not end after its window was closed"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS after closing the window"
[ "$(tail -n 1 "$log" | tr -d '\r')" = "Log:  PenguinSystem deleted succussfully" ] ||
    fail "the log's last line is $(tail -n 1 "$log")"
cp "$log" "$SCRATCH/GameLog-play.txt"

# Missing files: the file, its status as the shell sees it, the fatal line.
while IFS='|' read -r file status line; do
    mv "$game/$file" "$game/$file.away"
    rm -f "$log"
    game_start "$game" polar.exe
    game_wait 60 || fail "polar without $file did not end"
    mv "$game/$file.away" "$game/$file"
    [ "$GAME_STATUS" = "$status" ] || fail "without $file: status $GAME_STATUS, expected $status"
    [ "$(tail -n 1 "$log" | tr -d '\r')" = "FATAL:  $line" ] ||
        fail "without $file the log ends with $(tail -n 1 "$log")"
    echo "without $file: status $status, \"$line\""
done <<'TABLE'
gfx/Tiles1.bmp|211|Unable to load gfx/Tiles1.bmp
gfx/title.png|243|Error loading gfx/title.png
TABLE
echo "PASS"
