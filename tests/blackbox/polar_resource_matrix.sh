#!/usr/bin/env bash
# polar started once for every file it reads, in a scratch copy of its data
# folder: once with the file taken away and once with it damaged. A file the
# game cannot do without ends the run at its load, with its own exit status
# and its fatal line last in the log; the exit-status table of docs/playing.md carries
# that status. A file the game can do without (the snowflake, the sounds)
# leaves a game that reaches its loop and closes cleanly. Sound files are
# also played through the game's own sound object (polar_audio_probe), as the
# rules start them, since the effects are read only when they are due.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start

statuses_doc=$HARNESS_DIR/../../docs/playing.md
probe=$HARNESS_BIN_DIR/polar_audio_probe

# One row per file; each row makes two cases, missing and damaged.
# Columns: file | damage (half: only the first half of the file is left;
# zero: the file is empty) | outcome when missing | outcome when damaged
# ("=": as when missing) | a damaged sound: silent or still plays ("-" for
# the others; a missing sound is always silent).
# Outcomes: "N message": the run ends with status N (as the game passes it;
# the shell sees N modulo 256) and "FATAL:  message" last in the log;
# "runs": the loop starts and a close ends the game with the usual log;
# "runs, message": the same with "Log:  message" written once on the way.
files='
gfx/manaspc.ttf|half|921 Unable to load ttf font: gfx/manaspc.ttf|=|-
gfx/icon_santa.png|half|919 Unable to load gfx/icon_santa.png|=|-
gfx/icon_fish.png|half|918 Unable to load gfx/icon_fish.png|=|-
gfx/santa/santa_idle_01.png|half|19 Error loading one of gfx/santa/santa_idle_01/02/03/04/05.png|=|-
gfx/santa/santa_idle_02.png|zero|19 Error loading one of gfx/santa/santa_idle_01/02/03/04/05.png|=|-
gfx/santa/santa_idle_03.png|half|19 Error loading one of gfx/santa/santa_idle_01/02/03/04/05.png|=|-
gfx/santa/santa_idle_04.png|zero|19 Error loading one of gfx/santa/santa_idle_01/02/03/04/05.png|=|-
gfx/santa/santa_idle_05.png|half|19 Error loading one of gfx/santa/santa_idle_01/02/03/04/05.png|=|-
gfx/santa/santa_run_01.png|half|19 Error loading one of gfx/santa/santa_run_01/02/03/04.png|=|-
gfx/santa/santa_run_02.png|zero|19 Error loading one of gfx/santa/santa_run_01/02/03/04.png|=|-
gfx/santa/santa_run_03.png|half|19 Error loading one of gfx/santa/santa_run_01/02/03/04.png|=|-
gfx/santa/santa_run_04.png|zero|19 Error loading one of gfx/santa/santa_run_01/02/03/04.png|=|-
gfx/santa/footstep_snow_01.png|half|37 Error loading gfx/santa/footstep_snow_01.png|=|-
gfx/santa/santa_frozen.png|half|36 Unable to load gfx/santa/santa_frozen.png|=|-
gfx/santa/santa_fish.png|zero|36 Unable to load gfx/santa/santa_fish.png|=|-
gfx/dolphin_main.png|half|36 Unable to load gfx/dolphin_main.png|=|-
gfx/dolphin_reflect.png|zero|36 Unable to load gfx/dolphin_reflect.png|=|-
gfx/radar_bg.png|half|36 Unable to load gfx/radar_bg.png|=|-
gfx/radar_bar.png|zero|36 Unable to load gfx/radar_bar.png|=|-
gfx/Tiles1.bmp|half|211 Unable to load gfx/Tiles1.bmp|=|-
gfx/tileOver_01.png|half|212 Unable to load gfx/tileOver_01.png|=|-
gfx/tileOver_02.png|zero|212 Unable to load gfx/tileOver_02.png|=|-
gfx/tileOver_03.png|half|212 Unable to load gfx/tileOver_03.png|=|-
gfx/tileOver_04.png|zero|212 Unable to load gfx/tileOver_04.png|=|-
gfx/tileOver_05.png|half|212 Unable to load gfx/tileOver_05.png|=|-
gfx/tileOver_06.png|zero|212 Unable to load gfx/tileOver_06.png|=|-
gfx/tileOver_07.png|half|212 Unable to load gfx/tileOver_07.png|=|-
gfx/tileOver_08.png|zero|212 Unable to load gfx/tileOver_08.png|=|-
gfx/tileOver_09.png|half|212 Unable to load gfx/tileOver_09.png|=|-
gfx/tileOver_10.png|zero|212 Unable to load gfx/tileOver_10.png|=|-
gfx/tileOver_11.png|half|212 Unable to load gfx/tileOver_11.png|=|-
gfx/penguin/penguin_idle_01.png|half|977 Unable to load gfx/penguin/penguin_idle_01.png|=|-
gfx/penguin/penguin_idle_02.png|zero|977 Unable to load gfx/penguin/penguin_idle_02.png|=|-
gfx/penguin/penguin_idle_03.png|half|977 Unable to load gfx/penguin/penguin_idle_03.png|=|-
gfx/penguin/penguin_running_01.png|zero|977 Unable to load gfx/penguin/penguin_running_01.png|=|-
gfx/penguin/penguin_running_02.png|half|977 Unable to load gfx/penguin/penguin_running_02.png|=|-
gfx/penguin/penguin_running_03.png|zero|977 Unable to load gfx/penguin/penguin_running_03.png|=|-
gfx/penguin/penguin_running_04.png|half|977 Unable to load gfx/penguin/penguin_running_04.png|=|-
shader_vertex.glsl|zero|123 Error attaching shaderLights (/shader_vertex.glsl...)|=|-
shader_lights.glsl|half|123 Error attaching shaderLights (/shader_lights.glsl...)|=|-
shader_clear.glsl|half|123 Error attaching shaderClear (/shader_clear.glsl...)...|=|-
gfx/snowflake.png|half|runs, Unable to load gfx/snowflake.png, the snow is not drawn|=|-
gfx/title.png|half|1011 Error loading gfx/title.png|=|-
audio/xmas_93.mod|half|runs, Unable to play audio/xmas_93.mod, it stays silent|=|silent
audio/success.mp3|zero|runs|=|silent
audio/dolphinspeak.mp3|zero|runs|=|silent
audio/victory.mp3|half|runs|=|plays
audio/lose.mp3|zero|runs|=|silent
audio/peng.mp3|half|runs|=|plays
'

