#!/usr/bin/env bash
# polar's page in a French browser shows French (polar_web_language.js).
# Usage: polar_web_language.sh BUILD_DIR HELPER_PROGRAM OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build_dir=${1:?usage: polar_web_language.sh BUILD_DIR HELPER_PROGRAM OUTPUT_DIR}
helper_program=${2:?}
out=${3:?}
xvfb="$repo/tests/harness/with_xvfb.sh"

"$repo/scripts/web.sh" build "$build_dir" polar
"$here/install_puppeteer.sh" "$build_dir"
rm -rf "$out"
mkdir -p "$out"
# The menu as the game draws it, in French and in English, from the build's
# catalogues.
(cd "$build_dir/data" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=fr_FR.UTF-8 "$xvfb" \
    "$helper_program" startmenu 1 "$out/expected_fr.png")
(cd "$build_dir/data" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$xvfb" \
    "$helper_program" startmenu 1 "$out/expected_en.png")
NODE_PATH="$build_dir/web-test/node_modules" MASK_DIFF="$helper_program maskdiff" \
  node "$here/polar_web_language.js" "$build_dir/web/polar" "$out" \
  "$out/expected_fr.png" "$out/expected_en.png"
