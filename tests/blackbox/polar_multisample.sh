#!/usr/bin/env bash
# The window's multisampling: on this software renderer polar draws without
# it unless the player asks, and the first line of the log says what the
# window lacks and why. Each run starts, shows the start screen and is closed.
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start

# Columns: arguments | what the first log line must match (grep -E).
cases=(
    "|^Log:  Display created without: sample buffers 1 \(got 0\), samples 16 \(got 0\), .*; multisampling off: software renderer \(llvmpipe"
    "--multisample=auto|multisampling off: software renderer \(llvmpipe"
    "--multisample=off|^Log:  Display created without: sample buffers 1 \(got 0\), samples 16 \(got 0\), .*; multisampling off, as the player chose$"
    "--multisample=4|^Log:  Display created without: samples 16 \(got 4\), [^;]*$"
    "--multisample=16|^Log:  Display created without: samples 16 \(got 4\), .*; multisampling 4, the nearest the driver gives to 16 asked for by the player$"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r args pattern <<<"$entry"
    polar_workdir "$TEST_OUTPUT_DIR/run"
    POLAR_ARGS=$args polar_start
    polar_await_window
    polar_close "$WINDOW"
    polar_wait
    polar_expect_status 0
    polar_expect_log "$POLAR_NORMAL_LOG"
    first=$(head -n 1 "$POLAR_DIR/GameLog.txt")
    echo "polar $args: $first"
    echo "$first" | grep -Eq -- "$pattern" || fail "polar $args: first log line does not match $pattern"
done
# A value the game does not understand is refused before any window opens.
status=0
err=$("$POLAR_BIN" --multisample=lots 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "polar --multisample=lots: status $status, expected 2"
echo "$err" | grep -q "bad value 'lots' for --multisample" || fail "polar --multisample=lots said: $err"
echo "PASS"
