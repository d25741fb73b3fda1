#!/usr/bin/env bash
# The word list loader against the previous release's, in one run: two
# million short ASCII lines, two million short UTF-8 lines, and Debian's
# German list (package wngerman) when it is installed.
# Usage: bench/typist_words_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq -f 'w%07g' 2000000 >"$work/ascii_2m"
seq -f 'grün%07g' 2000000 >"$work/utf8_2m"
lists=("$work/ascii_2m" "$work/utf8_2m")
[ -f /usr/share/dict/ngerman ] && lists+=(/usr/share/dict/ngerman)
"$build/bench/typist_words_bench" "${lists[@]}"
