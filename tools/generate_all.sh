#!/usr/bin/env bash
# Runs every asset generator, writing the games' files under DATA_DIR and the
# built-in level to LEVEL_CPP. The generators must already be built in
# BUILD_DIR. Used by regenerate.sh and check_generated.sh.
# Usage: tools/generate_all.sh BUILD_DIR DATA_DIR LEVEL_CPP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?BUILD_DIR}
data=${2:?DATA_DIR}
level=${3:?LEVEL_CPP}
bin=$build/tools
mkdir -p "$data"
mkdir -p "$data/levels"
"$bin/level_compiler" "$here/level/level1.txt" "$level" "$data/levels/01_ice_map.tmj"
# The campaign's other levels: source and level file, in the campaign's order.
while read -r source file; do
  "$bin/level_compiler" "$here/level/$source" - "$data/levels/$file"
done <<'LEVELS'
level2.txt 02_frozen_harbour.tmj
level3.txt 03_lamp_lit_village.tmj
level4.txt 04_narrow_bridges.tmj
level5.txt 05_long_night.tmj
LEVELS
"$bin/art_generator" "$data"
"$bin/audio_generator" "$data"
"$bin/words_generator" "$here/words/words.txt" "$data/words" >/dev/null
