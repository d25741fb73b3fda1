#!/usr/bin/env bash
# Both games' pages in two tabs of one browser (tabs_test.js). Builds the
# pages first with scripts/web.sh (a no-op when they are up to date) and
# installs puppeteer-core. Prints how long each step took.
# Usage: tabs_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build_dir=${1:?usage: tabs_test.sh BUILD_DIR}

step_start=$SECONDS
step_done() {
  echo "tabs_test: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

"$repo/scripts/web.sh" build "$build_dir" polar typist
step_done "building the pages"
"$here/install_puppeteer.sh" "$build_dir"
step_done "installing puppeteer-core"

NODE_PATH="$build_dir/web-test/node_modules" POLAR_CAMPAIGN="$build_dir/data/levels/campaign.tsv" \
  node "$here/tabs_test.js" "$build_dir/web/polar" "$build_dir/web/typist"
step_done "playing the pages in two tabs"
