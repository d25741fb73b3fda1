#!/usr/bin/env bash
# Draws a game's menu icon from the game's own art: polar's is Santa's first
# idle frame, typist's the "Z" of its title, each enlarged without smoothing
# (pixel art stays crisp) onto a rounded square in the game's night colours.
# Deterministic: no time stamps or other metadata go into the PNG.
#
# Usage: make_icon.sh GAME DATA_DIR SIZE OUT.png
set -euo pipefail
game=$1 data=$2 size=$3 out=$4

# Columns: the art file, the part of it (crop geometry, empty for all), the
# background colour.
case "$game" in
  polar)  art="$data/gfx/santa/santa_idle_01.png"; part=""; background='#0b1a3a' ;;
  typist) art="$data/res/title.png"; part="150x220+0+0"; background='#3a0b4a' ;;
  *) echo "make_icon.sh: unknown game '$game'" >&2; exit 2 ;;
esac

# The art fills 80 % of the icon; the corners are rounded by an eighth.
inner=$((size * 8 / 10))
radius=$((size / 8))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ -n "$part" ]; then
  convert "$art" -crop "$part" +repage -trim +repage "$tmp/art.png"
else
  convert "$art" -trim +repage "$tmp/art.png"
fi
convert "$tmp/art.png" -filter point -resize "${inner}x${inner}" "$tmp/scaled.png"
convert -size "${size}x${size}" xc:none -fill "$background" \
  -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $radius,$radius" \
  "$tmp/scaled.png" -gravity center -composite \
  -strip -define png:exclude-chunks=date,time PNG32:"$out"
