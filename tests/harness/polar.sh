# Shell functions shared by polar's black-box tests: sourced, not run.
# Needs POLAR_BIN, GAME_DATA_DIR, HARNESS_DIR and HARNESS_BIN_DIR from CTest.
#
#   polar_workdir DIR    builds the working directory polar starts in
#   polar_start [VAR=VALUE...]  starts polar there in the background (POLAR_PID),
#                        with the words of POLAR_ARGS as its arguments
#   polar_window         waits until its window is mapped, prints its id
#   polar_await_window   the same into WINDOW, failing the test without one
#   polar_launch         session, working directory, polar and its WINDOW
#   polar_close WINDOW   asks the window to close, as a window manager would
#   polar_play [WINDOW]  Space on "Play", then Space on the level select's
#                        chosen level: a game starts (WINDOW by default)
#   polar_wait           waits for polar to end, sets POLAR_STATUS
#   polar_log            the log's lines, minus the display-options notice
#   polar_stop           ends polar if it is still running (for traps)
#   polar_loudness SECONDS NAME  the RMS of the next SECONDS of the sound,
#                        recorded into $OUT/NAME.wav and said on stderr

. "$HARNESS_DIR/xvfb.sh"
. "$HARNESS_DIR/pulse.sh"

# The game speaks the language the environment asks for: the tests read its
# English unless one asks for another (polar_language exports LANG).
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

# A player's machine: an X display and a sound server (a private null sink, so
# nothing is heard and nothing piles up on disk).
polar_session_start() {
    xvfb_start
    pulse_start
}

polar_session_stop() {
    polar_stop
    pulse_stop
    xvfb_stop
}

# Seconds to wait for the window or for the process to end; generous, since
# the machine is shared, but far below the test's own time limit.
POLAR_WAIT_SECONDS=${POLAR_WAIT_SECONDS:-30}

# The log notice written when the window was made without every wanted
# display option (always so under Xvfb's software renderer).
POLAR_DISPLAY_NOTICE='Log:  Display created with'

# The ten lines of a run that starts and is closed from the start screen.
POLAR_NORMAL_LOG='Log:  Application started
Log:  All objects created successfully
Log:  Starting main game loop...
Log:  ...main game loop finished
Log:  System cleaned successfully
Log:  Santa cleaned successfully
Log:  Map deleted successfully
Log:  Snowflake system cleaned successfully
Log:  Shader system cleaned successfully
Log:  PenguinSystem deleted succussfully'

# The RESULT line of a game left (Escape, or closing the window) before it
# was won or lost, with no alarm and no life lost: its time varies.
POLAR_QUIT_RESULT='Log:  RESULT: quit in [0-9]+:[0-5][0-9], 0 alarms, 0 lives lost'

# Fallback art while the real art is still being made: a font and a title
# image of our own, used only when the data folder lacks them.
polar_fallback_art() {
    local gfx=$1/gfx
    if [ ! -e "$gfx/manaspc.ttf" ]; then
        cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$gfx/manaspc.ttf"
    fi
    if [ ! -e "$gfx/snowflake.png" ]; then
        convert -size 16x15 xc:white "$gfx/snowflake.png"
    fi
    if [ ! -e "$gfx/title.png" ]; then
        convert -size 1000x150 xc:'#2050c0' "$gfx/title.png"
    fi
}

