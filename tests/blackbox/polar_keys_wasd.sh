#!/usr/bin/env bash
# W A S D walk Santa as the arrows do: in play, each letter is held and let
# go, then D and Right are held together and let go one after the other.
# The game's own record of the keys Santa had (last.replay, written when
# Escape leaves the game) holds Right, Left, Down and Up pressed and let go
# in that order, and the two keys of one direction let go only when the
# second is. The run checks with --verify.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
TEST_OUTPUT_DIR=${TEST_OUTPUT_DIR:-$(mktemp -d)}
polar_launch
sleep 1
polar_play
# Past the fade into play, as a player would wait.
sleep 4
hold() {
    xdotool keydown --window "$WINDOW" "$1"
    sleep 0.3
    xdotool keyup --window "$WINDOW" "$1"
    sleep 0.2
}
for key in d a s w; do
    hold "$key"
done
xdotool keydown --window "$WINDOW" d
sleep 0.2
xdotool keydown --window "$WINDOW" Right
sleep 0.2
xdotool keyup --window "$WINDOW" d
sleep 0.2
xdotool keyup --window "$WINDOW" Right
sleep 0.2
xdotool key --window "$WINDOW" Escape
sleep 1
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
replay=$POLAR_DIR/last.replay
[ -f "$replay" ] || fail "leaving the game kept no last.replay"
cp "$replay" "$TEST_OUTPUT_DIR/"
head -n 1 "$replay"
# The keys' letters of the run, in order (the pause, snow and end left out).
keys=$(sed '1d; /^end /d' "$replay" | tr ' ' '\n' | sed -nE 's/^[0-9]+([LRUDFlrudf])$/\1/p' |
    tr -d '\n')
echo "keys Santa had: $keys"
# (Space's release from the level select may reach Santa first; the second
# key of a held direction is given to him again, its release only with the
# last one's.)
[[ "$keys" =~ ^f?RrLlDdUuR+r$ ]] || fail "W A S D did not reach Santa as the arrows (\"$keys\")"
(cd "$POLAR_DIR" && "$POLAR_BIN" --replay "$replay" --verify) || fail "the run does not check"
echo "PASS: W A S D reach Santa as the arrows, and two keys of one direction as one"
