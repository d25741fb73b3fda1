#!/usr/bin/env bash
# typist's page in headless Chromium set to French (typist_french_page.js).
# Builds the page first with scripts/web.sh (a no-op when it is up to date)
# and installs puppeteer-core into the build tree.
# Usage: typist_french_page.sh BUILD_DIR CARD_READ_PROGRAM OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build_dir=$(realpath "${1:?usage: typist_french_page.sh BUILD_DIR CARD_READ_PROGRAM OUTPUT_DIR}")
card_read=$(realpath "${2:?}")
out=$(realpath -m "${3:?}")
"$repo/scripts/web.sh" build "$build_dir" typist
"$here/install_puppeteer.sh" "$build_dir"
mkdir -p "$out"
# The reader draws the game's lines from the game's own data: its fonts
# and its catalogues, in the language asked for.
reader() {
  echo "cd '$build_dir/data' && env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 LANGUAGE=$1" \
    "'$repo/tests/harness/with_xvfb.sh' '$card_read'"
}
NODE_PATH="$build_dir/web-test/node_modules" CARD_READ_FR="$(reader fr)" CARD_READ_EN="$(reader en)" \
  node "$here/typist_french_page.js" "$build_dir/web/typist" "$out"
