#!/usr/bin/env bash
# The player pauses a game with P: two screenshots 2 s apart are the same
# picture, penguins and snow included, dimmed under "PAUSED"; P again and the
# picture moves on. Then the keyboard focus goes to another window, which
# pauses the game, and coming back does not end the pause; the Pause key
# does. Escape from a pause goes to the start screen as Escape does.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
polar_launch
helper paused "$OUT/expected_paused.png" || fail "cannot render the pause"

# differ A B: how many pixels of two screenshots differ.
differ() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

sleep 1
polar_play
# The picture fades in over 200 ticks; then play shows in full.
sleep 4.5
shot playing
xdotool key --window "$WINDOW" p
sleep 0.5
shot paused_a
sleep 2
shot paused_b
moved=$(differ "$OUT/paused_a.png" "$OUT/paused_b.png")
echo "paused, 2 s apart: $moved pixels differ"
[ "$moved" = 0 ] || fail "the picture moved while paused ($moved pixels)"
mask_matches "$OUT/paused_a.png" "$OUT/expected_paused.png" ||
    fail "\"PAUSED\" is not shown ($(mask_wrong "$OUT/paused_a.png" "$OUT/expected_paused.png"))"
awk -v p="$(brightness "$OUT/playing.png")" -v q="$(brightness "$OUT/paused_a.png")" \
    'BEGIN { printf "brightness: playing %.4f, paused %.4f\n", p, q; exit !(q < p * 0.8) }' ||
    fail "the paused picture is not dimmed"

xdotool key --window "$WINDOW" p
sleep 0.5
shot going_a
sleep 1
shot going_b
moved=$(differ "$OUT/going_a.png" "$OUT/going_b.png")
echo "going on, 1 s apart: $moved pixels differ"
[ "$moved" -gt 100 ] || fail "the picture did not move after P again ($moved pixels)"
mask_matches "$OUT/going_a.png" "$OUT/expected_paused.png" && fail "\"PAUSED\" is still shown"

# Another window takes the keyboard.
display -title other -size 200x100 xc:gray &
other_pid=$!
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^other$' | head -n 1)
[ -n "$other" ] || { kill "$other_pid"; fail "the other window did not appear"; }
xdotool windowfocus --sync "$WINDOW"
sleep 0.5
xdotool windowfocus --sync "$other"
sleep 0.5
shot focus_a
sleep 1.5
shot focus_b
mask_matches "$OUT/focus_a.png" "$OUT/expected_paused.png" ||
    fail "losing the focus did not pause the game"
xdotool windowfocus --sync "$WINDOW"
sleep 1
shot focus_back
kill "$other_pid" 2>/dev/null || true
wait "$other_pid" 2>/dev/null || true
moved=$(differ "$OUT/focus_a.png" "$OUT/focus_back.png")
echo "focus lost, then back: $moved pixels differ"
[ "$moved" = 0 ] || fail "the game went on by itself when the focus came back"
xdotool key --window "$WINDOW" Pause
sleep 1
shot after_pause_key
mask_matches "$OUT/after_pause_key.png" "$OUT/expected_paused.png" &&
    fail "the Pause key did not end the pause"

# Escape while paused: the start screen, whose menu shows after its fade-in.
xdotool key --window "$WINDOW" p
sleep 0.5
xdotool key --window "$WINDOW" Escape
sleep 5
highlight=$(screen_count_colour 400x45+440+375 '#FFFA64')
[ "$highlight" -gt 50 ] || fail "no start screen menu after Escape from the pause ($highlight px)"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
grep -qE '^Log:  RESULT: quit in 0:[0-9]{2}, 0 alarms, 0 lives lost$' "$POLAR_DIR/GameLog.txt" ||
    fail "no RESULT line for the game left with Escape"
echo "PASS: the pause holds the picture, shows PAUSED, follows the focus and goes on"
