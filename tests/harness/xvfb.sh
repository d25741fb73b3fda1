# Shell functions shared by the tests that need an X server: sourced, not run.
# xvfb_start picks a free display number, starts Xvfb with GLX on it (Mesa's
# llvmpipe renders), exports DISPLAY and waits until the server answers.

xvfb_start() {
    local number
    for number in $(seq 90 189); do
        # A lock file or socket means another server holds the number.
        if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
            Xvfb ":${number}" -screen 0 1920x1080x24 -nolisten tcp +extension GLX \
                >/dev/null 2>&1 &
            XVFB_PID=$!
            local tries
            for tries in $(seq 1 100); do
                if DISPLAY=":${number}" xdpyinfo >/dev/null 2>&1; then
                    export DISPLAY=":${number}"
                    # Software rendering everywhere: there is no GPU here.
                    export LIBGL_ALWAYS_SOFTWARE=1
                    return 0
                fi
                if ! kill -0 "$XVFB_PID" 2>/dev/null; then
                    break   # lost a race for this number; try the next
                fi
                sleep 0.1
            done
            kill "$XVFB_PID" 2>/dev/null || true
        fi
    done
    echo "xvfb_start: no free display" >&2
    return 1
}

xvfb_stop() {
    if [ -n "${XVFB_PID:-}" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
}
