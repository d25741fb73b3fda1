#!/usr/bin/env bash
# Every shipped level is won in the simulated game: the route planner finds
# a way past the penguins to both dolphins, fed in turn, and plays it to the
# end ("plan game" exits 0 only when the game was won).
# Usage: levels_winnable.sh HELPER DATA_DIR
set -euo pipefail
helper=${1:?HELPER}
data=$(realpath "${2:?DATA_DIR}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in "$data"/*; do
  [ "$(basename "$entry")" = GameLog.txt ] || ln -s "$entry" "$work/$(basename "$entry")"
done
status=0
count=0
for level in "$data"/levels/*.tmj; do
  name=levels/$(basename "$level")
  count=$((count + 1))
  if (cd "$work" && "$helper" plan game "$name" >"$work/route.txt" 2>"$work/why.txt"); then
    echo "won: $name ($(grep -c '^hold' "$work/route.txt") holds)"
  else
    echo "not won: $name" >&2
    cat "$work/why.txt" >&2
    status=1
  fi
done
[ "$count" -gt 0 ] || { echo "no levels in $data/levels" >&2; exit 1; }
exit "$status"
