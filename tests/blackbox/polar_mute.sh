#!/usr/bin/env bash
# M gives silence, heard through a PulseAudio null sink: the music plays after
# "Play", M silences it and shows a note, and the setting is still there
# in the next run (settings.txt), whose game stays silent until M again.
# - and + step the volume: the music is quieter at 50 % than at 100 %.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
polar_launch

loud() { awk -v r="$1" 'BEGIN { exit !(r > 0.01) }'; }
quiet() { awk -v r="$1" 'BEGIN { exit !(r < 0.001) }'; }

sleep 1
polar_play
sleep 1
full=$(polar_loudness 2 music)
loud "$full" || fail "no music after Play (RMS $full)"

for _ in 1 2 3 4 5; do xdotool key --window "$WINDOW" minus; done
sleep 0.3
half=$(polar_loudness 2 half)
awk -v h="$half" -v f="$full" 'BEGIN { exit !(h > f * 0.25 && h < f * 0.75) }' ||
    fail "at 50 % the music is not about half as loud ($half against $full)"
for _ in 1 2 3 4 5; do xdotool key --window "$WINDOW" plus; done

sleep 2.5
before=$(screen_count_colour 300x36+490+78 '#FFFFFF')
xdotool key --window "$WINDOW" m
sleep 0.3
after=$(screen_count_colour 300x36+490+78 '#FFFFFF')
echo "white pixels where the note shows: $before before M, $after after"
[ $((after - before)) -gt 60 ] || fail "no note on the screen after M"
muted=$(polar_loudness 2 muted)
quiet "$muted" || fail "M did not silence the game (RMS $muted)"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_settings mute=1 music=100 effects=100

# The next run, in the same folder, remembers.
polar_start
polar_await_window
sleep 1
polar_play
sleep 1
still=$(polar_loudness 2 next_run)
quiet "$still" || fail "the next run is not silent (RMS $still)"
xdotool key --window "$WINDOW" m
sleep 0.3
back=$(polar_loudness 2 unmuted)
loud "$back" || fail "M again did not bring the music back (RMS $back)"
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
grep -qx 'mute=0' "$POLAR_DIR/settings.txt" || fail "settings.txt did not take the unmute"
echo "PASS: M silences the game, the volume steps, and the setting lasts into the next run"
