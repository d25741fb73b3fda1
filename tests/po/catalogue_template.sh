#!/usr/bin/env bash
# A game's committed template (po/GAME/GAME.pot) holds exactly the texts its
# code marks: a text marked but missing from it would never be translated,
# and a text there that the code no longer marks is work for nothing.
# Usage: catalogue_template.sh GAME VERSION SOURCE_FOLDER...
set -euo pipefail
game=${1:?usage: catalogue_template.sh GAME VERSION SOURCE_FOLDER...}
version=${2:?}
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
committed=$root/po/$game/$game.pot
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
[ -f "$committed" ] || { echo "FAIL: $committed is missing"; exit 1; }
"$root/tools/po/extract.sh" "$game" "$version" "$scratch/fresh.pot" "$@"
# The texts alone, sorted, one a line: not their places in the code, nor the
# header with its date.
msgids() {
  msgcat --no-wrap --no-location --sort-output "$1" | awk 'header && /^$/ { header = 0 }
    NR == 1 { header = 1 } !header' | grep -E '^(msgctxt|msgid|msgid_plural|")' || true
}
msgids "$committed" >"$scratch/committed.ids"
msgids "$scratch/fresh.pot" >"$scratch/fresh.ids"
if ! diff -u "$scratch/committed.ids" "$scratch/fresh.ids" >"$scratch/diff"; then
  echo "FAIL: po/$game/$game.pot is not in step with the texts marked in the code"
  echo "(lines with + are marked but missing from the template, - are no longer marked):"
  grep -E '^[+-]msg' "$scratch/diff"
  echo "Run: cmake --build build --target ${game}_update_po"
  exit 1
fi
echo "po/$game/$game.pot: $(grep -c '^msgid ' "$scratch/fresh.ids") texts, in step with the code"
