#!/usr/bin/env bash
# A whole game, won by a scripted player with real key presses: Santa walks
# from his start around every penguin to the first dolphin's feeding spot
# (the radar reads full there), feeds it, is thanked and given his fish back,
# walks on to the second dolphin and feeds it too; the victory screen shows
# without the HUD while the victory tune plays, and the game returns to the
# level select. The route comes from the built-in level and the penguins'
# patrols, worked out with the game's own code; keys are pressed at the
# game's ticks, and the last steps onto each spot are steered by the radar
# on the screen. The game's time shows on the victory screen, with the best
# and "NEW BEST!" (the first win in a fresh folder), the log gets its RESULT
# line and results.tsv its row (level 1), the level select follows with the
# second level chosen, and the next start shows the best time of the level
# played last on the start screen. The campaign here is two levels on the
# built-in level's file: the win opens the second, which Play then chooses
# and plays. With ROUTE_KEYS=letters the route walks with W A S D
# (polar_win_game_wasd). Screenshots and the recording land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
route_test game gfx/dolphin_main.png
# Two levels, so that the win has one to open; the data folder's own table
# is left alone.
rm "$POLAR_DIR/levels"
mkdir "$POLAR_DIR/levels"
ln -s "$GAME_DATA_DIR/levels/01_ice_map.tmj" "$POLAR_DIR/levels/01_ice_map.tmj"
printf 'file\tname\n01_ice_map.tmj\tThe Ice Map\n01_ice_map.tmj\tThe Ice Map Again\n' \
    >"$POLAR_DIR/levels/campaign.tsv"
helper message 11 "$OUT/expected_fed.png" &&
    helper hud 3 3 "$OUT/expected_hud_3.png" &&
    helper hud 3 3 "$OUT/expected_hud_radar_full.png" 1.0 ||
    fail "cannot render the expected pictures"
convert -size 1280x720 xc:black "$POLAR_DIR/gfx/title.png" -geometry +133+175 -composite \
    "$OUT/expected_title.png"

polar_session_start
route_polar_start
polar_await_window
pulse_record_start "$OUT/sound.wav" || fail "cannot record the null sink"
record_start=$(date +%s.%N)
route_play "$OUT/route.txt"
pulse_record_stop

for n in 1 2; do
    mask_matches "$OUT/spot$n.png" "$OUT/expected_hud_radar_full.png" ||
        fail "the radar does not read full on dolphin $n's spot"
    # Santa's place when thanked, from the route; the text is looked for
    # near it, since the camera may have followed him a little differently.
    read -r _ x y < <(grep '^santa ' "$OUT/route.txt" | sed -n "${n}p")
    helper thanks $((n - 1)) "$x" "$y" "$OUT/expected_thanks$n.png" ||
        fail "cannot render the thanks"
    read -r dx dy wrong compared < <(helper maskfind "$OUT/thanks$n.png" \
        "$OUT/expected_thanks$n.png" 48)
    echo "thanks $n: found moved by ($dx, $dy), $wrong of $compared pixels wrong"
    [ "$compared" -gt 50 ] && [ $((wrong * 50)) -lt "$compared" ] ||
        fail "dolphin $n: \"Thank you santa!\" is not shown beside it"
    mask_matches "$OUT/fed$n.png" "$OUT/expected_fed.png" ||
        fail "dolphin $n: \"You found and fed a dolphin!\" is not shown"
done
mask_matches "$OUT/playing.png" "$OUT/expected_hud_3.png" ||
    fail "play did not resume with 3 fish after the first dolphin"

# The game's row, whose time the victory screen shows.
results=$POLAR_DIR/results.tsv
[ -f "$results" ] || fail "no results.tsv"
[ "$(head -n 1 "$results")" = "$(printf 'date\toutcome\tseconds\talarms\tlives_lost\tfish_left\tlevel')" ] ||
    fail "results.tsv has no header"
[ "$(wc -l <"$results")" -eq 2 ] || fail "results.tsv does not hold exactly one game"
IFS=$'\t' read -r _ outcome seconds alarms lives_lost fish_left level < <(tail -n 1 "$results")
echo "results.tsv: $outcome in $seconds s, $alarms alarms, $lives_lost lives lost, $fish_left fish, level $level"
[ "$outcome" = won ] || fail "the game's row says $outcome"
[ "$level" = 1 ] || fail "the game's row names level $level, not the first"
tenths=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 10 + 0.5 }')

