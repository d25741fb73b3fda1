#!/usr/bin/env bash
# Without a sound device (no sound server, and ALSA knowing no device at all)
# the game says so in one line and plays on: a word typed scores, and the
# close box ends the game with status 0. The sound keys still work on the
# menu and are remembered.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
: >"$SCRATCH/asound.conf"
printf 'lemon\n' >"$SCRATCH/words"
typist_start --speed 1
wait_for_line 'key ' 10 || fail "the menu screen is not running"
player_keys keydown m
sleep 0.1
xdotool keyup m
sleep 0.3
press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"
type_until_hit lemon || fail "typing the word never scored"
typist_close
wait_exit 10 || fail "the game did not end after the close box"
[ "$GAME_STATUS" -eq 0 ] || fail "status $GAME_STATUS"
lines=$(stdout_lines | grep -c 'no sound device' || true)
[ "$lines" -eq 1 ] || fail "$lines lines about the sound device, one expected"
stdout_lines | grep 'no sound device'
stdout_lines | grep -q 'AUDIO: Failed' && fail "raylib's own lines about the device are shown too"
grep -qx 'mute=1' "$SCRATCH/settings.txt" || fail "M was not remembered without a device"
echo "PASS: one line, no sound, the game plays on"
