#!/usr/bin/env bash
# typist's folders are layers, top to bottom: the shell (entry point, session,
# command line, log, signals) wires the screens together; the screens draw the
# menu, the game, the results card and the progress; the sound asks the rules
# which sound an event makes and plays it; the words hold the list and the
# typing rules; the look (backgrounds, particles, textures, fonts) and
# the records (tally, results, pace, storage) sit under them; the platform
# folder stands in for the window and the driver. web/ is the page's own entry
# point and stand-ins, beside the shell. Nothing below the shell includes it,
# the platform includes nothing of the game, and no header includes itself
# back through another.
# Usage: typist_layers.sh [TYPIST_SOURCE_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:-$(cd "$here/../../typist" && pwd)}
folders=(shell screens sound words look records platform web)
shell_includers=('./shell/*' './web/*')
. "$here/layers.inc"
layers_check
if [ "$layers_failures" -gt 0 ]; then
  echo "$layers_failures layout problem(s) in $src"
  exit 1
fi
echo "typist layers: ${#folders[@]} folders, no include reaches up into the shell, no header cycle"
