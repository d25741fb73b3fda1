#!/usr/bin/env bash
# Soak: plays one game under Xvfb for a given time with a scripted random
# player, then closes it, and reports its resident memory (at the start of
# play, the peak and the end) with the sizes of its lists:
#   polar   arrows, Space, now and then Escape; Play again whenever the start
#           screen is up (after a game over or an Escape). Reports Santa's
#           footprint list and the snowfall's flake count.
#   typist  Enter on the menu, then types the word on screen or a burst of
#           random keys. Reports the rain pool: slots alive and drawn.
# It fails on a crash (the game ends before the time, or with a non-zero
# status), a hang (no frame presented for HANG_SECONDS) or growth (the resident
# memory of the last quarter of the run above that of the second quarter by
# more than GROWTH_LIMIT_KB, less the largest single step between two samples
# since the second quarter: what is made once on its first use (as at the
# first alarm) comes as one step, while a leak keeps growing), or a list
# beyond its bound.
#
# The games run unchanged: a probe preloaded into each (bench/soak/) reads
# their globals after every presented frame and rewrites a status file.
#
# Usage: bench/soak.sh polar|typist MINUTES      (after scripts/setup.sh)
# Environment: BUILD_DIR (default build/), SOAK_OUT (default
# BUILD_DIR/soak/GAME), SOAK_SEED (the player's random seed), SAMPLE_SECONDS,
# HANG_SECONDS, GROWTH_LIMIT_KB.
# Long runs: nice -n 19 bench/soak.sh polar 60
set -euo pipefail
game=${1:?usage: soak.sh polar|typist MINUTES}
minutes=${2:?usage: soak.sh polar|typist MINUTES}
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$repo/build}")

# A frame every few seconds is slow but alive; a minute without one is a hang
# even on a loaded machine.
HANG_SECONDS=${HANG_SECONDS:-60}
SAMPLE_SECONDS=${SAMPLE_SECONDS:-5}
# Resident memory moves by a few hundred KB as the drivers' caches settle;
# a leak of one footprint or texture a frame would pass this in minutes.
GROWTH_LIMIT_KB=${GROWTH_LIMIT_KB:-2048}
# Santa lays at most two prints every four ticks and the slowest fade removes
# a print after 800 ticks: 400 prints at most.
FOOTPRINTS_BOUND=400
SEED=${SOAK_SEED:-$$}
RANDOM=$SEED

export POLAR_BIN=${POLAR_BIN:-$build/polar/polar}
export TYPIST_BIN=${TYPIST_BIN:-$build/typist/typist}
export GAME_DATA_DIR=${GAME_DATA_DIR:-$build/data}
export HARNESS_DIR=$repo/tests/harness
export HARNESS_BIN_DIR=${HARNESS_BIN_DIR:-$build/tests/harness}
export TEST_OUTPUT_DIR=${SOAK_OUT:-$build/soak/$game}
PROBE_DIR=${PROBE_DIR:-$build/bench}
mkdir -p "$TEST_OUTPUT_DIR"
STATUS_FILE=$TEST_OUTPUT_DIR/status.txt
SAMPLES=$TEST_OUTPUT_DIR/samples.txt
EVENTS=$TEST_OUTPUT_DIR/events.txt
rm -f "$STATUS_FILE" "$SAMPLES" "$EVENTS"

# "name=offset,..." of the globals the probe reads, from the game's symbols.
symbol_offsets() {
    local binary=$1
    shift
    nm "$binary" | awk -v want="$*" '
        BEGIN { n = split(want, w, " "); for (i = 1; i <= n; i++) wanted[w[i]] = 1 }
        ($3 in wanted) { printf "%s%s=%s", sep, $3, $1; sep = "," }'
}

# One field (name=value) of the probe's latest status line.
status_field() {
    sed -n "1s/.*\\b$1=\\([^ ]*\\).*/\\1/p" "$STATUS_FILE" 2>/dev/null || true
}

