#!/usr/bin/env bash
# polar started where there is no X display at all (none named, or one that
# does not answer): exit status 92 and the display failure as the only line.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap 'polar_stop' EXIT

for display in unset ":999"; do
    polar_workdir "$TEST_OUTPUT_DIR/run"
    if [ "$display" = unset ]; then
        unset DISPLAY
    else
        export DISPLAY=$display
    fi
    polar_start
    polar_wait
    polar_expect_status 92
    polar_expect_log "FATAL:  Failed to create display..."
done
echo "PASS"
