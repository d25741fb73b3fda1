#!/usr/bin/env bash
# Fails when a committed generated file differs from what the generators
# make now: runs them into a scratch folder and compares byte by byte.
# Usage: tools/check_generated.sh BUILD_DIR
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?BUILD_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$repo/tools/generate_all.sh" "$build" "$scratch/data" "$scratch/level_data.cpp"

status=0
if ! cmp -s "$scratch/level_data.cpp" "$repo/polar/map/level_data.cpp"; then
  echo "differs: polar/map/level_data.cpp"
  status=1
fi
count=0
while IFS= read -r -d '' file; do
  rel=${file#"$scratch/data/"}
  count=$((count + 1))
  if [ ! -f "$repo/data/$rel" ]; then
    echo "missing: data/$rel"
    status=1
  elif ! cmp -s "$file" "$repo/data/$rel"; then
    echo "differs: data/$rel"
    status=1
  fi
done < <(find "$scratch/data" -type f -print0)
if [ "$status" -ne 0 ]; then
  echo "check_generated: committed files and generators disagree; run tools/regenerate.sh"
else
  echo "check_generated: $count data files and the level match their generators"
fi
exit "$status"
