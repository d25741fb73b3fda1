#!/usr/bin/env bash
# The menu's sound, heard through a PulseAudio null sink: the music plays
# there; - steps it down (quieter at 50 % than at 100 %) and + back up; M
# silences it and shows a note, and settings.txt keeps the mute, so the next
# run's menu is silent until M again. The lines of the file the game does
# not own stay as they were.
set -euo pipefail
. "$(dirname "$0")/typist_sound.inc"
sound_setup
printf 'lemon\n' >"$SCRATCH/words"
write_settings "# the player's own line" theme=dark

# White pixels where the note shows.
note_pixels() {
    import -window "$WID" png:- |
        convert - -crop 500x40+150+438 +repage -fill black +opaque '#FFFFFF' \
            -format '%[fx:int(mean*w*h+0.5)]' info:
}

typist_start --speed 1
wait_for_line 'key ' 10 || fail "the menu screen is not running"
player_keys key --clearmodifiers shift  # the window has the keyboard
sleep 0.5
full=$(rms_for 1.5 menu_music)
loud "$full" || fail "no music on the menu (RMS $full)"

for _ in 1 2 3 4 5; do press minus; done
sleep 0.3
half=$(rms_for 1.5 menu_half)
awk -v h="$half" -v f="$full" 'BEGIN { exit !(h > f * 0.25 && h < f * 0.75) }' ||
    fail "at 50 % the music is not about half as loud ($half against $full)"
grep -qx 'volume=50' "$SCRATCH/settings.txt" || fail "settings.txt: $(cat "$SCRATCH/settings.txt")"
for _ in 1 2 3 4 5; do press plus; done

sleep 2.3  # the volume's note has gone
before=$(note_pixels)
press m
sleep 0.3
after=$(note_pixels)
echo "white pixels where the note shows: $before before M, $after after"
[ $((after - before)) -gt 100 ] || fail "no note on the screen after M"
muted=$(rms_for 1.5 menu_muted)
quiet "$muted" || fail "M did not silence the menu (RMS $muted)"
sleep 1
gone=$(note_pixels)
[ $((gone - before)) -lt 50 ] || fail "the note still shows 3 s after M ($gone white pixels)"
typist_kill

[ "$(cat "$SCRATCH/settings.txt")" = "# the player's own line
theme=dark
volume=100
mute=1" ] || fail "settings.txt: $(cat "$SCRATCH/settings.txt")"

# The next run remembers.
: >"$SCRATCH/stdout.txt"
typist_start --speed 1
wait_for_line 'key ' 10 || fail "the second run's menu is not running"
player_keys key --clearmodifiers shift
sleep 0.5
still=$(rms_for 1.5 next_run)
quiet "$still" || fail "the next run's menu is not silent (RMS $still)"
press m
sleep 0.3
back=$(rms_for 1.5 unmuted)
loud "$back" || fail "M again did not bring the music back (RMS $back)"
grep -qx 'mute=0' "$SCRATCH/settings.txt" || fail "settings.txt did not take the unmute"
stdout_lines | grep -q 'no sound device' && fail "the game found no sound device"
echo "PASS: music on the menu, - and + step it, M silences it and the next run stays silent"
