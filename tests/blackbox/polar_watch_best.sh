#!/usr/bin/env bash
# "Watch the best run" on the level select: with a best run kept for the
# first level, Play and then B watch it in the window at four times the speed
# (key 4), with the messages at the ticks --verify logs for the same file and
# its RESULT line; at its end the list is back (B there watches it again),
# Escape leaves that second watch for the list, and a game then played is
# the player's own, recorded from the level's start. Watching writes no
# result and keeps no run. The best run is the committed won route
# (tests/fixtures/polar/replays, made by tests/fuzz/make_seeds.sh).
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
trap polar_session_stop EXIT
polar_workdir "$OUT/run"
best=$(dirname "$0")/../fixtures/polar/replays/won_route.replay
cp "$best" "$POLAR_DIR/level1-best.replay"
(cd "$POLAR_DIR" && "$POLAR_BIN" --replay level1-best.replay --verify) >"$OUT/verify.txt" ||
    fail "the best run does not check on this level"
messages() { grep -E '^Log:  (Tick [0-9]+: |RESULT: )' "$1" || true; }
messages "$POLAR_DIR/GameLog.txt" >"$OUT/checked_messages.txt"
rm -f "$POLAR_DIR/GameLog.txt"

# Waits (at most 60 s) until the log holds COUNT lines matching PATTERN.
await_log() {
    local pattern=$1 count=$2 waited=0
    until [ "$(grep -cE "$pattern" "$POLAR_DIR/GameLog.txt" || true)" -ge "$count" ]; do
        [ "$waited" -lt 1200 ] || fail "the log never held $count lines of \"$pattern\""
        sleep 0.05
        waited=$((waited + 1))
    done
}

polar_session_start
polar_start
polar_await_window
xdotool key --window "$WINDOW" space
sleep 1
xdotool key --window "$WINDOW" b
await_log '^Log:  Playing back level1-best.replay$' 1
xdotool key --window "$WINDOW" 4
await_log '^Log:  RESULT: ' 1
# The victory's message (300 ticks, a quarter of that at 4x), then the list.
sleep 5
xdotool key --window "$WINDOW" b
await_log '^Log:  Playing back level1-best.replay$' 2
sleep 2
xdotool key --window "$WINDOW" Escape
await_log '^Log:  RESULT: ' 2
sleep 1
# The list, then the start screen; Play and the level: a game of the player's.
xdotool key --window "$WINDOW" Escape
sleep 1
polar_play
sleep 3
xdotool key --window "$WINDOW" Escape
await_log '^Log:  RESULT: ' 3
sleep 1
polar_close "$WINDOW"
polar_wait
polar_expect_status 0
cp "$POLAR_DIR/GameLog.txt" "$OUT/GameLog.txt"

# The first watch logged what the check logged.
messages "$OUT/GameLog.txt" | head -n "$(wc -l <"$OUT/checked_messages.txt")" \
    >"$OUT/watched_messages.txt"
diff "$OUT/checked_messages.txt" "$OUT/watched_messages.txt" ||
    fail "the watched best run's messages differ from the checked run's"
grep -E '^Log:  RESULT: ' "$OUT/GameLog.txt" | sed -n 2p | grep -qE '^Log:  RESULT: quit in' ||
    fail "Escape did not leave the second watch"
grep -q 'kept in no replay' "$OUT/GameLog.txt" &&
    fail "the game after watching did not start at the level's start"
[ -f "$POLAR_DIR/last.replay" ] || fail "the game after watching kept no last.replay"
head -n 1 "$POLAR_DIR/last.replay" | grep -q '; outcome quit; ' ||
    fail "last.replay is not the game played after watching: $(head -n 1 "$POLAR_DIR/last.replay")"
cmp -s "$best" "$POLAR_DIR/level1-best.replay" || fail "watching changed the best run"
rows=$(grep -c $'\t' "$POLAR_DIR/results.tsv" || true)
# The header and the one game played.
[ "$rows" -eq 2 ] || fail "results.tsv holds $((rows - 1)) games, not the one played"
grep -q $'\tquit\t' "$POLAR_DIR/results.tsv" || fail "the game played is not in results.tsv"
echo "PASS: the best run watched from the level select, twice; the list came back each time"
