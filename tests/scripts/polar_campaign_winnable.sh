#!/usr/bin/env bash
# Every level of the shipped campaign is won in the simulation: the route
# planner plays each level file the campaign table names, headless, from
# "Play" to both dolphins fed and the game won, with the game's own rules.
# For each level it prints what the campaign's difficulty is measured by:
# the winning route's length in ticks, its number of key holds, and how
# many patrols it passes close to their sight (and the closest it comes).
#
# Usage: polar_campaign_winnable.sh DATA_DIR HELPER
set -euo pipefail
data=${1:?DATA_DIR}
helper=${2:?HELPER}
# The game's tick: it ticks about 59.64 times a second.
tick_seconds=0.0167667
. "$(dirname "$0")/polar_game_folder.inc"
game_folder "$data"
table=$data/levels/campaign.tsv
[ -f "$table" ] || fail "no campaign table at $table"
[ "$(head -n 1 "$table" | tr -d '\r')" = "$(printf 'file\tname')" ] || fail "$table has no header"

count=0
while IFS=$'\t' read -r file name; do
  file=${file%$'\r'}
  name=${name%$'\r'}
  [ -n "$file" ] || continue
  count=$((count + 1))
  route=$scratch/route_$count.txt
  (cd "$scratch" && "$helper" plan game "levels/$file") >"$route" 2>"$route.err" ||
    { cat "$route.err" >&2; fail "level $count ($name, $file) is not won on the planned route"; }
  grep -qx 'mark won' "$route" || fail "level $count ($name): the route does not reach the win"
  # Up to the win: what follows it is the victory screen.
  read -r ticks holds < <(awk '$1 == "mark" && $2 == "won" { exit }
    $1 == "begin" || $1 == "wait" { t += $2 }
    $1 == "hold" { t += $3; h += 1 }
    $1 == "seek" { t += $6 * ($3 + $4); h += $6 }
    END { print t, h }' "$route")
  sight=$(sed -n 's/^route: //p' "$route.err")
  [ -n "$sight" ] || fail "level $count ($name): the planner said nothing of the patrols passed"
  echo "level $count ($name, $file): won in $ticks ticks ($(awk -v t="$ticks" -v s="$tick_seconds" \
    'BEGIN { printf "%.1f", t * s }') s), $holds holds; $sight"
done < <(tail -n +2 "$table")
[ "$count" -gt 0 ] || fail "the campaign table names no level"
echo "PASS: all $count levels of the campaign are won in the simulation"
