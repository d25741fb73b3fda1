#!/usr/bin/env bash
# A checkout that cannot be written builds: its tracked files are copied to a
# scratch folder nobody may write (the build runs as an unprivileged user
# when the test runs as root, who may write anywhere), configured into a
# build tree of its own, and the targets that make files besides the
# compiled ones are built: the data with the fonts, the icons, the manual
# pages. The fonts must land in the build tree, and the checkout must come
# out as it went in.
#
# Usage: read_only_checkout.sh REPO RAYLIB_PREFIX
set -euo pipefail
repo=$1
raylib=$2
scratch=$(mktemp -d)
chmod 755 "$scratch"
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

checkout=$scratch/checkout
build=$scratch/build
mkdir -p "$checkout" "$build"
git -C "$repo" ls-files -z | tar -C "$repo" --null -T - -cf - | tar -C "$checkout" -xf -
# A font an older build copied into the data must not be mistaken for ours.
[ ! -e "$checkout/data/gfx/manaspc.ttf" ] || fail "the checkout tracks a font copy"
before=$(cd "$checkout" && find . -printf '%p %s %T@\n' | sort)

as_builder=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$build"
  as_builder=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent)
fi
chmod -R a-w "$checkout"

run() {
  "${as_builder[@]}" "$@" >"$scratch/log.txt" 2>&1 || {
    cat "$scratch/log.txt" >&2
    fail "$* ended with status $?"
  }
}
run cmake -S "$checkout" -B "$build" -DRAYLIB_PREFIX="$raylib"
run cmake --build "$build" --target game_data polar_install_files typist_install_files
echo "PASS: a read-only checkout configures and builds its data, icons and manual pages"

for font in gfx/manaspc.ttf res/hippie.ttf; do
  [ -f "$build/data/$font" ] && [ ! -L "$build/data/$font" ] ||
    fail "the build's data lacks a copy of $font"
  [ -f "$build/data/$font.LICENSE.txt" ] || fail "the build's data lacks $font's licence"
done
[ "$(readlink "$build/data/gfx/title.png")" = "$checkout/data/gfx/title.png" ] ||
  fail "the build's data does not link the checkout's art"
after=$(cd "$checkout" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "building changed the checkout: $(diff <(echo "$before") <(echo "$after") | head -5)"
echo "PASS: the fonts are in the build tree; the checkout is as it was"
