#!/usr/bin/env bash
# The typing game's web page played in Debian's headless Chromium
# (web_test.js). Builds the page first with scripts/web.sh (a no-op when it is
# up to date) and installs puppeteer-core from the lock file into the build
# tree. Prints how long each step took.
# Usage: web_test.sh BUILD_DIR SCORE_CHECK_PROGRAM CARD_READ_PROGRAM OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build_dir=${1:?usage: web_test.sh BUILD_DIR SCORE_CHECK_PROGRAM CARD_READ_PROGRAM OUTPUT_DIR}
score_check=${2:?}
card_read=${3:?}
out=${4:?}
modules="$build_dir/web-test"

step_start=$SECONDS
step_done() {
  echo "web_test: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

"$repo/scripts/web.sh" build "$build_dir" typist
step_done "building the page"

"$here/install_puppeteer.sh" "$build_dir"
step_done "installing puppeteer-core"

mkdir -p "$out"
NODE_PATH="$modules/node_modules" \
  SCORE_CHECK="$repo/tests/harness/with_xvfb.sh $score_check" \
  SCORE_FONT="$build_dir/data/res/hippie.ttf" \
  CARD_READ="$repo/tests/harness/with_xvfb.sh $card_read" \
  node "$here/web_test.js" "$build_dir/web/typist" "$out"
step_done "playing the page"
