#!/usr/bin/env bash
# Writes a game's translation template: every text marked with Tr, TrN or
# TR_NOOP in its sources, as xgettext extracts them.
# Usage: tools/po/extract.sh DOMAIN VERSION OUTPUT.pot SOURCE_FOLDER...
# The files are listed sorted and named relative to the checkout, so the
# template is the same wherever and whenever it is made (but for its date).
set -euo pipefail
domain=${1:?usage: extract.sh DOMAIN VERSION OUTPUT.pot SOURCE_FOLDER...}
version=${2:?}
output=${3:?}
shift 3
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
files=$(mktemp)
trap 'rm -f "$files"' EXIT
for folder in "$@"; do
  find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/web/*'
done | LC_ALL=C sort -u >"$files"
xgettext --from-code=UTF-8 --language=C++ \
  --keyword=Tr --keyword=TrN:1,2 --keyword=TR_NOOP \
  --flag=Tr:1:c-format --flag=TrN:1:c-format --flag=TrN:2:c-format \
  --add-comments=TRANSLATORS: --add-location=file \
  --package-name="$domain" --package-version="$version" \
  --msgid-bugs-address="studio@winter-games.example" \
  --copyright-holder="The winter games studio" \
  --files-from="$files" --output="$output"
