#!/usr/bin/env bash
# Checks both games as installed under ROOT (a DESTDIR stage, or / after
# installing the .debs): the Debian layout, desktop entries and icons, the
# launcher's messages for a data home it cannot use, and each game started
# from its installed command under Xvfb with a scratch XDG data home: its
# window and title, closed as a player closes it, and polar's log found in
# the per-user directory.
#
# Usage: installed_games.sh ROOT HARNESS_DIR HARNESS_BIN_DIR
set -euo pipefail
root=${1%/}
harness=$2
harness_bin=$3
. "$harness/xvfb.sh"

scratch=$(mktemp -d)
chmod 755 "$scratch"
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  xvfb_stop
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- Layout -----------------------------------------------------------------
for game in polar typist; do
  for file in "usr/games/$game" "usr/lib/games/$game/$game"; do
    [ -x "$root/$file" ] || fail "$file is not an installed program"
  done
  [ -d "$root/usr/share/games/$game" ] || fail "no data in usr/share/games/$game"
  # The desktop entry is named by the game's AppStream id, which its
  # metainfo gives and names as the entry it launches.
  metainfo="$root/usr/share/metainfo/example.winter_games.$game.metainfo.xml"
  [ -f "$metainfo" ] || fail "no AppStream metainfo $metainfo"
  id=$(sed -n 's|^  <id>\(.*\)</id>$|\1|p' "$metainfo")
  [ "$id" = "example.winter_games.$game" ] || fail "$metainfo: id '$id'"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $id.desktop"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/validate.txt" 2>&1 ||
    { cat "$scratch/validate.txt" >&2; fail "appstreamcli finds faults in $metainfo"; }
  ! grep -E '^[EW]:' "$scratch/validate.txt" ||
    fail "appstreamcli warns about $metainfo"
  desktop="$root/usr/share/applications/$id.desktop"
  [ -f "$desktop" ] || fail "no desktop entry $desktop"
  desktop-file-validate "$desktop" || fail "desktop-file-validate finds faults in $desktop"
  grep -qx "Exec=$game" "$desktop" || fail "$desktop does not start $game"
  # Each shipped language names and describes the game in its own words.
  for language in de fr es ru pt_BR; do
    for key in Name GenericName Comment; do
      grep -q "^$key\[$language\]=" "$desktop" || fail "$desktop has no $key[$language]"
    done
    for element in summary 'description/p'; do
      [ "$(xmllint --xpath "count(/component/$element[@xml:lang='$language'])" "$metainfo")" -gt 0 ] ||
        fail "$metainfo has no $element in $language"
    done
  done
  for size in 64 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$game.png"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] ||
      fail "$icon is not ${size} x ${size}"
  done
  man -l "$root/usr/share/man/man6/$game.6.gz" 2>/dev/null | grep -q -- '--fullscreen' ||
    fail "the manual page of $game does not read or lacks --fullscreen"
  [ -f "$root/usr/share/doc/$game/copyright" ] || fail "no copyright file for $game"
done
for file in gfx/title.png gfx/manaspc.ttf audio/xmas_93.mod shader_lights.glsl; do
  [ -e "$root/usr/share/games/polar/$file" ] || fail "polar's $file is not installed (or a dead link)"
done
for file in res/title.png res/hippie.ttf words; do
  [ -e "$root/usr/share/games/typist/$file" ] || fail "typist's $file is not installed (or a dead link)"
done
# polar's catalogues where Debian keeps them, found from its data folder.
for language in de fr es ru pt_BR; do
  catalogue=$root/usr/share/locale/$language/LC_MESSAGES/polar.mo
  msgunfmt "$catalogue" >/dev/null 2>&1 || fail "polar's $language catalogue is not installed as $catalogue"
  [ -e "$root/usr/share/games/polar/locale/$language/LC_MESSAGES/polar.mo" ] ||
    fail "polar's data folder does not lead to its $language catalogue"
done
echo "PASS: layout, desktop entries and metainfo in six languages, icons, manual pages, catalogues"

# --- The launcher's messages --------------------------------------------------
polar="$root/usr/games/polar"
typist="$root/usr/games/typist"
for game in polar typist; do
  [ "$("$root/usr/games/$game" --version)" = "$("$root/usr/lib/games/$game/$game" --version)" ] ||
    fail "$game --version through the launcher"
done
status=0
"$polar" --no-such-option 2>"$scratch/err.txt" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option through the launcher gave status $status"

