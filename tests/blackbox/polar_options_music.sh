#!/usr/bin/env bash
# From the pause menu to the options screen: the music's volume lowered to
# 30 % there (the effects' left at 100 %), and once the game goes on the
# music, heard through a PulseAudio null sink, is about a third as loud as
# before. settings.txt keeps both volumes.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
polar_launch

sleep 0.5
polar_play
sleep 1
full=$(polar_loudness 2 full)
awk -v r="$full" 'BEGIN { exit !(r > 0.01) }' || fail "no music after Play (RMS $full)"

# P, then Options on the pause menu; the options screen opens on Music.
xdotool key --window "$WINDOW" p
sleep 0.3
xdotool key --window "$WINDOW" Down space
sleep 0.3
for _ in 1 2 3 4 5 6 7; do xdotool key --window "$WINDOW" Left; done
xdotool key --window "$WINDOW" Escape
sleep 0.3
xdotool key --window "$WINDOW" p
sleep 0.5
lower=$(polar_loudness 2 lower)
awk -v l="$lower" -v f="$full" 'BEGIN { exit !(l > f * 0.15 && l < f * 0.5) }' ||
    fail "at 30 % the music is not about a third as loud ($lower against $full)"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_settings music=30 effects=100 mute=0
echo "PASS: the music's own volume, set from the pause menu's options, is heard and kept"
