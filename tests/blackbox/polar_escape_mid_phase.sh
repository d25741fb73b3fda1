#!/usr/bin/env bash
# A player is seen by a penguin, presses Escape while "You were seen by a
# penguin!" shows and chooses Play on the start screen. The new game is a
# clean one: it shows 3 fish, and standing still Santa is seen again at the
# very tick of play he was seen at in the first game (an alarm carried over
# from the first would come at once; a world not set back, at another tick).
# No route is timed: the level is the shipped first level with a penguin's
# patrol moved over Santa's start (made from the shipped file each run), so
# the penguin walks into him while no key is pressed, and each key waits for
# the game's log to say the moment has come. Screenshots land in
# TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"
shipped="$GAME_DATA_DIR/levels/01_ice_map.tmj"
[ -f "$shipped" ] || fail "$shipped is missing"

# A penguin (the one that patrols right from cell (48, 8)) moved to patrol
# right from seven cells left of Santa's start, up to it.
python3 - "$shipped" "$POLAR_DIR/seen.tmj" <<'EOF' || fail "cannot make the level"
import json, sys
level = json.load(open(sys.argv[1]))
objects = [o for layer in level["layers"] if layer["type"] == "objectgroup"
           for o in layer["objects"]]
penguin = next(o for o in objects if o["name"] == "penguin" and o["x"] == 1536 and o["y"] == 256)
start = next(o for o in objects if o["name"] == "start")
penguin["x"] = (start["x"] + 32) // 32 * 32 - 7 * 32
penguin["y"] = (start["y"] + 56) // 32 * 32
json.dump(level, open(sys.argv[2], "w"))
EOF
helper message 6 "$OUT/expected_message.png" || fail "cannot render the expected message"
helper hud 3 3 "$OUT/expected_hud_3.png" || fail "cannot render the HUD"
helper hud 2 3 "$OUT/expected_hud_2.png" || fail "cannot render the HUD"

seen_lines() { grep -c 'Tick [0-9]*: You were seen by a penguin!$' "$POLAR_DIR/GameLog.txt" || true; }
# Waits (at most 30 s) until the log holds COUNT alarm messages.
await_seen() {
    local waited=0
    until [ "$(seen_lines)" -ge "$1" ]; do
        [ "$waited" -lt 600 ] || fail "no penguin saw Santa in game $1"
        sleep 0.05
        waited=$((waited + 1))
    done
}

polar_session_start
POLAR_ARGS="--level seen.tmj" polar_start
polar_await_window
# A level maker's file has no level select: Play starts it.
xdotool key --window "$WINDOW" space
await_seen 1
# The message shows for 200 ticks (3.4 s): its letters are drawn by now.
sleep 0.5
shot message
xdotool key --window "$WINDOW" Escape
sleep 2
shot start_screen
xdotool key --window "$WINDOW" space
# Play has faded in; the penguin is not there yet.
sleep 4
shot still
await_seen 2
polar_close "$WINDOW"
polar_wait
polar_expect_status 0

mask_matches "$OUT/message.png" "$OUT/expected_message.png" ||
    fail "\"You were seen by a penguin!\" did not show ($(mask_wrong \
        "$OUT/message.png" "$OUT/expected_message.png"))"
mask_matches "$OUT/start_screen.png" "$OUT/expected_message.png" &&
    fail "the message stayed after Escape"
mask_matches "$OUT/still.png" "$OUT/expected_hud_3.png" ||
    fail "the new game does not show 3 fish ($(mask_wrong "$OUT/still.png" \
        "$OUT/expected_hud_3.png"))"
# "x2" and "x3" differ in about 60 of the 2,900 pixels compared, close to
# what a match allows, and a flake behind the digit can hide a few of them:
# the counter must fit "x3" clearly better than "x2".
read -r wrong3 _ < <(mask_wrong "$OUT/still.png" "$OUT/expected_hud_3.png")
read -r wrong2 _ < <(mask_wrong "$OUT/still.png" "$OUT/expected_hud_2.png")
[ "$wrong2" -gt $((wrong3 + 20)) ] ||
    fail "the new game shows 2 fish (wrong pixels against x3: $wrong3, x2: $wrong2)"
mask_matches "$OUT/still.png" "$OUT/expected_message.png" &&
    fail "the penguin's message shows in the new game"

mapfile -t ticks < <(sed -n 's/^Log:  Tick \([0-9]*\): You were seen by a penguin!$/\1/p' \
    "$POLAR_DIR/GameLog.txt")
echo "seen at tick ${ticks[0]} of the first game and ${ticks[1]} of the second"
[ "${ticks[0]}" -eq "${ticks[1]}" ] ||
    fail "the new game's penguin saw Santa at tick ${ticks[1]}, the first game's at ${ticks[0]}"
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
cp "$POLAR_DIR/GameLog.txt" "$OUT/GameLog.txt"
echo "PASS: Escape during the penguin's message, then Play: a clean game with 3 fish"
