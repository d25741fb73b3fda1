#!/usr/bin/env bash
# Fetches one Debian source package at a pinned version and unpacks it once
# into a cache shared by every build tree on the machine; prints the path of
# the unpacked tree on standard output (messages go to standard error).
#
# The package comes through a private apt configuration inside the cache: the
# system's apt sources are never touched, and the mirror is read from the
# machine's own apt configuration rather than written down here.
#
# Usage: scripts/fetch_debian_source.sh [--or-newest] SUITE PACKAGE VERSION
#   SUITE      a suite on the machine's Debian mirror (bookworm, trixie,
#              unstable, bookworm-updates, ...)
#   VERSION    the Debian version, epoch included (1:1.2.13.dfsg-1)
#   --or-newest  when the suite no longer offers VERSION, take the newest it
#              offers instead of failing (for suites that move, as unstable)
#
# The tree lands in $WINTER_GAMES_CACHE/src/PACKAGE-VERSION (the epoch left
# out of the name; WINTER_GAMES_CACHE defaults to ~/.cache/winter-games), with
# a stamp PACKAGE-VERSION.unpacked beside it once unpacking finished. Later
# calls find the stamp and touch no network. Calls from several builds at once
# wait for each other.
#
# Exit status: 0 with the path printed; 1 when the version is not offered, its
# files do not arrive, or no mirror is configured (the message names the
# package and version); 2 on wrong usage.
set -euo pipefail
. "$(dirname "$0")/private_apt.inc"

or_newest=0
if [ "${1:-}" = "--or-newest" ]; then
  or_newest=1
  shift
fi
if [ $# -ne 3 ]; then
  echo "usage: $0 [--or-newest] SUITE PACKAGE VERSION" >&2
  exit 2
fi
suite=$1 package=$2 version=$3

cache=${WINTER_GAMES_CACHE:-$HOME/.cache/winter-games}
src_dir="$cache/src"
mkdir -p "$src_dir"
cache=$(realpath "$cache")
src_dir="$cache/src"

say() { echo "fetch_debian_source: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

# The folder name of an unpacked version: no epoch, since a colon in a path
# upsets make and search paths.
tree_of() { echo "$src_dir/$package-${1#*:}"; }

unpacked() { [ -f "$(tree_of "$1").unpacked" ] && [ -d "$(tree_of "$1")" ]; }

if unpacked "$version"; then
  tree_of "$version"
  exit 0
fi

# One fetch at a time per cache: apt's lists and the unpacking are shared.
exec 9>"$cache/fetch.lock"
flock 9
if unpacked "$version"; then
  tree_of "$version"
  exit 0
fi

apt_dir="$cache/apt/$suite"
private_apt_setup "$apt_dir" "$suite" ||
  fail "no Debian mirror found in the machine's apt sources (wanted $package $version)"
apt_opts+=(-o "APT::Sandbox::User=root")

offered_versions() {
  apt-cache "${apt_opts[@]}" showsrc "$package" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -uV || true
}

# The index read by an earlier fetch serves as long as it offers the version;
# otherwise it is read again, in case the suite moved on.
offered=$(offered_versions)
if ! grep -qxF -- "$version" <<<"$offered"; then
  say "reading $suite's source index"
  apt-get "${apt_opts[@]}" update -qq >&2 || fail "could not read $suite's source index (wanted $package $version)"
  offered=$(offered_versions)
fi
if ! grep -qxF -- "$version" <<<"$offered"; then
  newest=$(tail -n 1 <<<"$offered")
  if [ "$or_newest" -eq 1 ] && [ -n "$newest" ]; then
    say "$package $version is gone from $suite; taking $newest instead"
    version=$newest
    if unpacked "$version"; then
      tree_of "$version"
      exit 0
    fi
  else
    list=$(paste -sd ' ' <<<"$offered")
    fail "$suite does not offer $package $version (it offers: ${list:-nothing})"
  fi
fi

download="$cache/downloads/$package-${version#*:}"
rm -rf "$download"
mkdir -p "$download"
say "downloading $package $version from $suite"
# apt-get's exit status is not the verdict: a missing signature file (.asc)
# makes it fail although everything needed arrived. The files listed in the
# .dsc are. When only the upstream tarball came, that is unpacked alone.
(cd "$download" && apt-get -q "${apt_opts[@]}" source --download-only "$package=$version" >&2) ||
  say "apt-get source reported an error; checking which files arrived"
tree=$(tree_of "$version")
rm -rf "$tree" "$tree.partial"
dsc=$(find "$download" -maxdepth 1 -name '*.dsc' | head -n 1)
missing=()
if [ -n "$dsc" ]; then
  while read -r name; do
    [ -f "$download/$name" ] || missing+=("$name")
  done < <(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on && NF == 3 { print $3 }' "$dsc" | grep -v '\.asc$')
else
  missing+=("the .dsc")
fi
if [ ${#missing[@]} -eq 0 ]; then
  # Unpacked beside the downloads, where dpkg-source also leaves its copies
  # of the tarballs, then moved.
  dpkg-source -x --no-check "$dsc" "$download/tree" >/dev/null 2>&1 ||
    fail "$package $version downloaded but did not unpack (dpkg-source -x $dsc)"
  mv "$download/tree" "$tree.partial"
else
  # Some mirrors keep a version's upstream tarball but no longer its .dsc or
  # Debian changes (Debian 13's allegro5, Debian 12's libdumb here): the
  # tarball alone still is the source, without Debian's patches.
  mapfile -t origs < <(find "$download" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc')
  [ ${#origs[@]} -eq 1 ] ||
    fail "$package $version could not be downloaded from $suite: missing ${missing[*]}"
  say "$package $version: missing ${missing[*]}; unpacking the upstream tarball alone, without Debian's changes"
  mkdir -p "$tree.partial"
  tar -xf "${origs[0]}" -C "$tree.partial" --strip-components=1 ||
    fail "$package $version downloaded but did not unpack (${origs[0]})"
fi
mv "$tree.partial" "$tree"
echo "$version" >"$tree.unpacked"
say "unpacked $package $version into $tree"
echo "$tree"
