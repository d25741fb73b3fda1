#!/usr/bin/env bash
# The route planner on small levels made to show its faults, each compiled
# from its source in tests/fixtures/polar_levels by the level compiler and
# planned from "Play" to the game won:
#   two_shores: both feeding spots at the water's edge; after the first
#     feeding Santa stands closer to the water than a way between two
#     places may come, and must still find his way off the spot.
#
# Usage: polar_route_planner_fixtures.sh SOURCE_DIR DATA_DIR HELPER COMPILER
set -euo pipefail
source_dir=${1:?SOURCE_DIR}
data=${2:?DATA_DIR}
helper=${3:?HELPER}
compiler=${4:?COMPILER}
. "$(dirname "$0")/polar_game_folder.inc"
game_folder "$data"
for name in two_shores; do
  "$compiler" "$source_dir/tests/fixtures/polar_levels/$name.txt" - "$scratch/$name.tmj" ||
    fail "$name does not compile"
  (cd "$scratch" && "$helper" plan game "$name.tmj") >"$scratch/$name.route" ||
    fail "$name: no winning route planned"
  grep -qx 'mark won' "$scratch/$name.route" || fail "$name: the route does not reach the win"
  echo "$name: won on a route of $(grep -c '^hold' "$scratch/$name.route") holds"
done
echo "PASS"
