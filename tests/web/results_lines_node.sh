#!/usr/bin/env bash
# The results file's table of lines (tests/logic/typist/records/
# results_lines_cases.h) in the browser's build: the results unit and a
# small runner compiled by em++ to wasm32 and run by node (compiled at once,
# not fetched: a newer node has a fetch that takes no file paths).
# Usage: results_lines_node.sh OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
out=${1:?usage: results_lines_node.sh OUTPUT_DIR}
command -v em++ >/dev/null && command -v node >/dev/null ||
  { echo "SKIP: em++ or node is missing (scripts/web.sh installs them)"; exit 77; }
# emcc's JavaScript optimizer needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$out"
# The paces' names are marked for translation, so the translations' layer
# comes too (its environment reader: node has no browser languages).
em++ -std=c++17 -O2 -Wall -Wextra -I"$repo" -I"$repo/typist" -I"$repo/tests/logic/typist" \
  "$here/results_lines_node.cpp" "$repo/typist/records/results.cpp" \
  "$repo/typist/records/pace.cpp" "$repo/typist/records/storage.cpp" \
  "$repo/typist/records/tally.cpp" "$repo/lang/translate.cpp" \
  "$repo/lang/language_choice.cpp" "$repo/lang/mo_catalogue.cpp" \
  "$repo/lang/plural_rule.cpp" "$repo/lang/system_language.cpp" -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 \
  -o "$out/results_lines.js"
node "$out/results_lines.js"
