#!/usr/bin/env bash
# Cross-builds, for 64-bit Windows, the static libraries the two games link:
# zlib, libpng, FreeType, mpg123, DUMB (tracker modules), Allegro 5 with the
# add-ons polar uses (OpenGL only, no Direct3D), SDL 2 and raylib on SDL, as
# on Linux (raylib's own Win32 back end queues no typed characters and ends
# on Escape whatever the game says). All come from Debian source packages at pinned versions
# (scripts/fetch_debian_source.sh).
#
# The libraries land in $WINTER_GAMES_CACHE/win64/<key>/ (include/, lib/,
# licenses/), where <key> is made from this script, the toolchain file and the
# compiler's version: any change of a version or a flag builds afresh, and
# every build tree on the machine (CI's too) reuses what is there. Prints the
# folder's path on its last line of standard output.
#
# Usage: scripts/windows_libraries.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
fetch="$repo/scripts/fetch_debian_source.sh"
toolchain="$repo/cmake/mingw-w64.cmake"
triple=x86_64-w64-mingw32
cc=$triple-gcc-posix

# The pinned sources: suite, package, version. Debian 12's own allegro5
# cannot be downloaded from the archive any more; Debian 13's can.
zlib_source=(bookworm zlib 1:1.2.13.dfsg-1)
png_source=(bookworm libpng1.6 1.6.39-2+deb12u5)
freetype_source=(bookworm freetype 2.12.1+dfsg-5+deb12u4)
mpg123_source=(bookworm mpg123 1.31.2-1+deb12u1)
dumb_source=(bookworm libdumb 1:0.9.3-6)
allegro_source=(trixie allegro5 2:5.2.10.1+dfsg-1)
sdl_source=(bookworm libsdl2 2.26.5+dfsg-1)
raylib_source=(unstable raylib 6.0+ds-2)

cache=${WINTER_GAMES_CACHE:-$HOME/.cache/winter-games}
mkdir -p "$cache/win64"
key=$( (cat "$0" "$toolchain" && $cc --version | head -n 1) | sha256sum | cut -c 1-16)
prefix="$cache/win64/$key"
stamp="$prefix/BUILT"

say() { echo "windows_libraries: $*" >&2; }

# Each library once per prefix: a run that failed half-way goes on from the
# library that failed.
built() { [ -f "$prefix/built/$1" ]; }
done_with() { touch "$prefix/built/$1"; }

if [ -f "$stamp" ]; then
  say "already built in $prefix"
  echo "$prefix"
  exit 0
fi
exec 9>"$cache/win64/$key.lock"
flock 9
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

jobs=$(nproc)
work="$cache/win64/$key.work"
rm -rf "$work"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/licenses" "$prefix/built" "$work"
started=$SECONDS

cmake_opts=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWIN64_PREFIX="$prefix"
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DBUILD_SHARED_LIBS=OFF
)

# Configures, builds and installs one CMake project quietly; its output is
# shown only when a step fails.
cmake_project() {
  local name=$1 source=$2
  shift 2
  local log="$work/$name.log"
  say "building $name"
  if ! { cmake -S "$source" -B "$work/$name" "${cmake_opts[@]}" "$@" &&
    cmake --build "$work/$name" -j "$jobs" && cmake --install "$work/$name"; } >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    say "$name failed to build (whole log: $log)"
    exit 1
  fi
}

license() { cp "$2" "$prefix/licenses/$1"; }

# zlib: its Debian tree has no Windows makefile; the library is its 15 C files.
build_zlib() {
  local src f
  src=$("$fetch" "${zlib_source[@]}")
  say "building zlib"
  mkdir -p "$work/zlib"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    $cc -O2 -c "$src/$f.c" -o "$work/zlib/$f.o"
  done
  $triple-gcc-ar-posix rcs "$prefix/lib/libz.a" "$work"/zlib/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  license zlib.txt "$src/LICENSE"
}

build_libpng() {
  local src
  src=$("$fetch" "${png_source[@]}")
  cmake_project libpng "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  license libpng.txt "$src/LICENSE"
}

build_freetype() {
  local src
  src=$("$fetch" "${freetype_source[@]}")
  cmake_project freetype "$src" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  license freetype.txt "$src/docs/FTL.TXT"
}

# Only libmpg123: the game decodes MP3 with it (Allegro gets MP3 only from
# minimp3, which Debian does not package).
build_mpg123() {
  local src
  src=$("$fetch" "${mpg123_source[@]}")
  cmake_project mpg123 "$src/ports/cmake" -DBUILD_LIBOUT123=OFF -DBUILD_PROGRAMS=OFF
  license mpg123.txt "$src/COPYING"
}

