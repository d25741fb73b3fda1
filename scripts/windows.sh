#!/usr/bin/env bash
# Both games for 64-bit Windows: cross-built here with Debian's mingw-w64 into
# build/windows/polar-win64.zip and build/windows/typist-win64.zip. Each zip
# unpacks to one folder: the game's exe (static: no DLL of its own), its data
# with the fonts, README.txt, LICENSE.txt and the licences of the fonts and
# libraries.
#
# Installs what the build and its tests need (mingw-w64, Wine), builds the
# libraries once per machine (scripts/windows_libraries.sh, cached under
# $WINTER_GAMES_CACHE), then the games and the zips.
#
# Usage: scripts/windows.sh [BUILD_DIR]   (the zips go to BUILD_DIR/windows/)
#        scripts/windows.sh --libraries  (only the packages and the libraries)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
libraries_only=false
if [ "${1:-}" = --libraries ]; then
  libraries_only=true
  shift
fi
build_dir=$(realpath -m "${1:-$repo/build}")
out="$build_dir/windows"
# The largest zip a player should have to download.
max_zip_bytes=$((10 * 1024 * 1024))

# Debian's packages: the cross compilers (posix threads), Wine for the
# tests, indent and Python for Allegro's generated sources, zip, msgfmt for the
# catalogues.
packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  binutils-mingw-w64-x86-64 wine wine64 libwine indent python3 zip unzip cmake make gettext
  imagemagick)

. "$repo/scripts/packages.inc"
install_packages() { install_missing_packages windows "${packages[@]}"; }

# utf8proc, which composes typist's word lists, as the page takes it: the
# desktop's Debian version, its one C file compiled into the game.
utf8proc_version=2.8.0-1
# nlohmann's JSON reader of polar's level files: headers only, from Debian's
# source package at the desktop's version.
json_version=3.11.2-2

build_games() {
  local prefix=$1
  cmake -S "$repo" -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
    -DWIN64_PREFIX="$prefix" -DUTF8PROC_SOURCE_DIR="$utf8proc_dir" \
    -DJSON_SOURCE_DIR="$json_dir" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$out/build" -j "$(nproc)"
}

# Text files for Windows readers: CRLF line ends.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }

# One game's folder and zip. Arguments: the game, the libraries whose
# licences it carries, then its entries of the data folder.
package() {
  local game=$1 libraries=$2 prefix=$3
  shift 3
  local stage="$out/stage/$game" zip="$out/$game-win64.zip" entry lib
  rm -rf "$stage" "$zip"
  mkdir -p "$stage/licenses"
  cp "$out/build/$game/$game.exe" "$stage/"
  for entry in "$@"; do
    cp -rL "$out/data/$entry" "$stage/"
  done
  # The game's catalogues beside its data, as locale/<language>/LC_MESSAGES/.
  local catalogue language
  for catalogue in "$repo/po/$game"/*.po; do
    [ -e "$catalogue" ] || continue
    language=$(basename "$catalogue" .po)
    mkdir -p "$stage/locale/$language/LC_MESSAGES"
    msgfmt --check -o "$stage/locale/$language/LC_MESSAGES/$game.mo" "$catalogue"
  done
  crlf "$repo/windows/README-$game.txt" "$stage/README.txt"
  crlf "$repo/LICENSE" "$stage/LICENSE.txt"
  for lib in $libraries; do
    crlf "$prefix/licenses/$lib.txt" "$stage/licenses/$lib.txt"
  done
  # The C and C++ runtime linked in: the GCC runtime library exception
  # asks nothing; winpthreads' notice travels with it.
  crlf /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64.txt"
  if [ "$game" = typist ]; then
    crlf "$utf8proc_dir/LICENSE.md" "$stage/licenses/utf8proc.txt"
  else
    crlf "$json_dir/LICENSE.MIT" "$stage/licenses/nlohmann-json.txt"
  fi
  # The same bytes from the same sources: fixed times, sorted entries.
  find "$stage" -exec touch -h -d @0 {} +
  (cd "$out/stage" && find "$game" | LC_ALL=C sort | zip -X -q -D "$zip" -@)
  local bytes
  bytes=$(stat -c %s "$zip")
  if [ "$bytes" -gt "$max_zip_bytes" ]; then
    echo "windows: $zip is $bytes bytes, more than $max_zip_bytes" >&2
    exit 1
  fi
  echo "windows: $zip ($bytes bytes)"
}

install_packages
prefix=$("$repo/scripts/windows_libraries.sh" | tail -n 1)
utf8proc_dir=$("$repo/scripts/fetch_debian_source.sh" bookworm utf8proc "$utf8proc_version")
json_dir=$("$repo/scripts/fetch_debian_source.sh" bookworm nlohmann-json3 "$json_version")
$libraries_only && exit 0
build_games "$prefix"
"$repo/tools/stage_data.sh" "$repo/data" "$out/data"
package polar "allegro freetype libpng zlib mpg123 dumb" "$prefix" \
  gfx audio levels shader_vertex.glsl shader_lights.glsl shader_clear.glsl
package typist "raylib sdl" "$prefix" res words texts
