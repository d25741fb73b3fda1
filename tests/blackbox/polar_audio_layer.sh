#!/usr/bin/env bash
# polar's own audio layer, heard through a private PulseAudio null sink: the
# probe plays the game's sounds on a fixed timeline and we measure the
# recording. Silence before "Play", the music after it, the music paused while
# the lose sound plays, the alarm only until it is stopped (also after a
# second alarm replaced the first), a clean exit, a fatal exit that does not
# hang, and a silent run without any audio server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "${HARNESS_DIR:-$here/../harness}/pulse.sh"
probe=${HARNESS_BIN_DIR:?}/polar_audio_probe
out=${TEST_OUTPUT_DIR:-$(mktemp -d)}
fixtures=$here/../fixtures/polar
rm -rf "$out" && mkdir -p "$out/run/audio"
trap pulse_stop EXIT

# The game's sound files, stood in for by tones that tell them apart.
cp "$fixtures/square.mod" "$out/run/audio/xmas_93.mod"    # ~259 Hz, 1.28 s a round
cp "$fixtures/tone_440.mp3" "$out/run/audio/lose.mp3"     # 440 Hz, 0.5 s
cp "$fixtures/tone_1760.mp3" "$out/run/audio/peng.mp3"    # 1760 Hz, looped

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pulse_start
pulse_record_start "$out/timeline.wav"
recording_started=$(date +%s.%N)
status=0
timeout 20 "$probe" "$out/run" timeline >"$out/timeline.txt" 2>"$out/timeline.err" || status=$?
pulse_record_stop
cat "$out/timeline.txt"
[ "$status" -eq 0 ] || fail "timeline run ended with status $status (124: it hung)"
grep -qx done "$out/timeline.txt" || fail "no clean teardown"

# Recording time of the probe's second 0.
probe_start=$(awk '/^start / {print $2}' "$out/timeline.txt")
offset=$(echo "$probe_start - $recording_started" | bc -l)

# window NAME FROM TO loud|quiet [HZ]: RMS of the recording between two probe
# times; with HZ, also the share of that RMS within 15 % of HZ (a sine or a
# square wave keeps 0.9 or more of it there), which tells the sounds apart.
window() {
    local name=$1 from=$2 to=$3 expect=$4 hz=${5:-}
    local start length rms band share=-
    start=$(echo "$offset + $from" | bc -l)
    length=$(echo "$to - $from" | bc -l)
    rms=$(pulse_rms "$out/timeline.wav" "$start" "$length")
    if [ -n "$hz" ]; then
        band=$(sox "$out/timeline.wav" -n trim "$start" "$length" \
            sinc -n 8192 "$(echo "$hz * 0.85" | bc)-$(echo "$hz * 1.15" | bc)" stat 2>&1 |
            awk '/RMS +amplitude/ {print $3}')
        share=$(awk -v b="$band" -v r="$rms" 'BEGIN { printf "%.2f", (r > 0 ? b / r : 0) }')
    fi
    printf '%-28s %4.2f-%4.2f s  RMS %-9s share at %s Hz: %s\n' "$name" "$from" "$to" "$rms" \
        "${hz:--}" "$share"
    if [ "$expect" = quiet ]; then
        awk -v r="$rms" 'BEGIN { exit !(r < 0.005) }' || fail "$name: expected silence, RMS $rms"
    else
        awk -v r="$rms" 'BEGIN { exit !(r > 0.02) }' || fail "$name: expected sound, RMS $rms"
        if [ -n "$hz" ]; then
            awk -v s="$share" 'BEGIN { exit !(s > 0.6) }' ||
                fail "$name: expected mostly $hz Hz, share $share"
        fi
    fi
}

window "before Play" 0.2 0.9 quiet
window "music after Play" 1.2 1.9 loud 259
window "lose sound, music paused" 2.1 2.4 loud 440
window "after the lose sound" 2.7 2.95 quiet
# Resumed where it paused (1 s into the song), it goes round at about 3.28 s.
window "music resumed, looping" 3.2 3.9 loud 259
window "alarm" 4.1 4.9 loud 1760
window "after the alarm stopped" 5.15 5.95 quiet

log=$out/run/GameLog.txt
[ "$(grep -cx 'Log:  Unable to play audio/missing.mp3, it stays silent' "$log")" -eq 1 ] ||
    fail "the unreadable file was not logged exactly once"

# A fatal entry while the music streams still ends the process.
status=0
timeout 10 "$probe" "$out/run" fatal >"$out/fatal.txt" 2>"$out/fatal.err" || status=$?
[ "$status" -eq 33 ] || fail "fatal run ended with status $status, expected 33 (124: it hung)"

# No audio server at all: silent, one log line, and the same clean end.
pulse_stop
status=0
# Private client directories, so the library leaves nothing in /tmp or $HOME.
mkdir -p "$out/client/runtime" "$out/client/home"
HOME=$out/client/home XDG_RUNTIME_DIR=$out/client/runtime \
    PULSE_SERVER=unix:$out/no-such-server timeout 20 "$probe" "$out/run" timeline \
    >"$out/silent.txt" 2>"$out/silent.err" || status=$?
[ "$status" -eq 0 ] || fail "run without a server ended with status $status"
[ "$(grep -cx 'Log:  No audio device found, the game runs without sound' "$log")" -eq 1 ] ||
    fail "no-device line not logged exactly once"

[ "$failures" -eq 0 ] && echo "polar audio layer: all checks passed"
exit "$failures"