# Victory: the message with the time, the best and "NEW BEST!", and no HUD
# (its text and icons are not there).
helper victory "$tenths" "$tenths" 1 "$OUT/expected_won.png" || fail "cannot render the victory"
mask_matches "$OUT/won.png" "$OUT/expected_won.png" ||
    fail "the victory message with the time is not shown ($(mask_wrong "$OUT/won.png" "$OUT/expected_won.png"))"
read -r wrong compared < <(mask_wrong "$OUT/won.png" "$OUT/expected_hud_3.png")
echo "HUD on the victory screen: $wrong of its $compared bright pixels absent"
[ $((wrong * 10)) -gt $((compared * 9)) ] || fail "the HUD is drawn on the victory screen"
# The level select follows, under the start screen's title, with the second
# level chosen (its row yellow, the first's not).
expect_next_chosen "$OUT/start_screen.png" 1

# The victory tune plays over the victory screen, where the music is paused.
at() { awk -v t="$(route_mark_time "$1")" -v r="$record_start" -v d="$2" \
    'BEGIN { printf "%.3f", t - r + d }'; }
victory=$(pulse_rms "$OUT/sound.wav" "$(at won -1.5)" 1.5)
echo "RMS over the victory screen: $victory"
awk -v v="$victory" 'BEGIN { exit !(v > 0.005) }' || fail "no victory tune"

polar_close "$WINDOW"
polar_wait
polar_expect_status 0
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
cp "$POLAR_DIR/GameLog.txt" "$OUT/GameLog.txt"
clock=$(awk -v t="$tenths" 'BEGIN { s = int(t / 10); printf "%d:%02d", int(s / 60), s % 60 }')
[ "$alarms" = 1 ] && alarm_word=alarm || alarm_word=alarms
[ "$lives_lost" = 1 ] && lives_word="life lost" || lives_word="lives lost"
result="Log:  RESULT: won in $clock, $alarms $alarm_word, $lives_lost $lives_word"
[ "$(grep -c '^Log:  RESULT: ' "$POLAR_DIR/GameLog.txt")" -eq 1 ] ||
    fail "not exactly one RESULT line in the log"
grep -qxF "$result" "$POLAR_DIR/GameLog.txt" || fail "no \"$result\" in the log"

# The won game left its run beside the results: the last run and the
# level's best, which --verify checks to the same RESULT line, and which
# fails the check once its header claims a faster time.
best=$POLAR_DIR/level1-best.replay
[ -f "$best" ] || fail "the won game left no level1-best.replay"
cmp -s "$best" "$POLAR_DIR/last.replay" || fail "the only game's run is not also the last run"
head -n 1 "$best"
checked=$(cd "$POLAR_DIR" && "$POLAR_BIN" --replay "$best" --verify) ||
    fail "the best run does not check (status $?)"
echo "$checked"
grep -qxF "${result#Log:  }" <<<"$checked" || fail "--verify did not print \"${result#Log:  }\""
sed -E '1s/; ticks ([0-9]+)$/; ticks 1\1/' "$best" >"$OUT/edited.replay"
status=0
(cd "$POLAR_DIR" && "$POLAR_BIN" --replay "$OUT/edited.replay" --verify) >/dev/null 2>"$OUT/edited.txt" ||
    status=$?
cat "$OUT/edited.txt"
[ "$status" -eq 3 ] || fail "a run whose header claims another time checks with status $status, not 3"

# The next start shows the best time under the menu.
helper startbest "$tenths" "$OUT/expected_start_best.png" || fail "cannot render the best time"
polar_start
polar_await_window
sleep 5
shot start_best
mask_matches "$OUT/start_best.png" "$OUT/expected_start_best.png" ||
    fail "the start screen does not show the best time ($(mask_wrong "$OUT/start_best.png" "$OUT/expected_start_best.png"))"
# Play: the list has the second level chosen, the one to play next, and it
# is open: Space plays it, and leaving it records a game of level 2.
xdotool key --window "$WINDOW" space
sleep 1
shot levels_next_start
second=$(row_yellow "$OUT/levels_next_start.png" 2)
[ "$second" -gt 100 ] || fail "the next start's level select does not have level 2 chosen"
play_chosen_and_quit 2 "$results"
echo "PASS: a whole game won: both dolphins fed, victory, back to the level select"
