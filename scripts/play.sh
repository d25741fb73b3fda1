#!/usr/bin/env bash
# Sets up the project if needed and starts one of the games.
# Usage: scripts/play.sh polar|typist
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-}
case "$game" in
  polar|typist) ;;
  *) echo "usage: $0 polar|typist" >&2; exit 2 ;;
esac
build_dir=$repo/build
"$repo/scripts/setup.sh" "$build_dir"

# The games read their files relative to the working directory; a run folder
# links in the build's data (the committed files and the fonts), so the game
# log lands there and not in the source tree.
run_dir=$build_dir/run/$game
mkdir -p "$run_dir"
for entry in "$build_dir"/data/*; do
  ln -sfn "$entry" "$run_dir/$(basename "$entry")"
done
cd "$run_dir"
exec "$build_dir/$game/$game"
