#!/usr/bin/env bash
# The layers check must catch each kind of fault: a copy of typist's tree gets
# one planted fault at a time, and the check must fail naming it. The
# untouched copy must pass, so a failure is the planted fault's doing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=${1:-$(cd "$here/../../typist" && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# fault name | file to write (relative to the copy) | line appended | words the check must print
faults=(
  "upward include|words/dict.cpp|#include \"shell/session.h\"|reaches up into the shell"
  "platform includes the game|platform/screen.cpp|#include \"words/utf8.h\"|platform unit but includes the game"
  "include without folder|look/fx.cpp|#include \"fx.h\"|without its folder"
  "include of a missing file|records/pace.cpp|#include \"records/gone.h\"|which is not there"
  "source outside a folder|loose.cpp|int loose;|outside a subsystem folder"
  "unknown folder|misc/extra.cpp|int extra;|not a known subsystem folder"
  "header cycle|records/tally.h|#include \"records/results.h\"|include cycle"
)

cp -r "$src" "$work/clean"
if ! "$here/typist_layers.sh" "$work/clean" >"$work/clean.out"; then
  echo "FAIL: the untouched tree does not pass:"; cat "$work/clean.out"; exit 1
fi

for row in "${faults[@]}"; do
  IFS='|' read -r name file line words <<<"$row"
  copy=$work/${name// /_}
  cp -r "$src" "$copy"
  mkdir -p "$(dirname "$copy/$file")"
  printf '%s\n' "$line" >>"$copy/$file"
  if "$here/typist_layers.sh" "$copy" >"$copy.out" 2>&1; then
    echo "FAIL: $name: the check passed"; failures=$((failures + 1))
  elif ! grep -q "$words" "$copy.out"; then
    echo "FAIL: $name: the check failed without saying \"$words\":"; cat "$copy.out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "typist layers check: ${#faults[@]} planted faults caught"
