#!/usr/bin/env bash
# Santa walks from his start into open water, twice: he sinks while the
# picture fades, "You fell into the freezing sea!" and "You lost a life!"
# show, and play resumes at the start, where the same walk ends in the sea
# again. The walk is the arrow key the built-in level gives (found with the
# game's own code, so the test follows the level when it changes), recorded
# as a replay that `polar --replay` plays tick for tick: the screenshots are
# taken at the ticks the checked run logs its messages at. What the game plays
# is recorded from a private PulseAudio null sink: music in play, the lose
# sound when Santa falls in, silence while the music is paused, music again
# after the respawn. Screenshots land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
if [ ! -d "$GAME_DATA_DIR/gfx" ]; then
    echo "FAIL: $GAME_DATA_DIR/gfx is missing; polar cannot start without its art" >&2
    exit 1
fi
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"

# Ticks: the first key once the picture has faded in; the sinking and the
# message; from the respawn to the next walk, the picture faded in again.
start_delay=240
sink_ticks=200
message_ticks=200
respawn_delay=240

walk=$(helper route) || fail "no route from Santa's start into the sea on the built-in level"
sed 's/^/walk: /' <<<"$walk"
{
    echo "begin $start_delay"
    echo "$walk"
    echo "wait $((sink_ticks + message_ticks + respawn_delay))"
    echo "$walk"
} >"$OUT/route.txt"
helper record "$OUT/route.txt" "$OUT/route.replay" $((sink_ticks + message_ticks + 120)) \
    >"$OUT/record.txt" || fail "the walks cannot be recorded as a replay"
helper message 8 "$OUT/expected_message.png" || fail "cannot render the expected message"

# The checked run says when each message showed: the falls came 200 ticks
# before them.
(cd "$POLAR_DIR" && "$POLAR_BIN" --replay "$OUT/route.replay" --verify) >"$OUT/verify.txt" ||
    fail "the recorded walks do not check"
mapfile -t shown < <(sed -n 's/^Log:  Tick \([0-9]*\): You fell into the freezing sea!$/\1/p' \
    "$POLAR_DIR/GameLog.txt")
[ "${#shown[@]}" -eq 2 ] || fail "the checked run fell ${#shown[@]} times, not twice"
grep -E '^Log:  (Tick [0-9]+: |RESULT: )' "$POLAR_DIR/GameLog.txt" >"$OUT/checked_messages.txt"
rm -f "$POLAR_DIR/GameLog.txt"

# The screenshots and the moments the sound is judged by, at their ticks:
# walking, 36 and 119 ticks into the sinking, 95 into the message, 89 after
# the respawn.
{
    echo "begin 60"
    echo "mark music_from"
    echo "begin 180"
    echo "mark music_to"
    for n in 1 2; do
        fall=$((shown[n - 1] - sink_ticks))
        respawn=$((shown[n - 1] + message_ticks))
        printf 'begin %d\nmark %s\n' $((fall - 20)) "fall${n}_0_walking" \
            "$fall" "fall${n}" $((fall + 36)) "fall${n}_1_sinking" \
            $((fall + 119)) "fall${n}_2_sinking_darker" $((fall + sink_ticks + 95)) \
            "fall${n}_3_message" "$respawn" "respawn${n}" $((respawn + 89)) \
            "fall${n}_4_play_resumed"
    done
} >"$OUT/marks.txt"

differing_pixels() { compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true; }

polar_session_start
lame --decode --quiet "$POLAR_DIR/audio/lose.mp3" "$OUT/lose.wav" || fail "cannot decode the lose sound"
lose_seconds=$(soxi -D "$OUT/lose.wav")
rm -f "$OUT/lose.wav"
pulse_record_start "$OUT/sound.wav" || fail "cannot record the null sink"
record_start=$(route_now)
route_watch_replay "$OUT/route.replay" "$OUT/marks.txt"
polar_wait
polar_expect_status 0
pulse_record_stop

for n in 1 2; do
    b0=$(brightness "$OUT/fall${n}_0_walking.png")
    b1=$(brightness "$OUT/fall${n}_1_sinking.png")
    b2=$(brightness "$OUT/fall${n}_2_sinking_darker.png")
    awk -v a="$b0" -v b="$b1" -v c="$b2" 'BEGIN { exit !(b > 0.02 && c < b && b <= a) }' ||
        fail "fall $n: the picture does not fade while Santa sinks ($b0, $b1, $b2)"
    # The message's letters (the "REPLAY" in the corner is not the game's).
    mask_matches "$OUT/fall${n}_3_message.png" "$OUT/expected_message.png" ||
        fail "fall $n: the screen does not show the fell-into-the-sea message ($(mask_wrong \
            "$OUT/fall${n}_3_message.png" "$OUT/expected_message.png"))"
    wrong=$(differing_pixels "$OUT/fall${n}_4_play_resumed.png" "$OUT/expected_message.png")
    [ "$wrong" -gt 10000 ] || fail "fall $n: the message did not give way to the game"
    b4=$(brightness "$OUT/fall${n}_4_play_resumed.png")
    awk -v b="$b4" 'BEGIN { exit !(b > 0.01) }' || fail "fall $n: the picture stays black after the message"
done

# RMS of a stretch of the recording, given by wall-clock times.
rms_between() {
    pulse_rms "$OUT/sound.wav" "$(awk -v a="$1" -v r="$record_start" 'BEGIN { printf "%.3f", a - r }')" \
        "$(awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }')"
}
fall1=$(route_mark_time fall1)
respawn1=$(route_mark_time respawn1)
# Columns: what the player should hear | from | to | loud or silent
sound_checks=(
    "music in play|$(route_mark_time music_from)|$(route_mark_time music_to)|loud"
    "the lose sound at the fall|$(route_at "$fall1" 0.1)|$(route_at "$fall1" 0.7)|loud"
    "silence while the music is paused|$(route_at "$fall1" "$(awk -v l="$lose_seconds" \
        'BEGIN { print l + 0.5 }')")|$(route_at "$respawn1" -0.3)|silent"
    "music after the respawn|$(route_at "$respawn1" 0.5)|$(route_at "$respawn1" 2.5)|loud"
)
for check in "${sound_checks[@]}"; do
    IFS='|' read -r what from to expected <<<"$check"
    rms=$(rms_between "$from" "$to")
    echo "sound: $what: RMS $rms"
    if [ "$expected" = silent ]; then
        awk -v r="$rms" 'BEGIN { exit !(r < 0.001) }' || fail "$what: RMS $rms, expected silence"
    else
        awk -v r="$rms" 'BEGIN { exit !(r > 0.005) }' || fail "$what: RMS $rms, expected sound"
    fi
done

grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
grep -qx 'Log:  Starting main game loop...' "$POLAR_DIR/GameLog.txt" ||
    fail "the log misses the loop's start"
cp "$POLAR_DIR/GameLog.txt" "$OUT/GameLog.txt"
grep -E '^Log:  (Tick [0-9]+: |RESULT: )' "$OUT/GameLog.txt" >"$OUT/watched_messages.txt"
diff "$OUT/checked_messages.txt" "$OUT/watched_messages.txt" ||
    fail "the watched run's messages differ from the checked run's"
echo "PASS: Santa fell into the sea twice, the message showed, play resumed, and the sound followed"
