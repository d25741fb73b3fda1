#!/usr/bin/env bash
# polar's folders are layers: the shell on top wires everything together, the
# platform folder at the bottom stands in for the libraries. Nothing below the
# shell may include it, the platform includes nothing of the game, and no
# header includes itself back through another (a cycle of headers).
set -euo pipefail
src=${1:-$(cd "$(dirname "$0")/../../polar" && pwd)}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

folders=(shell map penguins santa effects sound records platform)
for folder in "${folders[@]}"; do
  [ -d "$src/$folder" ] || fail "polar/$folder is missing"
done
loose=$(find "$src" -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h')
[ -z "$loose" ] || fail "files outside a subsystem folder: $loose"

# Every quoted include names its folder, and that folder exists.
while IFS=: read -r file _ line; do
  target=$(sed -E 's/^#include "([^"]+)".*/\1/' <<<"$line")
  case $target in
    */*) [ -f "$src/$target" ] || fail "$file includes $target, which is not there" ;;
    *) fail "$file includes \"$target\" without its folder" ;;
  esac
done < <(cd "$src" && grep -rn '^#include "' --include='*.cpp' --include='*.h' .)

# Upward arrows.
while IFS=: read -r file _ line; do
  case $file in ./shell/*) ;; *) fail "$file reaches up into the shell: $line" ;; esac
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
echo "polar layers: ${#folders[@]} folders, no include reaches up into the shell, no header cycle"
