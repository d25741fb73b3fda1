#!/usr/bin/env bash
# Lays out the data a build's games read, in the build tree: every file of
# the committed data folder linked in (its folders made as real ones, so the
# fonts can lie beside the art), and the fonts copied from Debian's font
# packages (fonts/copy_fonts.sh). The committed folder is only read, so a
# read-only checkout builds.
# Usage: tools/stage_data.sh SOURCE_DATA DEST
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$(realpath "${1:?usage: stage_data.sh SOURCE_DATA DEST}")
dest=${2:?usage: stage_data.sh SOURCE_DATA DEST}
mkdir -p "$dest"

# A file taken out of the committed data leaves a dead link: it goes.
find "$dest" -xtype l -delete

# Not data, though they may lie in the committed folder: the fonts and their
# licences an older build copied there (the fonts come from the packages),
# and a log left by a game run there by hand.
skip=(GameLog.txt)
while read -r target _; do
  skip+=("$target" "$target.LICENSE.txt")
done < <(grep -vE '^\s*(#|$)' "$here/fonts/fonts.list")
is_skipped() {
  local name
  for name in "${skip[@]}"; do
    [ "$1" = "$name" ] && return 0
  done
  return 1
}

while IFS= read -r -d '' file; do
  relative=${file#./}
  is_skipped "$relative" && continue
  link=$dest/$relative
  [ "$(readlink "$link" 2>/dev/null)" = "$source/$relative" ] && continue
  mkdir -p "$(dirname "$link")"
  ln -sfn "$source/$relative" "$link"
done < <(cd "$source" && find . -type f -print0)

"$here/fonts/copy_fonts.sh" "$dest"
