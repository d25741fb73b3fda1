#!/usr/bin/env bash
# The game's art is committed, so a black-box test that cannot find it must
# fail, not pass or report itself skipped: each test that looks for the art
# before starting is run against an empty data folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
failures=0
for test in polar_sea_fall polar_feed_dolphin polar_seen_by_penguin polar_escape_mid_phase \
    polar_win_game; do
    status=0
    GAME_DATA_DIR=$empty TEST_OUTPUT_DIR=$empty/out_$test timeout 60 "$here/$test.sh" \
        >"$empty/$test.txt" 2>&1 || status=$?
    echo "$test without the art: status $status ($(tail -n 1 "$empty/$test.txt"))"
    if [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || [ "$status" -eq 124 ]; then
        echo "FAIL: $test did not fail without the art" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "PASS"
exit "$failures"
