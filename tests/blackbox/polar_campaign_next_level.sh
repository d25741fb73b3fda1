#!/usr/bin/env bash
# The campaign goes on: with the first level won (a results.tsv that says
# so), Play and Space on the level select play the second level, The Frozen
# Harbour, which a scripted player wins with real key presses on a route
# planned on that level's file. The win is recorded for level 2, the level
# select comes back with the third level chosen, and the third level is now
# open: Space plays it (its HUD shows) and leaving it records a game of
# level 3. Screenshots land in TEST_OUTPUT_DIR.
set -euo pipefail

: "${POLAR_BIN:?}" "${GAME_DATA_DIR:?}" "${HARNESS_DIR:?}" "${HARNESS_BIN_DIR:?}"
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/polar_route.sh"
level=levels/02_frozen_harbour.tmj
[ -f "$GAME_DATA_DIR/$level" ] || fail "$level is missing from $GAME_DATA_DIR"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"
helper plan game "$level" >"$OUT/route.txt" || fail "no winning route found on $level"
helper check game "$OUT/route.txt" "$level" ||
    fail "the route on $level does not survive a drifting start or drifting holds"
sed 's/^/route: /' "$OUT/route.txt"

results=$POLAR_DIR/results.tsv
printf 'date\toutcome\tseconds\talarms\tlives_lost\tfish_left\tlevel\n' >"$results"
printf '2026-12-24 18:00:00\twon\t95.3\t0\t0\t3\t1\n' >>"$results"
convert -size 1280x720 xc:black "$POLAR_DIR/gfx/title.png" -geometry +133+175 -composite \
    "$OUT/expected_title.png"

polar_session_start
route_polar_start
polar_await_window
route_play "$OUT/route.txt"

[ "$(wc -l <"$results")" -eq 3 ] || fail "results.tsv does not hold the one game played"
IFS=$'\t' read -r _ outcome seconds _ _ _ played < <(tail -n 1 "$results")
echo "results.tsv: $outcome in $seconds s on level $played"
[ "$outcome $played" = "won 2" ] || fail "the game's row says \"$outcome\" on level $played, not won on 2"

# Back on the level select, the third level chosen.
expect_next_chosen "$OUT/start_screen.png" 2

# The third level is open: Space plays it.
play_chosen_and_quit 3 "$results"
grep -q '^FATAL' "$POLAR_DIR/GameLog.txt" && fail "the log has a fatal line"
echo "PASS: level 2 won from the level select, and level 3 opened by it"