rss_kb() {
    awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# An xdotool call aimed at a window that has just gone can wait for ever;
# the player (and the shared helpers it uses) go through this instead.
XDOTOOL_SECONDS=10
xdotool() {
    timeout "$XDOTOOL_SECONDS" xdotool "$@"
}

now() { date +%s; }

# Records one sample: seconds into the run, resident KB, the status line.
# Fails on a hang: no frame for HANG_SECONDS.
LAST_FRAMES=-1
LAST_FRAME_TIME=0
sample() {
    local pid=$1 t frames
    t=$(($(now) - START_TIME))
    frames=$(status_field frames)
    frames=${frames:-0}
    if [ "$frames" != "$LAST_FRAMES" ]; then
        LAST_FRAMES=$frames
        LAST_FRAME_TIME=$(now)
    elif [ $(($(now) - LAST_FRAME_TIME)) -ge "$HANG_SECONDS" ]; then
        fail "hang: no frame presented for $HANG_SECONDS s (frames=$frames)"
    fi
    echo "$t rss=$(rss_kb "$pid" VmRSS) $(head -c 255 "$STATUS_FILE" 2>/dev/null | tr -s ' ')" >>"$SAMPLES"
}

# Fails when the game is gone before the end of the run.
alive_or_fail() {
    local pid=$1
    if ! kill -0 "$pid" 2>/dev/null; then
        local status=0
        wait "$pid" || status=$?
        fail "the game ended during the soak with status $status (crash?)"
    fi
}

# The report: memory at the start of play, peak and end; growth from the
# second quarter to the last, less its largest step; the lists' peaks and
# final sizes.
report() {
    local pid_hwm=$1
    awk -v game="$game" -v hwm="$pid_hwm" -v limit="$GROWTH_LIMIT_KB" -v bound="$FOOTPRINTS_BOUND" '
        function field(name,   i, kv) {
            for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
            return ""
        }
        {
            t[NR] = $1; rss[NR] = field("rss") + 0; n = NR
            if (rss[NR] > peak) peak = rss[NR]
            frames = field("frames")
            if (game == "polar") {
                fp = field("footprints"); fpp = field("footprints_peak")
                fl = field("flakes"); flp = field("flakes_peak")
            } else {
                live = field("live"); livep = field("live_peak")
                drawn = field("drawn"); drawnp = field("drawn_peak"); pool = field("pool")
                score = field("score")
            }
        }
        END {
            if (n < 4) { print "FAIL: too few samples (" n ")"; exit 1 }
            q = int(n / 4); if (q < 1) q = 1
            for (i = q + 1; i <= 2 * q; i++) if (rss[i] > second) second = rss[i]
            for (i = n - q + 1; i <= n; i++) if (rss[i] > last) last = rss[i]
            for (i = q + 2; i <= n; i++) if (rss[i] - rss[i - 1] > step) step = rss[i] - rss[i - 1]
            grown = last - second - step
            # least-squares slope over the last three quarters, KB per hour
            for (i = q + 1; i <= n; i++) { m++; sx += t[i]; sy += rss[i]; sxx += t[i]*t[i]; sxy += t[i]*rss[i] }
            slope = (m * sxx - sx * sx) != 0 ? (m * sxy - sx * sy) / (m * sxx - sx * sx) * 3600 : 0
            printf "soak %s: %.1f min, %d frames (%.1f a second), %d samples\n", game, t[n] / 60, frames, frames / (t[n] > 0 ? t[n] : 1), n
            printf "resident KB: start %d, peak %d (VmHWM %d), end %d\n", rss[1], peak, hwm, rss[n]
            printf "growth: max of last quarter %d KB - max of second quarter %d KB = %+d KB; less its largest step, %d KB: %+d KB (limit %d); trend %+.0f KB/hour\n", last, second, last - second, step, grown, limit, slope
            if (game == "polar")
                printf "footprints: peak %s, end %s (bound %d); snowflakes: peak %s, end %s\n", fpp, fp, bound, flp, fl
            else
                printf "rain pool of %s slots: alive peak %s, end %s; drawn peak %s, end %s; score %s words\n", pool, livep, live, drawnp, drawn, score
            bad = 0
            if (grown > limit) { print "FAIL: resident memory grew"; bad = 1 }
            if (game == "polar" && fpp + 0 > bound) { print "FAIL: footprint list beyond its bound"; bad = 1 }
            if (game == "typist" && (livep + 0 > pool + 0 || drawnp + 0 > pool + 0)) { print "FAIL: rain pool beyond its slots"; bad = 1 }
            exit bad
        }' "$SAMPLES"
}

# ---------------------------------------------------------------- polar
polar_press() {
    # keys held together for a while, pressed through XTest like a keyboard
    local hold=$1
    shift
    xdotool keydown "$@" 2>/dev/null || true
    sleep "$hold"
    xdotool keyup "$@" 2>/dev/null || true
}

soak_polar() {
    . "$HARNESS_DIR/polar.sh"
    local symbols
    symbols=$(symbol_offsets "$POLAR_BIN" pSanta pSnowflakeSystem gameState)
    polar_launch LD_PRELOAD="$PROBE_DIR/soak_probe_polar.so" SOAK_STATUS_FILE="$STATUS_FILE" \
        SOAK_SYMBOLS="$symbols"
    xdotool windowfocus "$WINDOW"
    START_TIME=$(now)
    local end=$((START_TIME + minutes * 60)) next_sample=0 state previous=14
    local plays=0 escapes=0 game_overs=0 arrows=(Left Right Up Down) r hold
    while [ "$(now)" -lt "$end" ]; do
        alive_or_fail "$POLAR_PID"
        if [ "$(now)" -ge "$next_sample" ]; then
            sample "$POLAR_PID"
            next_sample=$(($(now) + SAMPLE_SECONDS))
        fi
        state=$(status_field state)
        state=${state:-14}
        if [ "$state" != "$previous" ]; then
            echo "$(($(now) - START_TIME)) state $previous -> $state" >>"$EVENTS"
            # 12: no lives left, 13: no fish left; both end the game
            case $state in 12 | 13) game_overs=$((game_overs + 1)) ;; esac
            previous=$state
        fi
        if [ "$state" = 14 ]; then
            # The start screen: Up selects Play (never Exit), Space plays.
            polar_press 0.1 Up
            polar_press 0.1 space
            plays=$((plays + 1))
            sleep 0.5
            continue
        fi
        r=$((RANDOM % 100))
        hold=0.$((RANDOM % 9 + 1))
        if [ "$r" -lt 55 ]; then
            polar_press "$hold" "${arrows[RANDOM % 4]}"
        elif [ "$r" -lt 75 ]; then
            polar_press "$hold" "${arrows[RANDOM % 2]}" "${arrows[RANDOM % 2 + 2]}"
        elif [ "$r" -lt 90 ]; then
            polar_press "$((RANDOM % 4)).$((RANDOM % 10))" space
        elif [ "$r" -lt 99 ]; then
            sleep "$hold"
        else
            polar_press 0.1 Escape
            escapes=$((escapes + 1))
        fi
    done
    sample "$POLAR_PID"
    local hwm
    hwm=$(rss_kb "$POLAR_PID" VmHWM)
    echo "player: seed $SEED, $plays plays started from the start screen, $escapes Escapes, $game_overs game overs"
    polar_close "$WINDOW"
    polar_wait
    [ "$POLAR_STATUS" = 0 ] || fail "polar ended with status $POLAR_STATUS on close"
    if grep -q FATAL "$POLAR_DIR/GameLog.txt"; then
        fail "fatal line in the log: $(grep FATAL "$POLAR_DIR/GameLog.txt")"
    fi
    report "$hwm"
}

