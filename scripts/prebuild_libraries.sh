#!/usr/bin/env bash
# The libraries of the Windows and web builds, built into the machine's cache
# (scripts/windows_libraries.sh, scripts/web_libraries.sh) ahead of the tests
# that need them. scripts/test.sh starts this in the background at the lowest
# priority, so that the libraries take the processor time the native build
# and the tests leave idle (downloads, single-threaded steps, the tests that
# run alone), not theirs. The tests' own builds wait on the libraries' locks
# and reuse what is done; whatever fails here they build again and report.
#
# Usage: scripts/prebuild_libraries.sh
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/windows.sh" --libraries &
windows=$!
("$repo/scripts/web.sh" packages && "$repo/scripts/web_libraries.sh" >/dev/null) &
web=$!
status=0
wait "$windows" || status=1
wait "$web" || status=1
exit "$status"
