#!/usr/bin/env bash
# Installs what the project needs on a fresh Debian 12 machine, then builds
# raylib (from Debian's source package) and both games with their tests.
# Idempotent: packages already present are not installed again, and raylib is
# built only once per build tree.
#
# Usage: scripts/setup.sh [BUILD_DIR]
#        scripts/setup.sh --packages   (only the packages)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$repo/build}

. "$repo/scripts/packages.inc"
mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$repo/scripts/packages.txt")
install_missing_packages setup "${wanted[@]}"
[ "$build_dir" = --packages ] && exit 0

"$repo/scripts/fetch_raylib.sh" "$build_dir"

cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
