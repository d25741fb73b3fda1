#!/usr/bin/env bash
# The results card's sound, heard through a PulseAudio null sink with the
# music off in the settings file: a first recorded game is a new best and
# its card plays the fanfare; a game too short to be recorded is no best,
# and its card is silent.
set -euo pipefail
. "$(dirname "$0")/typist_sound.inc"
sound_setup
printf 'lemon\n' >"$SCRATCH/words"
write_settings music=0
# A game shorter than this is not recorded.
recorded_seconds=6

typist_start --speed 1
wait_for_line 'key ' 10 || fail "the menu screen is not running"
press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"
began=$SECONDS
type_until_hit lemon || fail "typing the word never scored"
sleep $((recorded_seconds - (SECONDS - began) > 0 ? recorded_seconds - (SECONDS - began) : 0))
pulse_record_start "$OUT/best.wav" || fail "cannot record the null sink"
player_keys key Escape
wait_for_line '^RESULT: 1 words' 5 || fail "Escape did not end the game"
sleep 1.5
pulse_record_stop
best=$(pulse_rms "$OUT/best.wav")
echo "the card of a new best: RMS $best"
loud "$best" || fail "no fanfare on the card of a new best (RMS $best)"

press_enter_until '^PACE: ' || fail "Enter on the card did not start another game"
: >"$SCRATCH/stdout.txt"
sleep 0.5
pulse_record_start "$OUT/no_best.wav" || fail "cannot record the null sink"
player_keys key Escape
wait_for_line '^RESULT: 0 words' 5 || fail "Escape did not end the second game"
sleep 1.5
pulse_record_stop
other=$(pulse_rms "$OUT/no_best.wav")
echo "the card of a game not recorded: RMS $other"
quiet "$other" || fail "the card of a game that is no best is not silent (RMS $other)"
echo "PASS: the fanfare for a new best, silence otherwise"
