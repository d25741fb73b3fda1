#!/usr/bin/env bash
# Allegro 5 for the web, with everything it needs, built once with Debian's
# emscripten from Debian's source packages, all static, no emscripten ports
# (they download from the internet). The result lands in
#   ${WINTER_GAMES_CACHE:-$HOME/.cache/winter-games}/web/<key>/
# (include/ and lib/), where <key> is taken from the packages' versions, the
# compiler's version and this script's text (which holds every flag): later
# builds, from any build tree, reuse it. Prints that folder on standard
# output; progress and build logs go to standard error and to
# <key>.log beside the folder.
#
# Usage: scripts/web_libraries.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${WINTER_GAMES_CACHE:-$HOME/.cache/winter-games}
export WINTER_GAMES_CACHE=$cache
export NODE_PATH=/usr/share/nodejs

# SUITE PACKAGE VERSION: Debian 12's, except Allegro, whose Debian 12
# tarball does not download here (Debian 13's builds).
sources=(
  "bookworm zlib 1:1.2.13.dfsg-1"
  "bookworm libpng1.6 1.6.39-2+deb12u5"
  "bookworm freetype 2.12.1+dfsg-5+deb12u4"
  "bookworm mpg123 1.31.2-1+deb12u1"
  "bookworm libxmp 4.5.0-2"
  "bookworm libsdl2 2.26.5+dfsg-1"
  "trixie allegro5 2:5.2.10.1+dfsg-1"
)

say() { echo "web_libraries: $*" >&2; }

key=$( {
  printf '%s\n' "${sources[@]}"
  emcc --version 2>/dev/null | head -n 1
  cat "$0"
} | sha256sum | cut -c 1-16)
prefix="$cache/web/$key"
if [ -f "$prefix/DONE" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache/web"
exec 8>"$cache/web/$key.lock"
flock 8
if [ -f "$prefix/DONE" ]; then
  echo "$prefix"
  exit 0
fi

declare -A tree
for pinned in "${sources[@]}"; do
  read -r suite package version <<<"$pinned"
  tree[$package]=$("$repo/scripts/fetch_debian_source.sh" "$suite" "$package" "$version")
done

started=$SECONDS
log="$cache/web/$key.log"
: >"$log"
work="$cache/web/$key.work"
rm -rf "$prefix" "$work"
mkdir -p "$prefix/lib" "$prefix/include" "$work"
jobs=$(nproc)
# Each step's output goes to the log; a failing step shows its end.
run() {
  if ! "$@" >>"$log" 2>&1; then
    say "failed: $*"
    tail -n 40 "$log" >&2
    exit 1
  fi
}
# A private copy of a cached tree: the trees are shared, and some builds
# write into their source.
copy_tree() {
  cp -a "${tree[$1]}" "$work/$1"
  echo "$work/$1"
}

say "building zlib"
src=$(copy_tree zlib)
# Its CMake build wants a file the Debian tree leaves out.
(cd "$src" && run emconfigure ./configure --static --prefix="$prefix" && run emmake make -j "$jobs" libz.a &&
  run emmake make install)

say "building libpng"
src=$(copy_tree libpng1.6)
run emcmake cmake -S "$src" -B "$work/libpng-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
run cmake --build "$work/libpng-build" -j "$jobs" --target png_static
run cmake --install "$work/libpng-build"

say "building freetype"
src=$(copy_tree freetype)
# With zlib off it carries a zlib of its own, whose symbols then clash.
run emcmake cmake -S "$src" -B "$work/freetype-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
run cmake --build "$work/freetype-build" -j "$jobs"
run cmake --install "$work/freetype-build"

say "building mpg123"
src=$(copy_tree mpg123)
# Its config.sub does not know emscripten's triple.
(cd "$src" && run emconfigure ./configure --host=wasm32-unknown-linux-gnu --prefix="$prefix" \
  --with-cpu=generic_fpu --disable-modules --with-audio=dummy --enable-static --disable-shared \
  --disable-components --enable-libmpg123 &&
  run emmake make -j "$jobs" && run emmake make install)

say "building libxmp"
src=$(copy_tree libxmp)
# The page's tracker music (the desktop's Allegro plays it through its own
# add-on, whose feeding thread a page does not have).
(cd "$src" && run emconfigure ./configure --host=wasm32-unknown-linux-gnu --prefix="$prefix" \
  --enable-static --disable-shared &&
  run emmake make -j "$jobs" && run emmake make install)

say "building SDL2 (its configure step takes most of the time)"
src=$(copy_tree libsdl2)
run emcmake cmake -S "$src" -B "$work/sdl2-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
run cmake --build "$work/sdl2-build" -j "$jobs"
run cmake --install "$work/sdl2-build"

say "building Allegro"
src=$(copy_tree allegro5)
# The tarball leaves out generated files.
(cd "$src" && run misc/regenerate.sh)
run emcmake cmake -S "$src" -B "$work/allegro-build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DALLEGRO_SDL=ON -DSHARED=OFF -DWANT_MONOLITH=ON -DWANT_ALLOW_SSE=OFF \
  -DWANT_WAIT_EVENT_SLEEP=ON -DWANT_OPENAL=OFF -DFREETYPE_ZLIB=ON \
  -DWANT_DEMO=OFF -DWANT_EXAMPLES=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF \
  -DWANT_VIDEO=OFF -DWANT_PHYSFS=OFF -DWANT_NATIVE_DIALOG=OFF -DWANT_IMAGE_JPG=OFF \
  -DWANT_IMAGE_WEBP=OFF -DWANT_IMAGE_FREEIMAGE=OFF -DWANT_DUMB=OFF -DWANT_OPENMPT=OFF \
  -DWANT_VORBIS=OFF -DWANT_OPUS=OFF -DWANT_FLAC=OFF -DWANT_MP3=ON \
  -DSDL2_INCLUDE_DIR="$prefix/include/SDL2" -DSDL2_LIBRARY="$prefix/lib/libSDL2.a" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2" \
  -DMPG123_LIBRARY="$prefix/lib/libmpg123.a" -DMPG123_INCLUDE_DIR="$prefix/include"
run cmake --build "$work/allegro-build" -j "$jobs"
run cmake --install "$work/allegro-build"

for library in libz.a libpng16.a libfreetype.a libmpg123.a libxmp.a libSDL2.a liballegro_monolith-static.a; do
  [ -f "$prefix/lib/$library" ] || {
    say "the build made no $library"
    exit 1
  }
done
# Allegro leaves an add-on out quietly when it misses what it needs.
for header in allegro_ttf.h allegro_image.h allegro_audio.h allegro_acodec.h allegro_primitives.h; do
  [ -f "$prefix/include/allegro5/$header" ] || {
    say "Allegro was built without $header's add-on (see $log)"
    exit 1
  }
done
rm -rf "$work"
touch "$prefix/DONE"
say "built in $((SECONDS - started)) s into $prefix"
echo "$prefix"
