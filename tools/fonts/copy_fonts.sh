#!/usr/bin/env bash
# Copies the fonts listed in fonts.list from the installed Debian packages
# into a build's data folder, with each package's licence text beside its
# font. Files already up to date are left alone; a link in a copy's place is
# replaced, never written through.
# Usage: tools/fonts/copy_fonts.sh DATA_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
data=${1:?usage: copy_fonts.sh DATA_DIR}
grep -vE '^\s*(#|$)' "$here/fonts.list" | while read -r target package source; do
  if [ ! -f "$source" ]; then
    echo "copy_fonts: $source is missing: install the Debian package $package" >&2
    exit 1
  fi
  mkdir -p "$data/$(dirname "$target")"
  for copy in "$data/$target" "$data/$target.LICENSE.txt"; do
    [ -L "$copy" ] && rm -f "$copy"
  done
  cmp -s "$source" "$data/$target" || cp "$source" "$data/$target"
  licence="/usr/share/doc/$package/copyright"
  cmp -s "$licence" "$data/$target.LICENSE.txt" || cp "$licence" "$data/$target.LICENSE.txt"
done
