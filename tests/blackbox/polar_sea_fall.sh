#!/usr/bin/env bash
# A player starts polar, chooses Play and holds an arrow key until Santa walks
# into open water: he sinks while the picture fades, "You fell into the
# freezing sea!" and "You lost a life!" show, and play resumes (the same walk
# ends in the sea a second time). The keys to hold come from the built-in
# level itself, so the test follows the level when it changes. Screenshots
# land in TEST_OUTPUT_DIR. What the game plays is recorded from a private
# PulseAudio null sink: silence before Play, music after it, the lose sound
# when Santa falls in, silence while the music is paused, music again after
# the respawn. The art is committed: without it the test fails.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
out=${TEST_OUTPUT_DIR:-$(mktemp -d)}
helper=$HARNESS_BIN_DIR/polar_blackbox_helper
tick_rate=59.64  # ticks a second
start_delay=4.0  # seconds from Play (or a respawn) to the first key: the fade-in is over
sink_seconds=3.35     # 200 ticks of sinking
message_seconds=3.35  # 200 ticks of the message

if [ ! -d "$GAME_DATA_DIR/gfx" ]; then
  echo "FAIL: $GAME_DATA_DIR/gfx is missing; polar cannot start without its art" >&2
  exit 1
fi

. "$HARNESS_DIR/xvfb.sh"
. "$HARNESS_DIR/pulse.sh"
run_dir=$(mktemp -d)
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  pulse_stop
  xvfb_stop
  rm -rf "$run_dir"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  if [ -f "$run_dir/GameLog.txt" ]; then
    sed 's/^/  log: /' "$run_dir/GameLog.txt" >&2
  fi
  exit 1
}

