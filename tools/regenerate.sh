#!/usr/bin/env bash
# Rebuilds the asset generators and rewrites the committed generated files:
# everything under data/ that the tools make, and polar/map/level_data.cpp.
# Run it after changing a generator or the level source, then commit.
# Usage: tools/regenerate.sh [BUILD_DIR]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
cmake --build "$build" --target level_compiler art_generator audio_generator words_generator
"$repo/tools/generate_all.sh" "$build" "$repo/data" "$repo/polar/map/level_data.cpp"
echo "regenerate: data/ and polar/map/level_data.cpp rewritten"
