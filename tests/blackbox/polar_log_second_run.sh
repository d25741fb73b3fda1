#!/usr/bin/env bash
# Two runs one after the other in the same folder: the log holds only the
# second run's lines.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start
polar_workdir "$TEST_OUTPUT_DIR/run"

for run in 1 2; do
    polar_start
    window=$(polar_window)
    [ -n "$window" ] || fail "run $run: no polar window appeared"
    polar_close "$window"
    polar_wait
    polar_expect_status 0
    polar_expect_log "$POLAR_NORMAL_LOG"
done
echo "PASS"
