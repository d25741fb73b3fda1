# Shell functions shared by the tests that need an X server: sourced, not run.
# xvfb_start starts a private Xvfb with GLX (Mesa's llvmpipe renders) on a
# display number the server picks itself, so tests running side by side never
# share a server; it exports DISPLAY and returns once the server answers.
# The server never resets (-noreset): by default an X server resets when its
# last client leaves, dropping any client whose connection it has accepted
# but not yet set up, so a game started just after another one ended (or
# while xdotool came and went) would find no display at times, and SDL would
# fall back to drawing nowhere. A reset would also undo a keyboard layout set
# between two games.

xvfb_start() {
    local fifo_dir number=""
    fifo_dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")
    mkfifo "$fifo_dir/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension GLX \
        3>"$fifo_dir/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    # The server writes its display number once it is ready for clients.
    read -r -t 20 number <"$fifo_dir/display" || true
    rm -rf "$fifo_dir"
    if [ -z "$number" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "xvfb_start: Xvfb did not start" >&2
        xvfb_stop
        return 1
    fi
    export DISPLAY=":${number}"
    # Software rendering everywhere: there is no GPU here.
    export LIBGL_ALWAYS_SOFTWARE=1
    local tries
    for tries in $(seq 1 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "xvfb_start: display $DISPLAY does not answer" >&2
    return 1
}

xvfb_stop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
