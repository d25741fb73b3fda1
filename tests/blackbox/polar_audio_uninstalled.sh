#!/usr/bin/env bash
# polar's audio layer released after the library has shut its audio down on
# its own (as its exit handler does): the music streaming, one alarm stopped,
# a second still sounding and two effects playing out at that moment. The
# library has freed the sample instances by then; releasing the sound object
# (which stops the sounding alarm) must not touch them
# again, and must still end the stream, whose feeder thread would otherwise
# hang the library's exit. Run plain (a touched instance crashes it) and
# under valgrind's memory checker (which names any read of freed memory).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "${HARNESS_DIR:-$here/../harness}/pulse.sh"
probe=${HARNESS_BIN_DIR:?}/polar_audio_probe
out=${TEST_OUTPUT_DIR:-$(mktemp -d)}
fixtures=$here/../fixtures/polar
rm -rf "$out" && mkdir -p "$out/run/audio"
trap pulse_stop EXIT

cp "$fixtures/square.mod" "$out/run/audio/xmas_93.mod"
cp "$fixtures/tone_440.mp3" "$out/run/audio/lose.mp3"
cp "$fixtures/tone_440.mp3" "$out/run/audio/dolphinspeak.mp3"
cp "$fixtures/tone_1760.mp3" "$out/run/audio/peng.mp3"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pulse_start
# A start-up line before the run tells a missing device from a faulty release.
check_run() {
    local name=$1 status=$2
    cat "$out/$name.txt"
    grep -qx 'Log:  No audio device found, the game runs without sound' "$out/run/GameLog.txt" &&
        fail "$name: the audio layer found no device, so nothing was tested"
    [ "$status" -eq 0 ] || fail "$name: ended with status $status (124: it hung, 139: it crashed)"
    grep -qx done "$out/$name.txt" || fail "$name: no clean end"
}

status=0
timeout 20 "$probe" "$out/run" uninstalled >"$out/plain.txt" 2>"$out/plain.err" || status=$?
check_run plain "$status"

if command -v valgrind >/dev/null; then
    status=0
    timeout 120 valgrind --error-exitcode=99 --leak-check=no \
        "$probe" "$out/run" uninstalled >"$out/memcheck.txt" 2>"$out/memcheck.err" || status=$?
    grep -E 'Invalid (read|write|free)' -A4 "$out/memcheck.err" | head -n 30 || true
    grep 'ERROR SUMMARY' "$out/memcheck.err" || true
    check_run memcheck "$status"
else
    fail "valgrind is not installed (scripts/packages.txt lists it)"
fi

[ "$failures" -eq 0 ] && echo "polar audio released after the library's shutdown: all checks passed"
exit "$failures"
