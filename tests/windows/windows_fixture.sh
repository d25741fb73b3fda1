#!/usr/bin/env bash
# The Windows tests' fixture. setup: builds the zips when they are missing or
# out of date (scripts/windows.sh), unpacks both into the test folder and
# makes one fresh Wine prefix for every test of the run, with a display (a
# prefix made without one leaves every later window failing). cleanup: ends
# the prefix's processes and removes the folder.
# Usage: windows_fixture.sh setup|cleanup   (WINDOWS_TEST_DIR, BUILD_DIR from CTest)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
. "$here/wine.sh"

case "${1:-}" in
  setup)
    if [ -d "$WINEPREFIX" ]; then
      as_player wineserver -k 2>/dev/null || true
    fi
    rm -rf "$WINDOWS_TEST_DIR"
    mkdir -p "$GAMES_DIR" "$WINE_HOME"
    started=$SECONDS
    "$repo/scripts/windows.sh" "$BUILD_DIR"
    built=$SECONDS
    for game in polar typist; do
      unzip -q "$BUILD_DIR/windows/$game-win64.zip" -d "$GAMES_DIR"
    done
    # ALSA's null device as the sound card: the games open their sound
    # through DirectSound and WASAPI, and nothing is heard or stored.
    printf 'pcm.!default { type null }\n' >"$WINE_HOME/.asoundrc"
    [ "$(id -u)" -ne 0 ] || chown -R "$PLAYER_ID:$PLAYER_ID" "$WINDOWS_TEST_DIR"
    SCRATCH=$(mktemp -d)
    xvfb_start
    as_player wineboot -i >"$SCRATCH/wineboot.txt" 2>&1 ||
      { cat "$SCRATCH/wineboot.txt" >&2; fail "wineboot failed"; }
    as_player wineserver -w
    xvfb_stop
    rm -rf "$SCRATCH"
    echo "windows fixture: zips in $((built - started)) s, Wine prefix in $((SECONDS - built)) s"
    ;;
  cleanup)
    as_player wineserver -k 2>/dev/null || true
    rm -rf "$WINDOWS_TEST_DIR"
    ;;
  *)
    echo "usage: $0 setup|cleanup" >&2
    exit 2
    ;;
esac
