#!/usr/bin/env bash
# polar started with one of the shell's files missing (or the folder of
# levels): the run ends by itself with that file's exit status and the fatal
# line last in the log.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start

# Columns: file taken away | exit status as Linux reports it (the game's
# status modulo 256) | the whole log, display notice aside.
cases=(
    "gfx/manaspc.ttf|153|FATAL:  Unable to load ttf font: gfx/manaspc.ttf"
    "gfx/title.png|243|Log:  Application started
Log:  All objects created successfully
FATAL:  Error loading gfx/title.png"
    "levels|214|Log:  Application started
FATAL:  levels/01_ice_map.tmj: not a plain file that can be read"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r -d '' missing status log <<<"$entry" || true
    log=${log%$'\n'}
    polar_workdir "$TEST_OUTPUT_DIR/$(basename "$missing")"
    rm -f "$POLAR_DIR/$missing"
    polar_start
    polar_wait
    polar_expect_status "$status"
    polar_expect_log "$log"
done
echo "PASS"