# DUMB 0.9.3 plays the tracker module; its core, helpers and IT/MOD readers,
# without its Allegro 4 glue.
build_dumb() {
  local src f
  src=$("$fetch" "${dumb_source[@]}")
  say "building dumb"
  mkdir -p "$work/dumb"
  for f in "$src"/src/core/*.c "$src"/src/helpers/*.c "$src"/src/it/*.c; do
    $cc -O2 -I"$src/include" -c "$f" -o "$work/dumb/$(basename "$f" .c).o"
  done
  $triple-gcc-ar-posix rcs "$prefix/lib/libdumb.a" "$work"/dumb/*.o
  cp "$src/include/dumb.h" "$prefix/include/"
  license dumb.txt "$src/licence.txt"
}

# Allegro: its Debian tree leaves out generated files and the precompiled
# Direct3D shaders; the first are made again, and the shaders are only
# compiled in with Direct3D, which is off (polar draws with OpenGL). The tree
# is shared with other builds (the browser's), so the change is made once,
# and only touches the Windows branch.
build_allegro() {
  local src
  src=$("$fetch" "${allegro_source[@]}")
  exec 8>"$src.lock"
  flock 8
  if [ ! -f "$src/REGENERATED" ]; then
    say "regenerating Allegro's generated sources"
    (cd "$src" && misc/regenerate.sh >"$work/allegro-regenerate.log" 2>&1) || {
      tail -n 20 "$work/allegro-regenerate.log" >&2
      say "Allegro's misc/regenerate.sh failed"
      exit 1
    }
    touch "$src/REGENERATED"
  fi
  sed -i 's/^if(WIN32)$/if(WIN32 AND SUPPORT_D3D)/; s/^endif(WIN32)$/endif(WIN32 AND SUPPORT_D3D)/' \
    "$src/addons/primitives/CMakeLists.txt"
  flock -u 8
  cmake_project allegro "$src" -DSHARED=OFF -DPREFER_STATIC_DEPS=ON -DWANT_STATIC_RUNTIME=ON \
    -DWANT_D3D=OFF -DWANT_SHADERS_D3D=OFF -DWANT_OPENGL=ON -DWANT_SHADERS_GL=ON \
    -DWANT_DEMO=OFF -DWANT_EXAMPLES=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF -DWANT_POPUP_EXAMPLES=OFF \
    -DWANT_NATIVE_IMAGE_LOADER=OFF -DWANT_IMAGE_PNG=ON -DWANT_IMAGE_JPG=OFF -DWANT_IMAGE_WEBP=OFF \
    -DWANT_IMAGE_FREEIMAGE=OFF -DWANT_TTF=ON -DFREETYPE_PNG=ON -DFREETYPE_ZLIB=ON \
    -DWANT_AUDIO=ON -DWANT_ACODEC=ON -DWANT_DSOUND=ON -DWANT_OPENAL=OFF -DWANT_FLAC=OFF \
    -DWANT_VORBIS=OFF -DWANT_OPUS=OFF -DWANT_MP3=OFF -DWANT_OPENMPT=OFF -DWANT_DUMB=ON \
    -DWANT_PHYSFS=OFF -DWANT_VIDEO=OFF -DWANT_NATIVE_DIALOG=OFF -DWANT_MEMFILE=OFF -DWANT_COLOR=OFF \
    -DWANT_RELEASE_LOGGING=OFF
  license allegro.txt "$src/LICENSE.txt"
}

build_sdl() {
  local src
  src=$("$fetch" "${sdl_source[@]}")
  cmake_project sdl "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
  # SDL's Direct3D renderer brings matrix helpers under raylib's names
  # (MatrixIdentity, ...): SDL's are renamed, its references to them too.
  local sym renames=()
  for sym in MatrixIdentity MatrixMultiply MatrixRotationX MatrixRotationY MatrixRotationZ \
    MatrixScaling MatrixTranslation; do
    renames+=(--redefine-sym "$sym=SDL_d3dmath_$sym")
  done
  $triple-objcopy "${renames[@]}" "$prefix/lib/libSDL2.a"
  license sdl.txt "$src/LICENSE.txt"
}

# raylib on SDL, as on Linux. raylib's generator is off, as on Linux: the
# game seeds rand() itself. Its makefile builds inside the source folder, so
# a copy of it, the shared tree untouched.
build_raylib() {
  local src
  src=$("$fetch" "${raylib_source[@]}")
  say "building raylib"
  rm -rf "$work/raylib-src" "$work/raylib"
  cp -r "$src/src" "$work/raylib-src"
  mkdir -p "$work/raylib"
  if ! make -C "$work/raylib-src" PLATFORM=PLATFORM_DESKTOP_SDL PLATFORM_OS=WINDOWS \
    CC="$cc" AR="$triple-gcc-ar-posix" RAYLIB_LIBTYPE=STATIC RAYLIB_BUILD_MODE=RELEASE \
    RAYLIB_RELEASE_PATH="$work/raylib" RAYLIB_SRC_PATH="$work/raylib-src" \
    SDL_INCLUDE_PATH="$prefix/include/SDL2" SDL_LIBRARY_PATH="$prefix/lib" \
    CUSTOM_CFLAGS="-DSUPPORT_RPRAND_GENERATOR=0" -j "$jobs" >"$work/raylib.log" 2>&1; then
    tail -n 40 "$work/raylib.log" >&2
    say "raylib failed to build (whole log: $work/raylib.log)"
    exit 1
  fi
  cp "$work/raylib/libraylib.a" "$prefix/lib/"
  cp "$src/src/raylib.h" "$src/src/rlgl.h" "$src/src/raymath.h" "$prefix/include/"
  license raylib.txt "$src/LICENSE"
}

for library in zlib libpng freetype mpg123 dumb allegro sdl raylib; do
  built "$library" && continue
  "build_$library"
  done_with "$library"
done

{
  for s in zlib_source png_source freetype_source mpg123_source dumb_source allegro_source sdl_source raylib_source; do
    declare -n entry=$s
    echo "${entry[1]} ${entry[2]} (Debian ${entry[0]})"
  done
} >"$prefix/VERSIONS"
rm -rf "$work"
touch "$stamp"
say "built in $((SECONDS - started)) s into $prefix"
echo "$prefix"
