#!/usr/bin/env bash
# A level maker plays a file with --level. A broken file: the game starts on
# the first level with the file's fault at the top of the window and in the
# log, and plays on. The file mended and F5 pressed: it loads, in the same
# process, and the message goes. Edited again (its name) and F5: the log
# shows the new name. A game in play goes on after F5 on the new file.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
polar_session_start
trap polar_session_stop EXIT
polar_workdir "$OUT/run"
shipped="$GAME_DATA_DIR/levels/01_ice_map.tmj"
# The map says it is 79 cells wide; its layers hold 80.
sed '0,/"width": 80,/s//"width": 79,/' "$shipped" >"$POLAR_DIR/mine.tmj"
POLAR_ARGS="--level mine.tmj" polar_start
polar_await_window

fault="mine.tmj: layer 'ground': not the map's size (79 x 40 cells)"
grep -qxF "Log:  Level not loaded: $fault" "$POLAR_DIR/GameLog.txt" ||
    fail "the log does not name the fault: $(cat "$POLAR_DIR/GameLog.txt")"
# The message's text colour in the band at the top of the window.
message_pixels() { screen_count_colour 1280x40+0+0 '#FFE678'; }
shown=$(message_pixels)
echo "message on the start screen: $shown pixels"
[ "$shown" -gt 100 ] || fail "the fault is not shown on the start screen"

# The game goes on: Play starts the first level, the message still over it.
xdotool key --window "$WINDOW" space
sleep 4
import -window "$WINDOW" "$OUT/message_in_play.png"
shown=$(message_pixels)
echo "message in play: $shown pixels"
[ "$shown" -gt 100 ] || fail "the fault is not shown in play"
kill -0 "$POLAR_PID" || fail "polar ended"

cp "$shipped" "$POLAR_DIR/mine.tmj"
xdotool key --window "$WINDOW" F5
sleep 1
grep -qxF "Log:  Level loaded: mine.tmj (The Ice Map)" "$POLAR_DIR/GameLog.txt" ||
    fail "F5 did not load the mended file"
shown=$(message_pixels)
echo "message after F5: $shown pixels"
[ "$shown" -eq 0 ] || fail "the message still shows after the file loaded"

sed 's/"value": "The Ice Map"/"value": "My Harbour"/' "$shipped" >"$POLAR_DIR/mine.tmj"
xdotool key --window "$WINDOW" F5
sleep 1
grep -qxF "Log:  Level loaded: mine.tmj (My Harbour)" "$POLAR_DIR/GameLog.txt" ||
    fail "F5 did not read the edited file again"
# The game in play ended as quit at each load and began again.
quits=$(grep -cE "$POLAR_QUIT_RESULT" "$POLAR_DIR/GameLog.txt" || true)
[ "$quits" -eq 2 ] || fail "expected 2 games ended by F5, found $quits"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
echo "PASS"
