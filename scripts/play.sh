#!/usr/bin/env bash
# Sets up the project if needed and starts one of the games with the options
# given after its name (see the game's --help).
# Usage: scripts/play.sh polar|typist [OPTION]...
# Environment: BUILD_DIR (default build/); PLAY_SETUP, the command that
# prepares the build tree first (default scripts/setup.sh; "true" skips it).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-}
case "$game" in
  polar|typist) ;;
  *) echo "usage: $0 polar|typist [OPTION]..." >&2; exit 2 ;;
esac
shift
build_dir=$(realpath -m "${BUILD_DIR:-$repo/build}")
${PLAY_SETUP:-"$repo/scripts/setup.sh"} "$build_dir"

# The games read their files relative to the working directory; a run folder
# links in the build's data (the committed files and the fonts), so the game
# log lands there and not in the source tree. A log is never linked: the
# game's own log is a file of the run folder (an older run folder may still
# hold a link to one in the data).
run_dir=$build_dir/run/$game
mkdir -p "$run_dir"
[ -L "$run_dir/GameLog.txt" ] && rm -f "$run_dir/GameLog.txt"
for entry in "$build_dir"/data/*; do
  name=$(basename "$entry")
  [ "$name" = GameLog.txt ] && continue
  ln -sfn "$entry" "$run_dir/$name"
done

# A word list named relative to where the player stands still means that
# file once the game runs in its folder.
arguments=()
expect_file=0
for argument in "$@"; do
  if [ "$expect_file" -eq 1 ]; then
    case "$argument" in /*) ;; *) argument="$PWD/$argument" ;; esac
    expect_file=0
  elif [ "$argument" = --words ]; then
    expect_file=1
  elif [[ $argument == --words=?* && $argument != --words=/* ]]; then
    argument="--words=$PWD/${argument#--words=}"
  fi
  arguments+=("$argument")
done

cd "$run_dir"
exec "$build_dir/$game/$game" ${arguments[@]+"${arguments[@]}"}
