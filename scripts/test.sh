#!/usr/bin/env bash
# Sets up the project if needed and runs every test (logic, rendering and
# black-box) through CTest, two at a time.
# Usage: scripts/test.sh [extra ctest arguments]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$repo/build
"$repo/scripts/setup.sh" "$build_dir"
cd "$build_dir"
ctest --output-on-failure --timeout 600 --parallel 2 "$@"
