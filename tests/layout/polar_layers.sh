#!/usr/bin/env bash
# polar's folders are layers: the shell on top wires everything together, the
# platform folder at the bottom stands in for the libraries; replay/ (the
# recorded runs, played through the rules) and web/ (the page's stand-ins
# and what the page asks of the game) stand beside the shell. Nothing
# below the shell may include it, the platform includes nothing of the game, and no
# header includes itself back through another (a cycle of headers).
# Usage: polar_layers.sh [POLAR_SOURCE_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:-$(cd "$here/../../polar" && pwd)}
folders=(shell replay campaign map penguins santa effects sound records platform web)
shell_includers=('./shell/*' './replay/*' './web/*')
. "$here/layers.inc"
layers_check
if [ "$layers_failures" -gt 0 ]; then
  echo "$layers_failures layout problem(s) in $src"
  exit 1
fi
echo "polar layers: ${#folders[@]} folders, no include reaches up into the shell, no header cycle"
