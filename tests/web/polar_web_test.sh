#!/usr/bin/env bash
# The stealth game's web page played in Debian's headless Chromium
# (polar_web_test.js). Builds the page first with scripts/web.sh (a no-op when
# it is up to date; the web libraries come from the machine's cache), installs
# puppeteer-core, has the black-box tests' helper find the walk into the sea
# and draw the pictures the canvas must show, and has the Linux build check
# the won run the page watches (the committed tests/fixtures/polar/replays/
# won_route.replay), logging its messages. Prints how long each step took.
# Usage: polar_web_test.sh BUILD_DIR HELPER_PROGRAM OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build_dir=${1:?usage: polar_web_test.sh BUILD_DIR HELPER_PROGRAM OUTPUT_DIR}
helper_program=${2:?}
out=${3:?}
xvfb="$repo/tests/harness/with_xvfb.sh"

step_start=$SECONDS
step_done() {
  echo "polar_web_test: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

"$repo/scripts/web.sh" build "$build_dir" polar
step_done "building the page"
"$here/install_puppeteer.sh" "$build_dir"
step_done "installing puppeteer-core"

# The helper runs in the game's data, as the game does.
rm -rf "$out"
mkdir -p "$out"
helper() { (cd "$build_dir/data" && "$xvfb" "$helper_program" "$@"); }
helper route >"$out/sea_route.txt"
helper hud 3 3 "$out/expected_hud_3.png"
helper hud 3 2 "$out/expected_hud_3_2.png"
helper message 6 "$out/expected_message.png"
helper message 8 "$out/expected_sea_message.png"
helper message 12 "$out/expected_game_over.png"
sed 's/^/sea route: /' "$out/sea_route.txt"
won_replay=$repo/tests/fixtures/polar/replays/won_route.replay
(cd "$build_dir/data" && "$build_dir/polar/polar" --replay "$won_replay" --verify >/dev/null \
    && grep -E '^Log:  (Tick [0-9]+: |RESULT: )' GameLog.txt) >"$out/won_messages.txt"
sed 's/^/won run checked on Linux: /' "$out/won_messages.txt"
step_done "finding the walk, drawing the expected pictures and checking the won run"

NODE_PATH="$build_dir/web-test/node_modules" \
  MASK_DIFF="$helper_program maskdiff" \
  EXPECTED_HUD="$out/expected_hud_3.png" \
  EXPECTED_MESSAGE="$out/expected_message.png" \
  EXPECTED_SEA_MESSAGE="$out/expected_sea_message.png" \
  EXPECTED_HUD_LIFE_LOST="$out/expected_hud_3_2.png" \
  EXPECTED_GAME_OVER="$out/expected_game_over.png" \
  SEA_ROUTE="$(head -n 1 "$out/sea_route.txt")" \
  WON_REPLAY="$won_replay" \
  WON_MESSAGES="$out/won_messages.txt" \
  node "$here/polar_web_test.js" "$build_dir/web/polar" "$out"
step_done "playing the page"
