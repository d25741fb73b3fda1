#!/usr/bin/env bash
# The tests' private X server takes clients however they come and go: two at
# a time, each alone at moments, as a game starting while xdotool looks for
# its window, or just after another game ended. All on one processor, where
# the server is slowest to answer; a server that reset when its last client
# left would drop some of them (a few in a hundred here).
set -euo pipefail
if [ -z "${XVFB_CLIENTS_PINNED:-}" ]; then
    first_cpu=$(awk '/^Cpus_allowed_list/ { split($2, cpus, /[-,]/); print cpus[1] }' /proc/self/status)
    XVFB_CLIENTS_PINNED=1 exec taskset -c "$first_cpu" "$0" "$@"
fi
. "$(dirname "$0")/../harness/xvfb.sh"
xvfb_start
trap xvfb_stop EXIT

readonly rounds=200
failed=0
for _ in $(seq 1 "$rounds"); do
    xprop -root >/dev/null 2>&1 &
    other=$!
    # the second client comes a few milliseconds after the first
    sleep "0.00$((RANDOM % 9))"
    xprop -root >/dev/null 2>&1 || failed=$((failed + 1))
    wait "$other" || failed=$((failed + 1))
done
echo "$failed of $((rounds * 2)) connections failed"
[ "$failed" -eq 0 ] || { echo "FAIL: the X server dropped clients"; exit 1; }
echo "PASS: every client was served"