mkdir -p "$out"
for entry in "$GAME_DATA_DIR"/*; do
  ln -s "$entry" "$run_dir/$(basename "$entry")"
done
cd "$run_dir"

# The route and the expected message screen, from the game's own code.
mapfile -t route < <("$helper" route || true)
[ "${#route[@]}" -gt 0 ] || fail "no route from Santa's start into the sea on the built-in level"
printf 'route: %s\n' "${route[@]}"
"$helper" message 8 "$out/expected_message.png" || fail "cannot render the expected message"
rm -f GameLog.txt

now() { date +%s.%N; }
at() { awk -v base="$1" -v d="$2" 'BEGIN { printf "%.3f", base + d }'; }
sleep_until() {
  sleep "$(awk -v t="$1" -v n="$(now)" 'BEGIN { d = t - n; printf "%.3f", (d > 0 ? d : 0) }')"
}
ticks_to_seconds() { awk -v t="$1" -v r="$tick_rate" 'BEGIN { printf "%.3f", t / r }'; }
brightness() { identify -format '%[fx:mean]' "$1"; }
differing_pixels() { compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true; }

xvfb_start
pulse_start
# Length of the lose sound: the music stays paused after it until the respawn.
lame --decode --quiet audio/lose.mp3 "$run_dir/lose.wav" || fail "cannot decode audio/lose.mp3"
lose_seconds=$(soxi -D "$run_dir/lose.wav")
rm -f "$run_dir/lose.wav"
pulse_record_start "$out/sound.wav" || fail "cannot record the null sink"
record_start=$(now)
"$POLAR_BIN" >"$out/stdout.txt" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^polar$' | head -n 1) ||
  fail "the game window did not appear"
shot() { import -window "$window" "$out/$1.png"; }

# Walks the route. Sets fall_time, when Santa steps into the water; the last
# key is held a little longer, which changes nothing once he sinks.
fall_time=""
walk_into_sea() {
  local step key ticks pressed
  for step in "${route[@]}"; do
    read -r _ key ticks <<<"$step"
    xdotool keydown "$key"
    pressed=$(now)
    sleep_until "$(at "$pressed" "$(ticks_to_seconds "$ticks")")"
    if [ "$step" = "${route[-1]}" ]; then
      fall_time=$(at "$pressed" "$(ticks_to_seconds "$ticks")")
      sleep 0.3
    fi
    xdotool keyup "$key"
  done
}

# Checks one fall against the clock: sinking while the picture fades, the
# message, then the picture coming back.
check_fall() {
  local n=$1 b0 b1 b2 b4 wrong
  sleep_until "$(at "$fall_time" 0.6)"
  shot "fall${n}_1_sinking"
  sleep_until "$(at "$fall_time" 2.0)"
  shot "fall${n}_2_sinking_darker"
  b0=$(brightness "$out/fall${n}_0_walking.png")
  b1=$(brightness "$out/fall${n}_1_sinking.png")
  b2=$(brightness "$out/fall${n}_2_sinking_darker.png")
  awk -v a="$b0" -v b="$b1" -v c="$b2" 'BEGIN { exit !(b > 0.02 && c < b && b <= a) }' ||
    fail "fall $n: the picture does not fade while Santa sinks ($b0, $b1, $b2)"

  sleep_until "$(at "$fall_time" "$(awk -v s="$sink_seconds" 'BEGIN { print s + 1.6 }')")"
  shot "fall${n}_3_message"
  wrong=$(differing_pixels "$out/fall${n}_3_message.png" "$out/expected_message.png")
  [ "$wrong" -lt 50 ] ||
    fail "fall $n: the screen does not show the fell-into-the-sea message ($wrong pixels differ)"

  respawn_time=$(at "$fall_time" "$(awk -v s="$sink_seconds" -v m="$message_seconds" \
    'BEGIN { print s + m }')")
  sleep_until "$(at "$respawn_time" 1.5)"
  shot "fall${n}_4_play_resumed"
  wrong=$(differing_pixels "$out/fall${n}_4_play_resumed.png" "$out/expected_message.png")
  [ "$wrong" -gt 10000 ] || fail "fall $n: the message did not give way to the game"
  b4=$(brightness "$out/fall${n}_4_play_resumed.png")
  awk -v b="$b4" 'BEGIN { exit !(b > 0.01) }' ||
    fail "fall $n: the picture stays black after the message"
}

# The start screen: Play is chosen at once; the first key follows once the
# picture has faded in.
sleep 1
play_time=$(now)
xdotool key space space
sleep_until "$(at "$(now)" "$start_delay")"
shot fall1_0_walking
walk_into_sea
fall1_time=$fall_time
check_fall 1
respawn1_time=$respawn_time

# Play resumed at the start: the same walk ends in the sea again.
sleep_until "$(at "$respawn_time" "$start_delay")"
shot fall2_0_walking
walk_into_sea
check_fall 2

kill -0 "$game_pid" 2>/dev/null || fail "the game ended on its own"
pulse_record_stop

# RMS of a stretch of the recording, given by wall-clock times.
rms_between() {
  pulse_rms "$out/sound.wav" "$(awk -v a="$1" -v r="$record_start" 'BEGIN { printf "%.3f", a - r }')" \
    "$(awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }')"
}
# Columns: what the player should hear | from | to | loud or silent
quiet_from=$(at "$fall1_time" "$(awk -v l="$lose_seconds" 'BEGIN { print l + 0.5 }')")
sound_checks=(
  "silence before Play|$(at "$record_start" 0.5)|$(at "$play_time" -0.2)|silent"
  "music after Play|$(at "$play_time" 1.0)|$(at "$play_time" 3.0)|loud"
  "the lose sound at the fall|$(at "$fall1_time" 0.1)|$(at "$fall1_time" 0.7)|loud"
  "silence while the music is paused|$quiet_from|$(at "$respawn1_time" -0.3)|silent"
  "music after the respawn|$(at "$respawn1_time" 0.5)|$(at "$respawn1_time" 2.5)|loud"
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

"$HARNESS_BIN_DIR/close_window" "$window" || fail "the window did not take the close request"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status"
grep -q '^FATAL' GameLog.txt && fail "the log has a fatal line"
grep -qx 'Log:  Starting main game loop...' GameLog.txt || fail "the log misses the loop's start"
cp GameLog.txt "$out/GameLog.txt"
echo "PASS: Santa fell into the sea twice, the message showed, play resumed, and the sound followed"