# The data folder's entries are linked in; gfx/ is a real folder of links, so
# a test can take single files away without touching the data.
polar_workdir() {
    local dir=$1 entry file
    rm -rf "$dir"
    mkdir -p "$dir/gfx"
    if [ -d "$GAME_DATA_DIR" ]; then
        for entry in "$GAME_DATA_DIR"/*; do
            [ -e "$entry" ] || continue
            # A log left in the data folder (by a game run there by hand) is
            # not data: linked, every test's game would write into it.
            [ "$(basename "$entry")" = GameLog.txt ] && continue
            if [ "$(basename "$entry")" = gfx ]; then
                for file in "$entry"/*; do
                    [ -e "$file" ] && ln -s "$file" "$dir/gfx/$(basename "$file")"
                done
            else
                ln -s "$entry" "$dir/$(basename "$entry")"
            fi
        done
    fi
    polar_fallback_art "$dir"
    POLAR_DIR=$dir
}

# Optional arguments NAME=VALUE go into polar's environment only; the words
# of POLAR_ARGS, if set, onto its command line.
polar_start() {
    # shellcheck disable=SC2086  # the arguments are words
    (cd "$POLAR_DIR" && exec env "$@" "$POLAR_BIN" ${POLAR_ARGS:-}) >"$POLAR_DIR/stdout.txt" \
        2>"$POLAR_DIR/stderr.txt" &
    POLAR_PID=$!
}

# A close request sent in the first moments after the window maps is now and
# then lost inside the library's X11 layer (seen about once in ten runs here;
# never after a second of settling): wait for the loop's start line in the log,
# then one second more, as a player's hand would.
polar_window() {
    local id waited=0
    id=$(timeout "$POLAR_WAIT_SECONDS" xdotool search --sync --onlyvisible --name '^polar$' | head -n 1)
    [ -n "$id" ] || return 0
    while ! grep -q 'Starting main game loop' "$POLAR_DIR/GameLog.txt" 2>/dev/null; do
        kill -0 "$POLAR_PID" 2>/dev/null || break
        [ "$waited" -lt $((POLAR_WAIT_SECONDS * 10)) ] || break
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 1
    echo "$id"
}

# Sets WINDOW to polar's window once it is up; fails the test without one.
polar_await_window() {
    WINDOW=$(polar_window)
    [ -n "$WINDOW" ] || fail "no polar window appeared"
}

# The usual start of a test: a session (ended at exit), a working directory
# under TEST_OUTPUT_DIR, polar started there and its window in WINDOW.
polar_launch() {
    trap polar_session_stop EXIT
    polar_session_start
    polar_workdir "$TEST_OUTPUT_DIR/run"
    polar_start "$@"
    polar_await_window
}

polar_play() {
    xdotool key --window "${1:-$WINDOW}" space space
}

polar_close() {
    "$HARNESS_BIN_DIR/close_window" "$1"
}

# Sets POLAR_STATUS to polar's exit status, or "timeout" (after ending it).
polar_wait() {
    local waited=0
    while kill -0 "$POLAR_PID" 2>/dev/null && [ "$waited" -lt $((POLAR_WAIT_SECONDS * 10)) ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$POLAR_PID" 2>/dev/null; then
        polar_stop
        POLAR_STATUS=timeout
        return 0
    fi
    POLAR_STATUS=0
    wait "$POLAR_PID" || POLAR_STATUS=$?
    POLAR_PID=""
}

polar_log() {
    grep -v "^$POLAR_DISPLAY_NOTICE" "$POLAR_DIR/GameLog.txt"
}

polar_stop() {
    if [ -n "${POLAR_PID:-}" ]; then
        kill "$POLAR_PID" 2>/dev/null || true
        wait "$POLAR_PID" 2>/dev/null || true
        POLAR_PID=""
    fi
}

# Fails the test with a message.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Fails unless the log is exactly the expected text, ignoring the one
# display-options notice, which may only stand first.
polar_expect_log() {
    local expected=$1 notices
    [ -f "$POLAR_DIR/GameLog.txt" ] || fail "no GameLog.txt"
    notices=$(grep -c "^$POLAR_DISPLAY_NOTICE" "$POLAR_DIR/GameLog.txt" || true)
    [ "$notices" -le 1 ] || fail "display notice written $notices times"
    if [ "$notices" -eq 1 ]; then
        head -n 1 "$POLAR_DIR/GameLog.txt" | grep -q "^$POLAR_DISPLAY_NOTICE" ||
            fail "display notice is not the first line"
    fi
    if [ "$(polar_log)" != "$expected" ]; then
        echo "--- expected" >&2
        echo "$expected" >&2
        echo "--- GameLog.txt" >&2
        cat "$POLAR_DIR/GameLog.txt" >&2
        fail "log differs"
    fi
}

# Fails unless the log is the ten lines of a normal run with COUNT RESULT
# lines of games left without an alarm after the loop's start line.
polar_expect_log_with_quits() {
    local count=$1 results expected
    results=$(grep '^Log:  RESULT: ' "$POLAR_DIR/GameLog.txt" || true)
    [ "$(grep -c . <<<"$results" || true)" -eq "$count" ] ||
        fail "expected $count RESULT line(s) in the log: $results"
    if [ "$count" -gt 0 ] && grep -vxE "$POLAR_QUIT_RESULT" <<<"$results" >&2; then
        fail "a RESULT line is not a quit without alarms"
    fi
    expected=$(head -n 3 <<<"$POLAR_NORMAL_LOG")
    [ "$count" -gt 0 ] && expected+=$'\n'$results
    expected+=$'\n'$(tail -n +4 <<<"$POLAR_NORMAL_LOG")
    polar_expect_log "$expected"
}

# Fails unless polar ended with the given status.
polar_expect_status() {
    [ "$POLAR_STATUS" = "$1" ] || fail "exit status $POLAR_STATUS, expected $1"
}

# Fails unless the game's settings.txt holds each LINE given, whole.
polar_expect_settings() {
    local line
    for line in "$@"; do
        grep -qx "$line" "$POLAR_DIR/settings.txt" ||
            fail "settings.txt does not hold $line: $(cat "$POLAR_DIR/settings.txt")"
    done
}

# Counts the pixels of one colour (#RRGGBB) in a screenshot of a region
# WxH+X+Y of the screen.
screen_count_colour() {
    local region=$1 colour=$2 shot
    shot=$(mktemp --suffix=.png)
    import -window root -crop "$region" "$shot"
    convert "$shot" txt:- | grep -ci " $colour " || true
    rm -f "$shot"
}

# Counts the pixels that are not black in a screenshot of a region WxH+X+Y.
screen_count_lit() {
    local region=$1 shot
    shot=$(mktemp --suffix=.png)
    import -window root -crop "$region" "$shot"
    convert "$shot" txt:- | tail -n +2 | grep -vc " #000000 " || true
    rm -f "$shot"
}

polar_loudness() {
    pulse_record "$1" "$OUT/$2.wav" || fail "cannot record the null sink"
    local rms
    rms=$(pulse_rms "$OUT/$2.wav")
    echo "$2: RMS $rms" >&2
    echo "$rms"
}
