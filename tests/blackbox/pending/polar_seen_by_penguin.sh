#!/usr/bin/env bash
# A player chooses Play and walks Santa, with real key presses, to a place
# beside a penguin's patrol, where it sees him as it passes (his prints stay
# out of its reach): the camera pans away from him toward the penguin, the
# picture fades, "You were seen by a penguin!" and "You lost a fish!" show,
# and play resumes with the fish counter down from 3 to 2. The route comes
# from the built-in level and the penguins' patrols, worked out with the
# game's own code. Screenshots land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
if [ ! -d "$GAME_DATA_DIR/gfx/penguin" ]; then
    echo "SKIPPED: the game's art is not in $GAME_DATA_DIR"
    exit 77
fi
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"

route_plan seen "$OUT/route.txt"
sed 's/^/route: /' "$OUT/route.txt"
helper() { (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" "$@"); }
helper message 6 "$OUT/expected_message.png" || fail "cannot render the expected message"
helper hud 3 3 "$OUT/expected_hud_3.png" || fail "cannot render the HUD"
helper hud 2 3 "$OUT/expected_hud_2.png" || fail "cannot render the HUD"

polar_session_start
polar_start
WINDOW=$(polar_window)
[ -n "$WINDOW" ] || fail "no polar window appeared"
xdotool key --window "$WINDOW" space
route_begin
shot 0_start
mask_matches "$OUT/0_start.png" "$OUT/expected_hud_3.png" || fail "the HUD does not show 3 fish"

# The penguin may see Santa on his way or once he waits: the route plays on
# in the background while the screen is watched, and stops at the alarm (he
# starts again from the beginning, where the rest of the route would lead him
# astray).
on_mark() { :; }
route_replay "$OUT/route.txt" on_mark &
replay_pid=$!
stop_replay() {
    if kill -0 "$replay_pid" 2>/dev/null; then
        kill "$replay_pid" 2>/dev/null || true
        wait "$replay_pid" 2>/dev/null || true
    fi
    xdotool keyup Up keyup Down keyup Left keyup Right
}
deadline=$(route_at "$(route_now)" 60)
n=0
seen=""
while awk -v d="$deadline" -v n="$(route_now)" 'BEGIN { exit !(n < d) }'; do
    n=$((n + 1))
    name=$(printf '2_watch_%03d' "$n")
    shot "$name"
    if mask_matches "$OUT/$name.png" "$OUT/expected_message.png"; then
        seen=$n
        break
    fi
done
stop_replay
[ -n "$seen" ] || fail "the seen-by-a-penguin message never showed"
[ "$seen" -ge 3 ] || fail "the message showed without a fade before it"

# Before the message the picture went dark gradually: some shot between is
# dimmer than the first but not yet black.
first_b=$(brightness "$OUT/2_watch_001.png")
faded=""
for i in $(seq 2 $((seen - 1))); do
    b=$(brightness "$(printf '%s/2_watch_%03d.png' "$OUT" "$i")")
    if awk -v b="$b" -v a="$first_b" 'BEGIN { exit !(b < a * 0.8 && b > 0.005) }'; then
        faded=yes
    fi
done
[ -n "$faded" ] || fail "the picture did not fade before the message"

# The message stays 200 ticks; then play resumes at the start with a fish less.
sleep 5.5
shot 3_resumed
mask_matches "$OUT/3_resumed.png" "$OUT/expected_hud_2.png" ||
    fail "the HUD does not show 2 fish after the penguin saw Santa"
mask_matches "$OUT/3_resumed.png" "$OUT/expected_message.png" &&
    fail "the message is still on screen after its time"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
cp "$POLAR_DIR/GameLog.txt" "$OUT/GameLog.txt"
echo "PASS: a penguin saw Santa, the message showed and he lost a fish"
