#!/usr/bin/env bash
# typist's folders are layers, top to bottom: the shell (entry point, session,
# command line, log, signals) wires the screens together; the screens draw the
# menu, the game and the results card; the words hold the list and the typing
# rules; the look (backgrounds, particles, textures, fonts) and the records
# (tally, results, pace, storage) sit under them; the platform folder stands in
# for the window and the driver. web/ is the page's own entry point and
# stand-ins, beside the shell. Nothing below the shell includes it, the
# platform includes nothing of the game, and no header includes itself back
# through another.
# Usage: typist_layers.sh [TYPIST_SOURCE_DIR]
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/../../typist" && pwd)}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

folders=(shell screens words look records platform web)
for folder in "${folders[@]}"; do
  [ -d "$src/$folder" ] || fail "typist/$folder is missing"
done
# Only the entry point may stand outside a folder.
while read -r loose; do
  [ -n "$loose" ] || continue
  [ "$loose" = main.cpp ] || fail "a source outside a subsystem folder: $loose"
done < <(cd "$src" && find . -maxdepth 1 \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) |
  sed 's#^\./##')
while read -r dir; do
  [ -n "$dir" ] || continue
  known=0
  for folder in "${folders[@]}"; do [ "$dir" = "$folder" ] && known=1; done
  [ "$known" -eq 1 ] || fail "typist/$dir is not a known subsystem folder"
done < <(cd "$src" && find . -mindepth 1 -maxdepth 1 -type d | sed 's#^\./##')

# Every quoted include names its folder, and that folder and file exist.
while IFS=: read -r file _ line; do
  target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$line")
  case $target in
    */*) [ -f "$src/$target" ] || fail "$file includes $target, which is not there" ;;
    *) fail "$file includes \"$target\" without its folder" ;;
  esac
done < <(cd "$src" && grep -rn '^#include "' --include='*.cpp' --include='*.h' --include='*.c' .)

# Upward arrows: only the shell and the page's entry point include the shell.
while IFS=: read -r file _ line; do
  case $file in ./shell/* | ./web/*) ;; *) fail "$file reaches up into the shell: $line" ;; esac
done < <(cd "$src" && grep -rn '^#include "shell/' --include='*.cpp' --include='*.h' .)
while IFS=: read -r file _ line; do
  fail "$file is a platform unit but includes the game: $line"
done < <(cd "$src" && grep -rn '^#include "' --include='*.cpp' --include='*.h' platform |
  grep -v '#include "platform/')

# Header cycles: follow every header's includes depth first.
declare -A state=()
visit() {
  local header=$1 next
  state[$header]=open
  while read -r next; do
    [ -n "$next" ] || continue
    [ -f "$src/$next" ] || continue
    case ${state[$next]:-} in
      open) fail "include cycle through $header and $next" ;;
      done) ;;
      *) visit "$next" ;;
    esac
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$src/$header")
  state[$header]=done
}
while read -r header; do
  [ -n "${state[$header]:-}" ] || visit "$header"
done < <(cd "$src" && find . -name '*.h' | sed 's#^\./##' | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures layout problem(s) in $src"
  exit 1
fi
echo "typist layers: ${#folders[@]} folders, no include reaches up into the shell, no header cycle"
