# Shell functions for tests that listen to what a program plays: sourced, not
# run. pulse_start starts a private PulseAudio daemon whose only sink is a null
# sink (paced in real time, so a recording lasts as long as it says) and points
# PULSE_SERVER at it; pulse_record* record that sink's monitor into a WAV file;
# pulse_rms measures a stretch of a recording; pulse_stop ends the daemon and
# removes its files.
# Nothing here touches a real sound card or a user's own daemon.

# The variables pulse_start sets, put back by pulse_stop.
PULSE_SAVED_VARIABLES="XDG_RUNTIME_DIR PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_SERVER PULSE_COOKIE"

pulse_start() {
    local variable
    for variable in $PULSE_SAVED_VARIABLES; do
        if [ -n "${!variable+set}" ]; then
            eval "PULSE_SAVED_$variable=\${$variable}"
        else
            unset "PULSE_SAVED_$variable"
        fi
    done
    PULSE_DIR=$(mktemp -d "${TMPDIR:-/tmp}/pulse.XXXXXX")
    mkdir -p "$PULSE_DIR/runtime" "$PULSE_DIR/home"
    export XDG_RUNTIME_DIR="$PULSE_DIR/runtime"
    export PULSE_RUNTIME_PATH="$PULSE_DIR/runtime/pulse"
    export PULSE_STATE_PATH="$PULSE_DIR/home/state"
    export PULSE_SERVER="unix:$PULSE_DIR/runtime/native"
    # No cookie to share: the socket lives in a private directory.
    export PULSE_COOKIE="$PULSE_DIR/home/cookie"
    PULSE_SINK_NAME=testsink
    # -n skips the system's default.pa, so no hardware or ALSA module loads.
    HOME="$PULSE_DIR/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no --disallow-module-loading=no --log-target=stderr \
        -L "module-native-protocol-unix socket=$PULSE_DIR/runtime/native auth-anonymous=1" \
        -L "module-null-sink sink_name=$PULSE_SINK_NAME rate=44100 channels=2" \
        >"$PULSE_DIR/daemon.log" 2>&1 &
    PULSE_PID=$!
    local tries
    for tries in $(seq 1 100); do
        if pactl info >/dev/null 2>&1; then
            pactl set-default-sink "$PULSE_SINK_NAME" >/dev/null
            return 0
        fi
        if ! kill -0 "$PULSE_PID" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "pulse_start: the daemon did not answer; its log:" >&2
    cat "$PULSE_DIR/daemon.log" >&2
    pulse_stop
    return 1
}

# pulse_record_start FILE: starts recording the null sink's monitor (44.1 kHz
# stereo 16-bit) in the background and returns once samples arrive, so the
# recording's first second is the second after the call. The monitor of a null
# sink delivers its first block a second or more after a recorder connects;
# waiting here keeps that delay out of the recording's timeline.
pulse_record_start() {
    PULSE_RECORD_FILE=$1
    : >"$PULSE_RECORD_FILE.raw"
    parec --device="$PULSE_SINK_NAME.monitor" --rate=44100 --channels=2 --format=s16le \
        --raw --latency-msec=20 >"$PULSE_RECORD_FILE.raw" 2>/dev/null &
    PULSE_RECORD_PID=$!
    local tries
    for tries in $(seq 1 100); do
        if [ -s "$PULSE_RECORD_FILE.raw" ]; then
            # Start the timeline at the newest sample, not the first block.
            PULSE_RECORD_SKIP=$(stat -c %s "$PULSE_RECORD_FILE.raw")
            return 0
        fi
        sleep 0.05
    done
    echo "pulse_record_start: no samples from the monitor" >&2
    pulse_record_stop
    return 1
}

# pulse_record_stop: ends the recording and writes it as the WAV file named at
# pulse_record_start.
pulse_record_stop() {
    if [ -n "${PULSE_RECORD_PID:-}" ]; then
        kill -INT "$PULSE_RECORD_PID" 2>/dev/null || true
        wait "$PULSE_RECORD_PID" 2>/dev/null || true
        PULSE_RECORD_PID=""
        tail -c +"$(( ${PULSE_RECORD_SKIP:-0} + 1 ))" "$PULSE_RECORD_FILE.raw" |
            sox -t raw -r 44100 -c 2 -e signed -b 16 - "$PULSE_RECORD_FILE"
        rm -f "$PULSE_RECORD_FILE.raw"
    fi
}

# pulse_record SECONDS FILE: records SECONDS (a decimal is fine) into FILE.
pulse_record() {
    pulse_record_start "$2" || return 1
    sleep "$1"
    pulse_record_stop
}

# pulse_rms FILE [START [LENGTH]]: prints the RMS amplitude (0..1) of FILE, or
# of LENGTH seconds of it from START seconds.
pulse_rms() {
    local file=$1 start=${2:-0} length=${3:-}
    if [ -n "$length" ]; then
        sox "$file" -n trim "$start" "$length" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
    else
        sox "$file" -n trim "$start" stat 2>&1 | awk '/RMS +amplitude/ {print $3}'
    fi
}

pulse_stop() {
    pulse_record_stop
    if [ -n "${PULSE_PID:-}" ]; then
        kill "$PULSE_PID" 2>/dev/null || true
        wait "$PULSE_PID" 2>/dev/null || true
        PULSE_PID=""
    fi
    if [ -n "${PULSE_DIR:-}" ]; then
        rm -rf "$PULSE_DIR"
        PULSE_DIR=""
        local variable saved
        for variable in $PULSE_SAVED_VARIABLES; do
            saved="PULSE_SAVED_$variable"
            if [ -n "${!saved+set}" ]; then
                export "$variable=${!saved}"
            else
                unset "$variable"
            fi
        done
    fi
}

# pulse_onsets FILE LOW HIGH LEVEL: the times (seconds, one a line) at which
# sounds start in FILE's band LOW..HIGH Hz: where the band's envelope, taken
# over 5 ms blocks, rises above LEVEL (0..1) after lying under half of it for
# 25 ms or more (so a sound already under way when the recording starts is
# not one). Short clicks a tenth of a second apart count one each.
pulse_onsets() {
    local file=$1 low=$2 high=$3 level=$4
    sox "$file" -t raw -e signed -b 16 -c 1 -r 44100 - remix - sinc "$low-$high" 2>/dev/null |
        od -An -v -td2 -w2 |
        awk -v level="$level" '
            BEGIN { block = 220; quiet_needed = 5; quiet = 0; armed = 0; peak = 0; n = 0 }
            {
                v = $1 < 0 ? -$1 : $1
                if (v > peak) peak = v
                if (++n % block == 0) {
                    env = peak / 32768
                    # Armed by a long enough quiet; a rise through the half
                    # level on its way up does not disarm it.
                    if (env > level && armed) {
                        printf "%.3f\n", (n - block) / 44100
                        armed = 0
                    }
                    quiet = env < level / 2 ? quiet + 1 : 0
                    if (quiet >= quiet_needed) armed = 1
                    peak = 0
                }
            }'
}
