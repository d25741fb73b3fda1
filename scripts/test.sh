#!/usr/bin/env bash
# Sets up the project if needed and runs every test (logic, rendering and
# black-box) through CTest, two at a time.
# Usage: scripts/test.sh [extra ctest arguments]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$repo/build
"$repo/scripts/setup.sh" --packages
mkdir -p "$build_dir"
# For the whole suite, the Windows and web libraries start building at once,
# in the background at the lowest priority (scripts/prebuild_libraries.sh);
# their tests wait for them. Stopped, with whatever it started, on the way out.
prebuild=""
if [ $# -eq 0 ]; then
  # A session of its own, so that it can be stopped whole; the kernel shares
  # the processor between sessions before nice values count, so the
  # session's own share is lowered too where the kernel groups them.
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true
    exec nice -n 19 "$0"' "$repo/scripts/prebuild_libraries.sh" \
    >"$build_dir/prebuild_libraries.log" 2>&1 &
  prebuild=$!
  trap 'kill -- -"$prebuild" 2>/dev/null || true' EXIT
fi
"$repo/scripts/setup.sh" "$build_dir"
cd "$build_dir"
ctest --output-on-failure --timeout 600 --parallel 2 "$@"
