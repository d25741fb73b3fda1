#!/usr/bin/env bash
# A player chooses Play and walks Santa, with real key presses, to a place
# beside a penguin's patrol, where it sees him as it passes (his prints stay
# out of its reach). Then, as the player sees and hears it: the alarm sounds
# and the camera pans away from Santa toward the penguin; the alarm stops
# when the pan ends and the picture fades; "You were seen by a penguin!" and
# "You lost a fish!" show in silence; play resumes at the start with the
# music and the fish counter down from 3 to 2. The route comes from the
# built-in level and the penguins' patrols, worked out with the game's own
# code; keys are pressed at the game's ticks. Screenshots and the recording
# land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
route_test seen gfx/penguin
helper message 6 "$OUT/expected_message.png" || fail "cannot render the expected message"
helper hud 3 3 "$OUT/expected_hud_3.png" || fail "cannot render the HUD"
helper hud 2 3 "$OUT/expected_hud_2.png" || fail "cannot render the HUD"

polar_session_start
route_polar_start
polar_await_window
pulse_record_start "$OUT/sound.wav" || fail "cannot record the null sink"
record_start=$(date +%s.%N)
route_play "$OUT/route.txt"
pulse_record_stop

mask_matches "$OUT/waiting.png" "$OUT/expected_hud_3.png" ||
    fail "the HUD does not show 3 fish before the penguin comes"

# The camera: where the route says it is at a mark.
camera() { awk -v m="$1" '$1 == "mark" { on = ($2 == m) } on && $1 == "camera" { print $2, $3; exit }' \
    "$OUT/route.txt"; }
# How far the picture moved between two shots: the shift of the scene (HUD
# and screen edges left out) that matches best, of the planned one and none.
scene_error() {
    local a=$1 b=$2 dx=$3 dy=$4
    local w=$((1280 - 2 * 160)) h=$((720 - 2 * 120))
    convert "$a" -crop "${w}x${h}+$((160 + dx))+$((120 + dy))" +repage "$OUT/_a.png"
    convert "$b" -crop "${w}x${h}+160+120" +repage "$OUT/_b.png"
    compare -metric RMSE "$OUT/_a.png" "$OUT/_b.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true
}
read -r ax ay < <(camera alarm)
read -r px py < <(camera panned)
[ "$ax $ay" != "$px $py" ] || fail "the planned pan does not move the camera"
# The level seen at the end of the pan lies (px - ax, py - ay) further on.
moved=$(scene_error "$OUT/alarm.png" "$OUT/panned.png" $((px - ax)) $((py - ay)))
still=$(scene_error "$OUT/alarm.png" "$OUT/panned.png" 0 0)
echo "pan: scene error $moved with the camera's move ($((px - ax)), $((py - ay))), $still without"
awk -v m="$moved" -v s="$still" 'BEGIN { exit !(m < s * 0.6) }' ||
    fail "the camera did not pan toward the penguin"

# The picture fades to black before the message.
b_panned=$(brightness "$OUT/panned.png")
b_fading=$(brightness "$OUT/fading.png")
echo "brightness: $b_panned at the pan's end, $b_fading halfway through the fade"
awk -v p="$b_panned" -v f="$b_fading" 'BEGIN { exit !(f < p * 0.8 && f > 0.005) }' ||
    fail "the picture did not fade after the pan"
mask_matches "$OUT/message.png" "$OUT/expected_message.png" ||
    fail "\"You were seen by a penguin!\" / \"You lost a fish!\" did not show ($(mask_wrong \
        "$OUT/message.png" "$OUT/expected_message.png"))"
mask_matches "$OUT/resumed.png" "$OUT/expected_hud_2.png" ||
    fail "the HUD does not show 2 fish after the penguin saw Santa"
mask_matches "$OUT/resumed.png" "$OUT/expected_message.png" &&
    fail "the message is still on screen after its time"

# What was heard, by stretches between the marks (seconds of the recording;
# the sound reaches the sink up to a quarter second late, so each stretch
# keeps clear of its ends).
at() { awk -v t="$(route_mark_time "$1")" -v r="$record_start" -v d="$2" \
    'BEGIN { printf "%.3f", t - r + d }'; }
rms() { pulse_rms "$OUT/sound.wav" "$1" "$(awk -v a="$1" -v b="$2" 'BEGIN { print b - a }')"; }
music=$(rms "$(at alarm -2.0)" "$(at alarm -0.3)")
alarm=$(rms "$(at alarm 0.25)" "$(at panned 0.05)")
quiet=$(rms "$(at panned 0.4)" "$(at respawn 0)")
again=$(rms "$(at respawn 0.4)" "$(at resumed 0.1)")
echo "RMS: music $music, alarm during the pan $alarm, fade and message $quiet, after respawn $again"
awk -v v="$music" 'BEGIN { exit !(v > 0.005) }' || fail "no music before the alarm"
awk -v v="$alarm" 'BEGIN { exit !(v > 0.005) }' || fail "no alarm during the pan"
awk -v v="$quiet" 'BEGIN { exit !(v < 0.001) }' || fail "sound after the pan ended (RMS $quiet)"
awk -v v="$again" 'BEGIN { exit !(v > 0.005) }' || fail "no music after the respawn"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
cp "$POLAR_DIR/GameLog.txt" "$OUT/GameLog.txt"
echo "PASS: a penguin saw Santa: alarm and pan, fade, message, a fish less"
