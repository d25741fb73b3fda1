#!/usr/bin/env bash
# A run recorded on Linux checks on Windows: the won route on the built-in
# level, planned and recorded as a replay by the Linux build's own code,
# checked by polar.exe --replay FILE --verify under Wine, ends with 0 and the
# same RESULT line as the Linux check; with its header's time edited, both
# end with 3.
set -euo pipefail
. "$(dirname "$0")/wine.sh"
. "$HARNESS_DIR/polar.sh"
wine_test_setup
export GAME_DATA_DIR=${GAME_DATA_DIR:-$BUILD_DIR/data}
linux_polar=$BUILD_DIR/polar/polar
game="$GAMES_DIR/polar"

# The route and its replay, on Linux.
polar_workdir "$SCRATCH/linux"
(cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" plan game) >"$SCRATCH/route.txt" ||
    fail "no won route on the built-in level"
(cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" record "$SCRATCH/route.txt" \
    "$SCRATCH/won.replay") >/dev/null || fail "the route cannot be recorded"
head -n 1 "$SCRATCH/won.replay"
sed -E '1s/; ticks ([0-9]+)$/; ticks 1\1/' "$SCRATCH/won.replay" >"$SCRATCH/edited.replay"
linux_result=$(cd "$POLAR_DIR" && "$linux_polar" --replay "$SCRATCH/won.replay" --verify | head -n 1) ||
    fail "the run does not check on Linux"
echo "Linux: $linux_result"

wine_session_start
for file in won edited; do
    cp "$SCRATCH/$file.replay" "$game/$file.replay"
    [ "$(id -u)" -ne 0 ] || chown "$PLAYER_ID:$PLAYER_ID" "$game/$file.replay"
done
status=0
(cd "$game" && as_player wine polar.exe --replay won.replay --verify) >"$SCRATCH/won.txt" \
    2>"$SCRATCH/won_errors.txt" || status=$?
cat "$SCRATCH/won.txt"
[ "$status" -eq 0 ] || { cat "$SCRATCH/won_errors.txt" >&2; fail "the Linux run checks on Windows with status $status"; }
windows_result=$(head -n 1 "$SCRATCH/won.txt" | tr -d '\r')
[ "$windows_result" = "$linux_result" ] ||
    fail "Windows ends the run with \"$windows_result\", Linux with \"$linux_result\""
status=0
(cd "$game" && as_player wine polar.exe --replay edited.replay --verify) >/dev/null \
    2>"$SCRATCH/edited_errors.txt" || status=$?
tr -d '\r' <"$SCRATCH/edited_errors.txt" | grep -v '^wine\|^ALSA\|^AL lib' || true
[ "$status" -eq 3 ] || fail "an edited header checks on Windows with status $status, not 3"
rm -f "$game/won.replay" "$game/edited.replay"
echo "PASS: a run recorded on Linux checks on Windows, and its edited header does not"