# The launcher refuses with status 1 and a message matching a pattern.
expect_refusal() {
  local what=$1 pattern=$2 status=0
  shift 2
  "$@" >"$scratch/out.txt" 2>"$scratch/err.txt" || status=$?
  [ "$status" -eq 1 ] || fail "$what: status $status, expected 1 ($(cat "$scratch/err.txt"))"
  grep -q -- "$pattern" "$scratch/err.txt" || fail "$what: message '$(cat "$scratch/err.txt")'"
  echo "PASS: $what: $(cat "$scratch/err.txt")"
}
expect_refusal "no data home at all" "no data home" env -u HOME -u XDG_DATA_HOME "$polar"
expect_refusal "relative XDG_DATA_HOME and no HOME" "no data home" \
  env -u HOME XDG_DATA_HOME=relative/path "$typist"
touch "$scratch/a_file"
expect_refusal "data home is a file" "is not a directory" \
  env XDG_DATA_HOME="$scratch/a_file" "$polar"
# A read-only data home: root may write anywhere, so that case runs as nobody.
mkdir -p "$scratch/readonly"
chmod 555 "$scratch/readonly"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
expect_refusal "read-only data home" "read-only or not writable" \
  "${as_player[@]}" env HOME=/nonexistent XDG_DATA_HOME="$scratch/readonly" "$typist"
expect_refusal "data home that cannot be created" "cannot create the data home" \
  "${as_player[@]}" env HOME=/nonexistent XDG_DATA_HOME="$scratch/readonly/deeper/data" "$typist"

# --- Playing from the installed commands ---------------------------------------
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/xdg data"  # a space, as a player's path may have
mkdir -p "$HOME"
xvfb_start

wait_window() {
  local name=$1 id=""
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
  [ -n "$id" ] || fail "no window named $name"
  echo "$id"
}
wait_exit() {
  local i
  for i in $(seq 1 300); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      GAME_STATUS=0
      wait "$GAME_PID" || GAME_STATUS=$?
      GAME_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "$1 did not end"
}

(cd "$scratch" && exec "$polar" >"$scratch/polar.out" 2>&1) &
GAME_PID=$!
window=$(wait_window '^polar$')
[ "$(xdotool getwindowname "$window")" = "polar" ] || fail "polar's window title"
sleep 2
"$harness_bin/close_window" "$window"
wait_exit polar
[ "$GAME_STATUS" -eq 0 ] || fail "polar ended with status $GAME_STATUS"
log="$XDG_DATA_HOME/polar/GameLog.txt"
[ -f "$log" ] || fail "no GameLog.txt in $XDG_DATA_HOME/polar"
grep -qx 'Log:  Application started' "$log" || fail "the log lacks its first line"
grep -qx 'Log:  PenguinSystem deleted succussfully' "$log" || fail "the log lacks its last line"
[ "$(readlink -f "$XDG_DATA_HOME/polar/gfx")" = "$(readlink -f "$root/usr/share/games/polar/gfx")" ] ||
  fail "the per-user directory does not link the installed gfx"
[ ! -e "$scratch/GameLog.txt" ] || fail "the log landed in the caller's directory"
echo "PASS: polar from $polar, log in $log"

# typist, with a word list named relative to where the player stands.
printf 'frost\nember\nglacier\n' >"$scratch/my words"
(cd "$scratch" && exec "$typist" --words "my words" --speed 8 >"$scratch/typist.out" 2>&1) &
GAME_PID=$!
window=$(wait_window '^Zindle!$')
[ "$(xdotool getwindowname "$window")" = "Zindle!" ] || fail "typist's window title"
sleep 1
"$harness_bin/close_window" "$window"  # on the menu: the game starts
for i in $(seq 1 100); do
  tr -d '\000' <"$scratch/typist.out" | grep -qx '3 lines loaded!' && break
  sleep 0.1
done
tr -d '\000' <"$scratch/typist.out" | grep -qx '3 lines loaded!' ||
  fail "typist did not load the player's word list"
"$harness_bin/close_window" "$window"
wait_exit typist
[ "$GAME_STATUS" -eq 0 ] || fail "typist ended with status $GAME_STATUS"
[ -L "$XDG_DATA_HOME/typist/words" ] || fail "typist's per-user directory lacks its words link"
echo "PASS: typist from $typist with --words relative to the caller"
