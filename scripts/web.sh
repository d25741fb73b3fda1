#!/usr/bin/env bash
# Both games as web pages, in one static folder, build/web/, that any web
# server can host: index.html offering both, typist/ and polar/ (each an
# index.html, index.js, index.wasm, and index.data holding what the game
# reads).
#
# Usage: scripts/web.sh [build] [BUILD_DIR] [GAME...]
#                          install what the browser builds and their tests
#                          need, build the libraries for the web (raylib in
#                          the build tree; Allegro and its libraries once per
#                          machine, scripts/web_libraries.sh) and the pages:
#                          both games, or those named (typist, polar)
#        scripts/web.sh packages
#                          only install what the browser builds need
#        scripts/web.sh serve [BUILD_DIR]
#                          serve the pages on http://127.0.0.1:8000/ until
#                          stopped
# WEB_LOOP=mainloop builds typist, into BUILD_DIR/web-mainloop/typist/, the
# variant that runs one frame per emscripten_set_main_loop call (for
# measuring against the page, which runs the desktop's loops under Asyncify;
# it has no results card).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
command=${1:-build}
build_dir=$(realpath -m "${2:-$repo/build}")
serve_port=8000

# Debian's packages: the compiler, and the browser and the JavaScript engine
# that the pages' tests drive; indent regenerates Allegro's generated
# sources. The machine may carry a Node.js of its own (with npm); Debian's
# npm is only wanted where none is.
packages=(emscripten chromium nodejs indent)
command -v npm >/dev/null || packages+=(npm)

# emcc's JavaScript optimizer needs Debian's acorn, which a Node.js from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs

. "$repo/scripts/packages.inc"
install_packages() { install_missing_packages web "${packages[@]}"; }

# raylib from the same Debian source package as the desktop's, for its web
# platform (OpenGL ES 2 on WebGL, GLFW through emscripten).
build_raylib() {
  local prefix="$build_dir/raylib-web-prefix"
  if [ -f "$prefix/lib/libraylib.a" ]; then
    echo "web: raylib already built in $prefix"
    return 0
  fi
  "$repo/scripts/fetch_raylib.sh" "$build_dir" --source
  local src="$build_dir/raylib-src/src" work="$build_dir/raylib-src/build-web"
  # emscripten 3.1.6 lacks two GLFW functions raylib calls: our header
  # declares them in every raylib file, and the game defines them. raylib's
  # own generator is off, as on the desktop: the game seeds rand() itself.
  emcmake cmake -S "$src" -B "$work" -DPLATFORM=Web -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_EXAMPLES=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-include $repo/typist/web/glfw_missing.h -DSUPPORT_RPRAND_GENERATOR=0" \
    >/dev/null
  cmake --build "$work" -j "$(nproc)" >/dev/null
  cmake --install "$work" >/dev/null
  echo "web: raylib installed into $prefix"
}

# utf8proc, which composes the word lists as on the desktop, from the same
# Debian version as the desktop's libutf8proc-dev: one C file, compiled into
# the page.
utf8proc_version=2.8.0-1
# nlohmann's JSON reader of polar's level files: headers only, from Debian's
# source package at the desktop's version.
json_version=3.11.2-2

# The pages pack the data as the desktop build lays it out in the build
# tree, fonts included; the checkout is only read.
stage_data() {
  "$repo/tools/stage_data.sh" "$repo/data" "$build_dir/data"
}

page_size() {
  echo "$(du -cb "$1"/* | tail -n 1 | cut -f 1) bytes"
}

build_typist_page() {
  local variant_dir="web" main_loop=OFF utf8proc_dir
  utf8proc_dir=$("$repo/scripts/fetch_debian_source.sh" bookworm utf8proc "$utf8proc_version")
  if [ "${WEB_LOOP:-}" = "mainloop" ]; then
    variant_dir="web-mainloop"
    main_loop=ON
  fi
  build_raylib
  stage_data
  emcmake cmake -S "$repo/typist/web" -B "$build_dir/$variant_dir-build/typist" \
    -DRAYLIB_WEB_PREFIX="$build_dir/raylib-web-prefix" -DGAME_DATA_DIR="$build_dir/data" \
    -DWEB_OUTPUT_DIR="$build_dir/$variant_dir/typist" -DWEB_MAIN_LOOP=$main_loop \
    -DUTF8PROC_SOURCE_DIR="$utf8proc_dir" >/dev/null
  cmake --build "$build_dir/$variant_dir-build/typist" -j "$(nproc)"
  echo "web: typist's page is in $build_dir/$variant_dir/typist ($(page_size "$build_dir/$variant_dir/typist"))"
}

build_polar_page() {
  local libraries json_dir
  libraries=$("$repo/scripts/web_libraries.sh")
  json_dir=$("$repo/scripts/fetch_debian_source.sh" bookworm nlohmann-json3 "$json_version")
  stage_data
  emcmake cmake -S "$repo/polar/web" -B "$build_dir/web-build/polar" \
    -DALLEGRO_WEB_PREFIX="$libraries" -DGAME_DATA_DIR="$build_dir/data" \
    -DJSON_SOURCE_DIR="$json_dir" \
    -DWEB_OUTPUT_DIR="$build_dir/web/polar" >/dev/null
  cmake --build "$build_dir/web-build/polar" -j "$(nproc)"
  echo "web: polar's page is in $build_dir/web/polar ($(page_size "$build_dir/web/polar"))"
}

# The page that offers both games.
build_index() {
  mkdir -p "$build_dir/web"
  cp "$repo/scripts/web_index.html" "$build_dir/web/index.html"
}

case "$command" in
  packages)
    install_packages
    ;;
  build)
    install_packages
    games=("${@:3}")
    [ ${#games[@]} -gt 0 ] || games=(typist polar)
    for game in "${games[@]}"; do
      case "$game" in
        typist) build_typist_page ;;
        polar) build_polar_page ;;
        *)
          echo "web: no game called $game (typist, polar)" >&2
          exit 2
          ;;
      esac
    done
    build_index
    ;;
  serve)
    [ -f "$build_dir/web/typist/index.html" ] && [ -f "$build_dir/web/polar/index.html" ] ||
      "$0" build "$build_dir"
    echo "web: serving $build_dir/web on http://127.0.0.1:$serve_port/ (Ctrl+C stops)"
    exec python3 -m http.server "$serve_port" --bind 127.0.0.1 --directory "$build_dir/web"
    ;;
  *)
    echo "usage: $0 [build [BUILD_DIR [GAME...]]|packages|serve [BUILD_DIR]]" >&2
    exit 2
    ;;
esac
