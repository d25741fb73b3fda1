#!/usr/bin/env bash
# Fetches Debian's raylib source package from the unstable suite and builds it
# as a static library for the SDL desktop platform. Debian 12 carries no raylib
# package, and its GLFW (3.3.8) is too old for raylib 6, hence SDL.
#
# The source comes through scripts/fetch_debian_source.sh (a private apt
# configuration; unpacked once per machine into its cache). BUILD_DIR/raylib-src/src
# links to it, where the browser build (scripts/web.sh) takes it from too.
#
# Usage: scripts/fetch_raylib.sh BUILD_DIR            fetch and build (skips
#                                                     when built)
#        scripts/fetch_raylib.sh BUILD_DIR --source   fetch and unpack only
#                                                     (skips when unpacked)
# WINTER_GAMES_CACHE moves the cache of Debian sources (see
# scripts/fetch_debian_source.sh).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${1:-build}")
source_only=0
[ "${2:-}" = "--source" ] && source_only=1
prefix="$build_dir/raylib-prefix"
work="$build_dir/raylib-src"
want_version="6.0+ds-2"

if [ "$source_only" -eq 0 ] && [ -f "$prefix/lib/libraylib.a" ] && [ -f "$prefix/include/raylib.h" ]; then
  echo "raylib: already built in $prefix"
  exit 0
fi

# Links $work/src to the unpacked source in the machine's cache of Debian
# sources (unstable moves on: when it drops the pinned version, its newest
# takes the place); sets version.
fetch_source() {
  local tree
  tree=$("$repo/scripts/fetch_debian_source.sh" --or-newest unstable raylib "$want_version")
  version=$(cat "$tree.unpacked")
  mkdir -p "$work"
  if [ "$(readlink "$work/src" || true)" != "$tree" ]; then
    rm -rf "$work/src"
    ln -s "$tree" "$work/src"
  fi
  echo "raylib: source $version in $work/src"
}

fetch_source
[ "$source_only" -eq 1 ] && exit 0
mkdir -p "$prefix"
echo "$version" > "$prefix/VERSION"

# The typing game seeds the C library's generator itself and expects every
# GetRandomValue draw to come from rand(), so raylib's own generator is off.
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
  -DPLATFORM=SDL -DBUILD_SHARED_LIBS=OFF -DBUILD_EXAMPLES=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DCMAKE_C_FLAGS="-DSUPPORT_RPRAND_GENERATOR=0" >/dev/null
cmake --build "$work/build" -j "$(nproc)" >/dev/null
cmake --install "$work/build" >/dev/null
echo "raylib: installed into $prefix"