pristine=$TEST_OUTPUT_DIR/data
rm -rf "$TEST_OUTPUT_DIR" && mkdir -p "$TEST_OUTPUT_DIR"
cp -rL "$GAME_DATA_DIR" "$pristine"
failures=0
report=()

# Ends a case with a message; the run's log goes to the test's output.
case_fail() {
    echo "FAIL: $case_name: $*" >&2
    sed 's/^/  log: /' "$POLAR_DIR/GameLog.txt" >&2 2>/dev/null || true
    failures=$((failures + 1))
    seen="FAIL ($*)"
}

# check_fatal STATUS MESSAGE
check_fatal() {
    local status=$1 message=$2 last fatal_lines
    polar_wait
    [ "$POLAR_STATUS" = $((status % 256)) ] ||
        { case_fail "exit status $POLAR_STATUS, expected $((status % 256))"; return; }
    last=$(tail -n 1 "$POLAR_DIR/GameLog.txt" 2>/dev/null || true)
    [ "$last" = "FATAL:  $message" ] || { case_fail "last log line: $last"; return; }
    fatal_lines=$(grep -c '^FATAL:' "$POLAR_DIR/GameLog.txt" || true)
    [ "$fatal_lines" -eq 1 ] || { case_fail "$fatal_lines fatal lines"; return; }
    if grep -v '^FATAL:' "$POLAR_DIR/GameLog.txt" | grep -qv '^Log:  '; then
        case_fail "a line that is neither Log: nor FATAL:"
        return
    fi
    grep -qE "^\| $status \| $((status % 256)) \|" "$statuses_doc" ||
        { case_fail "docs/playing.md's exit-status table has no row for $status"; return; }
    seen="status $POLAR_STATUS, $last"
}

