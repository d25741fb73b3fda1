# Shell functions shared by the Windows tests: sourced, not run. The games
# run from their unpacked zips under Wine, drawing through Wine's WGL onto
# Xvfb's llvmpipe, in one Wine prefix that the fixture (windows_fixture.sh)
# makes per test run. Needs WINDOWS_TEST_DIR from CTest.
#
# Wine runs as an unprivileged player (the tests run as root, whom no folder
# refuses): the player "nobody" through setpriv, with a home of its own in
# the test folder, whose .asoundrc makes ALSA's null device the sound card.
#   wine_test_setup      OUT (TEST_OUTPUT_DIR) and a SCRATCH folder, whose
#                        files are kept in OUT at exit, when the session ends
#   wine_session_start   a private Xvfb; sets DISPLAY
#   wine_session_stop    ends the prefix's Wine processes and the Xvfb
#   as_player CMD...     runs CMD as the player, with Wine's environment
#   game_start DIR EXE ARGS...  starts DIR/EXE in DIR in the background
#                        (GAME_PID), output to $SCRATCH/stdout.txt, stderr.txt
#   game_window TITLE    waits for the game's window; sets WID
#   game_wait SECONDS    waits for the game to end; sets GAME_STATUS
#   fail MESSAGE         fails the test

. "$HARNESS_DIR/xvfb.sh"

WINE_HOME="$WINDOWS_TEST_DIR/home"
export WINEPREFIX="$WINE_HOME/prefix"
export WINEDEBUG=-all
# No Mono and no Gecko: nothing is downloaded, and no dialog asks for them.
export WINEDLLOVERRIDES="mscoree=;mshtml="
GAMES_DIR="$WINDOWS_TEST_DIR/games"
PLAYER_ID=65534

if [ "$(id -u)" -eq 0 ]; then
    PLAYER=(setpriv --reuid="$PLAYER_ID" --regid="$PLAYER_ID" --clear-groups
        env HOME="$WINE_HOME" USER=nobody)
else
    PLAYER=(env HOME="$WINE_HOME")
fi

as_player() { "${PLAYER[@]}" "$@"; }

# The prefix's %APPDATA%, as a path here.
appdata_dir() {
    local user
    user=$(as_player id -un 2>/dev/null || echo nobody)
    echo "$WINEPREFIX/drive_c/users/$user/AppData/Roaming"
}

wine_test_setup() {
    OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
    mkdir -p "$OUT"
    SCRATCH=$(mktemp -d)
    trap 'wine_session_stop; cp "$SCRATCH"/* "$OUT"/ 2>/dev/null || true; rm -rf "$SCRATCH"' EXIT
}

wine_session_start() {
    [ -d "$WINEPREFIX" ] || fail "no Wine prefix in $WINEPREFIX (the windows_setup fixture makes it)"
    xvfb_start
}

wine_session_stop() {
    if [ -n "${GAME_PID:-}" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -9 "$GAME_PID" 2>/dev/null || true
    fi
    # Wine's processes hold the display: they go before the next test's.
    as_player wineserver -k 2>/dev/null || true
    as_player wineserver -w 2>/dev/null || true
    xvfb_stop
}

game_start() {
    local dir=$1 exe=$2
    shift 2
    (cd "$dir" && exec "${PLAYER[@]}" wine "$exe" "$@" \
        >"$SCRATCH/stdout.txt" 2>"$SCRATCH/stderr.txt") &
    GAME_PID=$!
}

# The game's standard output so far, as Wine's pipe carries it (without the
# NULs and CRs it adds).
stdout_lines() { tr -d '\000\r' <"$SCRATCH/stdout.txt" || true; }
# Waits up to SECONDS for a line of it matching PATTERN (grep -E).
wait_for_line() {
    local pattern=$1 seconds=$2 i
    for i in $(seq 1 $((seconds * 10))); do
        stdout_lines | grep -Eq -- "$pattern" && return 0
        sleep 0.1
    done
    return 1
}

game_window() {
    local title=$1 i
    WID=""
    for i in $(seq 1 600); do
        WID=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && return 0
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    tail -n 5 "$SCRATCH/stderr.txt" "$SCRATCH/stdout.txt" >&2 || true
    fail "no window titled $title appeared"
}

game_wait() {
    local seconds=$1 i
    for i in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            GAME_STATUS=0
            wait "$GAME_PID" || GAME_STATUS=$?
            GAME_PID=""
            return 0
        fi
        sleep 0.1
    done
    GAME_STATUS=timeout
    return 1
}

# Keys as a player types them; with no window manager, the window is given
# the keyboard by hand first.
player_keys() {
    local i
    for i in $(seq 1 50); do
        xdotool windowfocus "$WID" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$WID" ] && break
        sleep 0.1
    done
    xdotool "$@"
}

# Distinct colours in a screenshot of the window, taken off the screen (an
# OpenGL window's picture lies in a child window of Wine's).
window_colours() {
    local shot="$SCRATCH/$1.png" x y width height
    eval "$(xdotool getwindowgeometry --shell "$WID" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p' |
        tr 'A-Z' 'a-z')"
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$shot"
    convert "$shot" -format '%k' info:
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