# ---------------------------------------------------------------- typist
soak_typist() {
    . "$repo/tests/blackbox/typist_common.inc"
    typist_setup
    ln -s "$GAME_DATA_DIR/words" "$SCRATCH/words"
    local symbols
    symbols=$(symbol_offsets "$TYPIST_BIN" RainKZ_BG gameplay)
    (cd "$SCRATCH" && exec env LD_PRELOAD="$PROBE_DIR/soak_probe_typist.so" \
        SOAK_STATUS_FILE="$STATUS_FILE" SOAK_SYMBOLS="$symbols" \
        "$TYPIST_BIN" >stdout.txt 2>stderr.txt) &
    GAME_PID=$!
    local i
    WID=""
    for i in $(seq 1 300); do
        WID=$(xdotool search --name '^Zindle!$' 2>/dev/null | head -n 1 || true)
        [ -n "$WID" ] && break
        sleep 0.1
    done
    [ -n "$WID" ] || fail "no typist window"
    press_enter_until 'lines loaded!$' || fail "Enter did not start the game"
    START_TIME=$(now)
    local end=$((START_TIME + minutes * 60)) next_sample=0 word r keys
    local printable='abcdefghijklmnopqrstuvwxyz0123456789 ,.-/;=[]'
    local typed_words=0 bursts=0
    while [ "$(now)" -lt "$end" ]; do
        alive_or_fail "$GAME_PID"
        if [ "$(now)" -ge "$next_sample" ]; then
            sample "$GAME_PID"
            next_sample=$(($(now) + SAMPLE_SECONDS))
        fi
        r=$((RANDOM % 100))
        if [ "$r" -lt 60 ]; then
            # The word on screen, from where the game says typing stands.
            word=$(status_field word)
            i=$(status_field index)
            word=${word:${i:-0}}
            [ -n "$word" ] && xdotool type --delay 20 -- "$word" 2>/dev/null || true
            typed_words=$((typed_words + 1))
        else
            keys=""
            for i in $(seq 1 $((RANDOM % 10 + 1))); do
                keys+=${printable:RANDOM % ${#printable}:1}
            done
            xdotool type --delay 30 -- "$keys" 2>/dev/null || true
            bursts=$((bursts + 1))
        fi
        sleep 0.$((RANDOM % 5))
    done
    sample "$GAME_PID"
    local hwm
    hwm=$(rss_kb "$GAME_PID" VmHWM)
    echo "player: seed $SEED, $typed_words words typed, $bursts bursts of random keys;" \
        "game: $(stdout_lines | grep -c '^HIT$') HIT, $(stdout_lines | grep -c '^FIM$') FIM"
    typist_close
    wait_exit 30 || fail "typist did not end on close"
    [ "$GAME_STATUS" = 0 ] || fail "typist ended with status $GAME_STATUS on close"
    report "$hwm"
}

case $game in
    polar) soak_polar ;;
    typist) soak_typist ;;
    *) fail "unknown game $game" ;;
esac
