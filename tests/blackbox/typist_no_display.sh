#!/usr/bin/env bash
# The typing game started where there is no display (none named, or one that
# does not answer): its error line last on standard error and status 1,
# without running the menu or the game on a window that draws nowhere.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
xvfb_stop  # not needed: no window can be made here
printf 'frost\nember\n' >"$SCRATCH/words"
expected='typist: could not open the game window (no display?)'

for display in unset ":999"; do
    if [ "$display" = unset ]; then
        unset DISPLAY
    else
        export DISPLAY=$display
    fi
    unset WAYLAND_DISPLAY
    status=0
    (cd "$SCRATCH" && exec timeout 10 "$TYPIST_BIN" >stdout.txt 2>stderr.txt) || status=$?
    [ "$status" -ne 124 ] || fail "DISPLAY $display: still running after 10 s"
    [ "$status" -eq 1 ] || fail "DISPLAY $display: exit status $status, expected 1"
    # (libraries may complain before it, such as Wayland's client library)
    [ "$(tail -n 1 "$SCRATCH/stderr.txt")" = "$expected" ] &&
        [ "$(grep -c '^typist: ' "$SCRATCH/stderr.txt")" -eq 1 ] ||
        fail "DISPLAY $display: not one error line last: $(head -c 500 "$SCRATCH/stderr.txt")"
    if tr -d '\000' <"$SCRATCH/stdout.txt" | grep -Eq 'key |lines loaded!|FIM|HIT'; then
        fail "DISPLAY $display: the menu or the game ran without a window"
    fi
    echo "PASS (DISPLAY $display)"
done
