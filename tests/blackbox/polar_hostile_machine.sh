#!/usr/bin/env bash
# polar on machines that are not the one we tested on: no sound server or
# sound card, a folder where GameLog.txt cannot be written, a read-only data
# folder run by a plain user, and HOME unset. Each time the game reaches its
# loop and a close ends it with status 0; where the log can be written it is
# the usual one (with the one no-sound line without a device); where it
# cannot, a fatal error still ends the run with its status. (No X display at
# all is polar_no_display.)
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start

pristine=$TEST_OUTPUT_DIR/data
rm -rf "$TEST_OUTPUT_DIR" && mkdir -p "$TEST_OUTPUT_DIR"
cp -rL "$GAME_DATA_DIR" "$pristine"
# A log left in the data folder by a game run there by hand is not data.
rm -f "$pristine/GameLog.txt"
no_sound='Log:  No audio device found, the game runs without sound'

# Without a log to read, the loop's start is not announced: the window is
# given a few seconds to settle before the close, as a player's hand would.
close_without_log() {
    local window
    window=$(timeout "$POLAR_WAIT_SECONDS" xdotool search --sync --onlyvisible --name '^polar$' |
        head -n 1)
    [ -n "$window" ] || { polar_wait; fail "$1: no window (status $POLAR_STATUS)"; }
    sleep 3
    kill -0 "$POLAR_PID" 2>/dev/null || { polar_wait; fail "$1: ended by itself ($POLAR_STATUS)"; }
    polar_close "$window"
    polar_wait
    [ "$POLAR_STATUS" = 0 ] || fail "$1: exit status $POLAR_STATUS after close"
}

fresh_dir() {
    POLAR_DIR=$TEST_OUTPUT_DIR/$1
    rm -rf "$POLAR_DIR" && cp -r "$pristine" "$POLAR_DIR"
}

# No sound server and no sound card: silent play, one log line.
fresh_dir no-sound
polar_start PULSE_SERVER="unix:$TEST_OUTPUT_DIR/no-such-server"
polar_await_window
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
[ "$(grep -cxF "$no_sound" "$POLAR_DIR/GameLog.txt")" -eq 1 ] || fail "no-sound line not logged once"
[ "$(grep -vxF "$no_sound" <<<"$(polar_log)")" = "$POLAR_NORMAL_LOG" ] || fail "no-sound log differs"
echo "ok: no sound device"

# HOME unset: the usual run.
fresh_dir no-home
polar_start -u HOME
polar_await_window
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
polar_expect_log "$POLAR_NORMAL_LOG"
echo "ok: HOME unset"

# GameLog.txt cannot be written (a folder stands in its place, which even root
# cannot open as a file): the game runs and closes; a fatal error still ends
# the run with its status.
fresh_dir no-log
mkdir "$POLAR_DIR/GameLog.txt"
polar_start
close_without_log "log not writable"
fresh_dir no-log-fatal
mkdir "$POLAR_DIR/GameLog.txt"
rm "$POLAR_DIR/gfx/manaspc.ttf"
polar_start
polar_wait
[ "$POLAR_STATUS" = 153 ] || fail "log not writable, no font: status $POLAR_STATUS, expected 153"
echo "ok: GameLog.txt not writable"

# A read-only data folder, run by a plain user (root writes anywhere): the
# game reads everything, writes no log, and runs.
fresh_dir read-only
chmod -R a+rX,a-w "$POLAR_DIR"
chmod a+rx "$TEST_OUTPUT_DIR"
(cd "$POLAR_DIR" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$POLAR_BIN") \
    >"$TEST_OUTPUT_DIR/read-only.stdout.txt" 2>&1 &
POLAR_PID=$!
close_without_log "read-only data"
[ ! -e "$POLAR_DIR/GameLog.txt" ] || fail "a log was written into the read-only folder"
chmod -R u+w "$POLAR_DIR"
echo "ok: read-only data folder"
echo "PASS"