# check_runs [MESSAGE]: the loop starts, a close ends the game cleanly, and the
# log is the usual one, with MESSAGE (a "Log:  " line) once on the way.
check_runs() {
    local message=${1:-} window log
    window=$(polar_window)
    [ -n "$window" ] || { polar_wait; case_fail "no window (status $POLAR_STATUS)"; return; }
    polar_close "$window"
    polar_wait
    [ "$POLAR_STATUS" = 0 ] || { case_fail "exit status $POLAR_STATUS after close"; return; }
    log=$(polar_log || true)
    if [ -n "$message" ]; then
        [ "$(grep -cxF "Log:  $message" <<<"$log")" -eq 1 ] ||
            { case_fail "\"$message\" not logged once"; return; }
        log=$(grep -vxF "Log:  $message" <<<"$log" || true)
    fi
    [ "$log" = "$POLAR_NORMAL_LOG" ] || { case_fail "unexpected log lines"; return; }
    seen="runs, closed with 0${message:+, logged \"$message\"}"
}

# check_heard FILE silent|plays: every sound started once from this folder;
# an unreadable file is logged once and stays silent, nothing hangs.
check_heard() {
    local file=$1 expected=$2 status=0 lines
    (cd "$POLAR_DIR" && timeout 20 "$probe" . every) >"$POLAR_DIR/probe.txt" 2>&1 || status=$?
    [ "$status" -eq 0 ] && grep -qx done "$POLAR_DIR/probe.txt" ||
        { case_fail "playing every sound ended with status $status"; return; }
    lines=$(grep -cxF "Log:  Unable to play $file, it stays silent" "$POLAR_DIR/GameLog.txt" || true)
    if [ "$expected" = silent ]; then
        [ "$lines" -eq 1 ] || { case_fail "played: \"Unable to play $file\" $lines times"; return; }
        seen="$seen; when due: silent, logged once"
    else
        [ "$(grep -c 'Unable to play' "$POLAR_DIR/GameLog.txt" || true)" -eq 0 ] ||
            { case_fail "played: a sound was unplayable"; return; }
        seen="$seen; when due: plays"
    fi
}

while IFS='|' read -r file damage when_missing when_damaged heard_damaged; do
    [ -n "$file" ] || continue
    [ "$when_damaged" = "=" ] && when_damaged=$when_missing
    for fault in missing "$damage"; do
        case_name="$file $fault"
        POLAR_DIR=$TEST_OUTPUT_DIR/cases/${file//\//_}-$fault
        rm -rf "$POLAR_DIR" && mkdir -p "$(dirname "$POLAR_DIR")"
        cp -r "$pristine" "$POLAR_DIR"
        [ -f "$POLAR_DIR/$file" ] || { case_fail "not in the data folder"; continue; }
        outcome=$when_missing
        heard=silent
        case $fault in
            missing) rm -f "$POLAR_DIR/$file" ;;
            half)
                truncate -s $(($(stat -c %s "$POLAR_DIR/$file") / 2)) "$POLAR_DIR/$file"
                outcome=$when_damaged heard=$heard_damaged
                ;;
            zero)
                truncate -s 0 "$POLAR_DIR/$file"
                outcome=$when_damaged heard=$heard_damaged
                ;;
        esac
        polar_start
        case $outcome in
            runs) check_runs ;;
            "runs, "*) check_runs "${outcome#runs, }" ;;
            *) check_fatal "${outcome%% *}" "${outcome#* }" ;;
        esac
        polar_stop
        if [ "${file%%/*}" = audio ] && [ "${seen#FAIL}" = "$seen" ]; then
            check_heard "$file" "$heard"
        fi
        expected=$outcome
        [ "${file%%/*}" = audio ] && expected="$expected; when due: $heard"
        report+=("$(printf '%s | %s | %s | %s' "$file" "$fault" "$expected" "$seen")")
    done
done <<<"$files"

echo "file | damage | expected | seen"
printf '%s\n' "${report[@]}"
[ "$failures" -eq 0 ] || fail "$failures of ${#report[@]} cases failed"
echo "PASS: ${#report[@]} cases"
