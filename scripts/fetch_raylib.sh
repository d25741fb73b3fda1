#!/usr/bin/env bash
# Fetches Debian's raylib source package from the unstable suite and builds it
# as a static library for the SDL desktop platform. Debian 12 carries no raylib
# package, and its GLFW (3.3.8) is too old for raylib 6, hence SDL.
#
# The source comes through a private apt configuration under the build tree:
# the system's apt sources are never touched, and the mirror is read from the
# machine's own configuration rather than written down here.
#
# The unpacked source stays in BUILD_DIR/raylib-src, where the browser build
# (scripts/web.sh) takes it from too.
#
# Usage: scripts/fetch_raylib.sh BUILD_DIR            fetch and build (skips
#                                                     when built)
#        scripts/fetch_raylib.sh BUILD_DIR --source   fetch and unpack only
#                                                     (skips when unpacked)
set -euo pipefail
. "$(dirname "$0")/private_apt.inc"

build_dir=$(realpath -m "${1:-build}")
source_only=0
[ "${2:-}" = "--source" ] && source_only=1
prefix="$build_dir/raylib-prefix"
work="$build_dir/raylib-src"
unpacked_stamp="$work/UNPACKED"
want_version="6.0+ds-2"

if [ "$source_only" -eq 0 ] && [ -f "$prefix/lib/libraylib.a" ] && [ -f "$prefix/include/raylib.h" ]; then
  echo "raylib: already built in $prefix"
  exit 0
fi

# Fetches and unpacks the source into $work/src unless an earlier run did;
# sets version.
fetch_source() {
  if [ -f "$unpacked_stamp" ] && [ -f "$work/src/CMakeLists.txt" ]; then
    version=$(cat "$unpacked_stamp")
    echo "raylib: source $version already unpacked in $work/src"
    return 0
  fi

  apt_dir="$build_dir/apt-unstable"
  if ! private_apt_setup "$apt_dir" unstable; then
    echo "raylib: no Debian mirror found in the machine's apt sources" >&2
    exit 1
  fi
  mkdir -p "$work"

  echo "raylib: reading the unstable suite's source index"
  apt-get "${apt_opts[@]}" update -qq

  offered=$(apt-cache "${apt_opts[@]}" showsrc raylib | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1)
  if [ -z "$offered" ]; then
    echo "raylib: the unstable suite offers no raylib source package" >&2
    exit 1
  fi
  version="$want_version"
  if ! apt-cache "${apt_opts[@]}" showsrc raylib | grep -qx "Version: $want_version"; then
    echo "raylib: version $want_version is gone from unstable; taking $offered instead"
    version="$offered"
  fi

  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && apt-get "${apt_opts[@]}" source --download-only "raylib=$version" &&
    dpkg-source -x --no-check ./*.dsc src >/dev/null)
  echo "raylib: unpacked $version"
  echo "$version" > "$unpacked_stamp"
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
