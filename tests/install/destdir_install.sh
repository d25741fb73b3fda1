#!/usr/bin/env bash
# Installs both games into a scratch prefix (DESTDIR) and checks them there
# as a player would use them (installed_games.sh).
#
# Usage: destdir_install.sh BUILD_DIR HARNESS_DIR HARNESS_BIN_DIR
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
chmod 755 "$stage"  # the read-only case runs as another user
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >"$stage.install.log" 2>&1 || {
  cat "$stage.install.log" >&2
  rm -f "$stage.install.log"
  exit 1
}
rm -f "$stage.install.log"
# The fonts come from the font packages the .debs depend on; the stage
# borrows the machine's.
mkdir -p "$stage/usr/share"
ln -s /usr/share/fonts "$stage/usr/share/fonts"
"$here/installed_games.sh" "$stage" "$2" "$3"
