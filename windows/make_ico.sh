#!/usr/bin/env bash
# A game's Windows icon: the Linux menu icon (tools/icons/make_icon.sh) drawn
# at the sizes Windows shows (16 to 256 pixels), in one .ico file.
# Usage: make_ico.sh GAME DATA_DIR OUT.ico
set -euo pipefail
game=$1 data=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sizes=(16 32 48 256)
for size in "${sizes[@]}"; do
  "$here/../tools/icons/make_icon.sh" "$game" "$data" "$size" "$tmp/$size.png"
done
mkdir -p "$(dirname "$out")"
files=()
for size in "${sizes[@]}"; do files+=("$tmp/$size.png"); done
convert "${files[@]}" "$out"
