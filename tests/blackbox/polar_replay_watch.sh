#!/usr/bin/env bash
# Watching a recorded run: Santa's walk into the sea, recorded as a replay
# from the route the built-in level gives (no key is pressed for him). At
# four times the speed (key 4) the fall comes sooner than the run's own time
# allows at normal speed; P holds the picture still under "PAUSED" and P
# again goes on; Escape leaves, status 0, and nothing is written but the
# log. Watched to its end, the run ends the program by itself with the same
# RESULT line and the same messages at the same ticks as --verify gives.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"
helper paused "$OUT/expected_paused.png" || fail "cannot render the pause"
{ echo "begin 240"; helper route; } >"$OUT/route.txt" || fail "no route into the sea"
helper record "$OUT/route.txt" "$OUT/sea.replay" 900 >/dev/null || fail "cannot record the route"
head -n 1 "$OUT/sea.replay"
checked=$(cd "$POLAR_DIR" && "$POLAR_BIN" --replay "$OUT/sea.replay" --verify) ||
    fail "the recorded run does not check"
grep -E '^Log:  (Tick [0-9]+: |RESULT: )' "$POLAR_DIR/GameLog.txt" >"$OUT/checked_messages.txt"
fall_tick=$(sed -n 's/^Log:  Tick \([0-9]*\): You fell into the freezing sea!$/\1/p' \
    "$OUT/checked_messages.txt")
[ -n "$fall_tick" ] || fail "the checked run logs no fall"
# At normal speed the fall cannot show before its ticks have passed.
normal=$(awk -v t="$fall_tick" 'BEGIN { printf "%.2f", t * 0.016766666666666666 }')
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

polar_session_start
started=$(date +%s.%N)
POLAR_ARGS="--replay $OUT/sea.replay" polar_start
polar_await_window
xdotool key --window "$WINDOW" 4
waited=0
until grep -q 'You fell into the freezing sea!' "$POLAR_DIR/GameLog.txt"; do
    [ "$waited" -lt 300 ] || fail "the watched run never fell into the sea"
    sleep 0.05
    waited=$((waited + 1))
done
fell=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
echo "the fall showed $fell s after the start; at normal speed it takes $normal s of ticks"
awk -v f="$fell" -v n="$normal" 'BEGIN { exit !(f < n - 1) }' || fail "4 did not speed the run up"
xdotool key --window "$WINDOW" p
sleep 0.5
shot paused_a
sleep 1
shot paused_b
[ "$(differ "$OUT/paused_a.png" "$OUT/paused_b.png")" = 0 ] || fail "the picture moved while paused"
mask_matches "$OUT/paused_a.png" "$OUT/expected_paused.png" || fail "\"PAUSED\" is not shown"
xdotool key --window "$WINDOW" p
sleep 0.5
shot going
[ "$(differ "$OUT/paused_b.png" "$OUT/going.png")" != 0 ] || fail "P again did not go on"
xdotool key --window "$WINDOW" Escape
polar_wait
polar_expect_status 0
grep -q '^Log:  RESULT: quit' "$POLAR_DIR/GameLog.txt" || fail "leaving logged no RESULT line"
for kept in results.tsv last.replay level1-best.replay; do
    [ ! -e "$POLAR_DIR/$kept" ] || fail "watching wrote $kept"
done

# To its end, at four times the speed: the same messages as the check.
POLAR_ARGS="--replay $OUT/sea.replay" polar_start
polar_await_window
xdotool key --window "$WINDOW" 4
polar_wait
polar_expect_status 0
grep -E '^Log:  (Tick [0-9]+: |RESULT: )' "$POLAR_DIR/GameLog.txt" >"$OUT/watched_messages.txt"
diff "$OUT/checked_messages.txt" "$OUT/watched_messages.txt" ||
    fail "the watched run's messages differ from the checked run's"
grep -qxF "Log:  $(head -n 1 <<<"$checked")" "$OUT/watched_messages.txt" ||
    fail "the watched run did not end with the checked RESULT line"
echo "PASS: a run watched at 4x, paused, left with Escape, and to its end as it was checked"
