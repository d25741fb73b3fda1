#!/usr/bin/env bash
# Installs under prefixes other than /usr into scratch stages (DESTDIR): the
# fonts' links must lead to the font packages' files, relative within /usr
# (so they hold in the stage too) and absolute from elsewhere; polar started
# from the /usr/local command shows its window and ends with 0 when closed.
#
# Usage: other_prefix.sh BUILD_DIR HARNESS_DIR HARNESS_BIN_DIR
set -euo pipefail
build_dir=$1
harness=$2
harness_bin=$3
. "$harness/xvfb.sh"
scratch=$(mktemp -d)
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  xvfb_stop
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The fonts' links of each game, from tools/fonts/fonts.list.
# Columns: game, the font in the game's data, the font package's file.
fonts="polar gfx/manaspc.ttf /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
typist res/hippie.ttf /usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf"

# Columns: the prefix, how its links are written (relative or absolute).
while read -r prefix kind; do
  stage=$scratch/stage$(echo "$prefix" | tr / _)
  DESTDIR="$stage" cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "installing under $prefix"; }
  # A relative link stays inside the stage: the stage's /usr/share/fonts is
  # the machine's, as the font packages would provide it.
  mkdir -p "$stage/usr/share"
  [ -e "$stage/usr/share/fonts" ] || ln -s /usr/share/fonts "$stage/usr/share/fonts"
  while read -r game font system_file; do
    link=$stage$prefix/share/games/$game/$font
    [ -L "$link" ] || fail "$prefix: $game's $font is not a link"
    text=$(readlink "$link")
    case "$kind:$text" in
      relative:/* | absolute:[!/]*) fail "$prefix: $game's $font links $text, expected a $kind link" ;;
    esac
    [ "$(readlink -f "$link")" = "$(readlink -f "$system_file")" ] ||
      fail "$prefix: $game's $font links $text, which is not $system_file"
  done <<<"$fonts"
  echo "PASS: $prefix: the fonts' links are $kind and lead to the font packages' files"
done <<'PREFIXES'
/usr/local relative
/opt/winter-games absolute
PREFIXES

# polar from the /usr/local command, with a data home of its own.
polar=$scratch/stage_usr_local/usr/local/games/polar
export XDG_DATA_HOME=$scratch/xdg
xvfb_start
(cd "$scratch" && exec "$polar" >"$scratch/polar.out" 2>&1) &
GAME_PID=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^polar$' 2>/dev/null | head -n 1) || true
[ -n "$window" ] || fail "polar from $polar shows no window: $(cat "$scratch/polar.out")"
sleep 2
"$harness_bin/close_window" "$window"
status=""
for _ in $(seq 1 300); do
  if ! kill -0 "$GAME_PID" 2>/dev/null; then
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "polar did not end after its window was closed"
log=$XDG_DATA_HOME/polar/GameLog.txt
[ "$status" -eq 0 ] || fail "polar ended with status $status: $(tail -n 1 "$log" 2>/dev/null)"
grep -qx 'Log:  PenguinSystem deleted succussfully' "$log" || fail "the log lacks its last line"
echo "PASS: polar from $polar ran and ended with 0"
