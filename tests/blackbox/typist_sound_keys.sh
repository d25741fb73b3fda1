#!/usr/bin/env bash
# Keys heard through a PulseAudio null sink, the music off in the settings
# file so that only the effects sound: a five-letter word gives five clicks
# and, with the fifth, a chime; wrong keys give the lower tick and no click.
# With "errors only" the same keys give the ticks and the chime, no click.
# Each key's delay from its press to its click's start in the recording is
# printed (and must stay under 100 ms; the aim is under 60). Words left to
# escape, fast, each give the falling sweep.
set -euo pipefail
. "$(dirname "$0")/typist_sound.inc"
sound_setup
printf 'lemon\n' >"$SCRATCH/words"

# play NAME: starts the game, types "lemon" a key every 0.3 s and then two
# wrong keys, recording it all into $OUT/NAME.wav; the press times, from the
# recording's start, go to $OUT/NAME.keys.
play() {
    local name=$1 key started now
    typist_start --speed 1
    wait_for_line 'key ' 10 || fail "the menu screen is not running"
    press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"
    player_keys key --clearmodifiers shift  # the window has the keyboard
    pulse_record_start "$OUT/$name.wav" || fail "cannot record the null sink"
    started=$(date +%s.%N)
    : >"$OUT/$name.keys"
    sleep 0.3
    for key in l e m o n x q; do
        now=$(date +%s.%N)
        xdotool key "$key"
        echo "$now - $started" | bc -l >>"$OUT/$name.keys"
        sleep 0.3
    done
    sleep 0.7
    pulse_record_stop
    [ "$(stdout_lines | grep -c '^HIT$')" -eq 1 ] || fail "$name: the word did not score once"
    typist_kill
    : >"$SCRATCH/stdout.txt"
}

write_settings music=0
play all
clicks=$(count_onsets "$OUT/all.wav" click)
chimes=$(count_onsets "$OUT/all.wav" chime)
ticks=$(count_onsets "$OUT/all.wav" tick)
echo "all keys: $clicks clicks, $chimes chimes, $ticks ticks"
onsets "$OUT/all.wav" click | tr '\n' ' '
echo
[ "$clicks" -eq 5 ] || fail "five letters gave $clicks clicks"
[ "$chimes" -eq 1 ] || fail "the completed word gave $chimes chimes"
[ "$ticks" -eq 2 ] || fail "two wrong keys gave $ticks ticks"
# The chime rings with the fifth click, the ticks come after the word.
fifth=$(onsets "$OUT/all.wav" click | sed -n 5p)
chime=$(onsets "$OUT/all.wav" chime)
awk -v a="$fifth" -v b="$chime" 'BEGIN { d = a - b; exit !(d < 0.02 && d > -0.02) }' ||
    fail "the chime ($chime s) does not start with the fifth click ($fifth s)"
first_tick=$(onsets "$OUT/all.wav" tick | head -n 1)
awk -v a="$first_tick" -v b="$fifth" 'BEGIN { exit !(a > b + 0.1) }' ||
    fail "a tick ($first_tick s) before the word was done ($fifth s)"

# Press to click: each of the five letters' press against its click.
paste <(head -n 5 "$OUT/all.keys") <(onsets "$OUT/all.wav" click) |
    awk '{ d = ($2 - $1) * 1000; printf "key %d: pressed %.3f s, click at %.3f s, delay %.0f ms\n", NR, $1, $2, d
           sum += d; if (d > worst) worst = d }
         END { printf "press to click: mean %.0f ms, worst %.0f ms\n", sum / NR, worst
               exit !(worst < 100) }' ||
    fail "a click started 100 ms or more after its key"

write_settings music=0 key_sounds=errors
play errors
clicks=$(count_onsets "$OUT/errors.wav" click)
chimes=$(count_onsets "$OUT/errors.wav" chime)
ticks=$(count_onsets "$OUT/errors.wav" tick)
echo "errors only: $clicks clicks, $chimes chimes, $ticks ticks"
[ "$clicks" -eq 0 ] || fail "errors only gave $clicks clicks"
[ "$ticks" -eq 2 ] || fail "errors only gave $ticks ticks for two wrong keys"
[ "$chimes" -eq 1 ] || fail "errors only gave $chimes chimes for the word"
# Untyped words crossing in under a second: a sweep as each escapes (the
# sweep, 0.38 s, ends before the next word escapes).
write_settings music=0
typist_start --speed 20
wait_for_line 'key ' 10 || fail "the menu screen is not running"
press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"
sleep 0.5
# The escapes are counted over 2.5 s well inside the recording: it starts
# 0.3 s before and goes on 0.5 s after, longer than a sound takes from the
# game to the recording (the clicks above: under 0.1 s), so each counted
# escape's sweep is heard whole. A word escaping in those margins may add
# its own sweep, at most one at each end.
pulse_record_start "$OUT/escapes.wav" || fail "cannot record the null sink"
sleep 0.3
escaped_before=$(stdout_lines | grep -c '^FIM$' || true)
sleep 2.5
escaped=$(($(stdout_lines | grep -c '^FIM$' || true) - escaped_before))
sleep 0.5
pulse_record_stop
typist_kill
sweeps=$(count_onsets "$OUT/escapes.wav" sweep)
clicks=$(count_onsets "$OUT/escapes.wav" click)
echo "escapes: $escaped words escaped in the counted 2.5 s, $sweeps sweeps in the 3.3 s recorded, $clicks clicks"
[ "$escaped" -ge 2 ] || fail "only $escaped words escaped in 2.5 s at 20 px a frame"
[ "$sweeps" -ge "$escaped" ] && [ "$sweeps" -le $((escaped + 2)) ] ||
    fail "$escaped escaped words gave $sweeps sweeps"
[ "$clicks" -eq 0 ] || fail "escaping words clicked ($clicks)"
echo "PASS: clicks, the chime and ticks as the key sounds say, each click soon after its key; a sweep for each escaped word"
