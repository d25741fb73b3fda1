#!/usr/bin/env bash
# Makes the software centres' screenshots of one game from the built program,
# under a private Xvfb: start.png (polar's start screen, typist's menu) and
# play.png (a game under way), each the game's window at its own size. OUT_DIR
# is laid out as the metainfo's <image> addresses name them, ready to publish.
#
# Usage: make_screenshots.sh GAME PROGRAM DATA_DIR OUT_DIR
set -euo pipefail
game=$1 program=$2 data=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/harness/xvfb.sh"

# Columns: the game, its window's title, its size, its options, the key that
# leaves the first screen for the game.
case "$game" in
  polar) title='^polar$'; size=1280x720; options=(); start_key=space ;;
  # Slow words, so that the shot finds one well inside the window.
  typist) title='^Zindle!$'; size=800x600; options=(--speed 4); start_key=Return ;;
  *) echo "make_screenshots.sh: unknown game '$game'" >&2; exit 2 ;;
esac

work=$(mktemp -d)
pid=""
# The game is stopped once the shots are taken; its status says nothing here.
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
for entry in "$data"/*; do
  ln -s "$(realpath "$entry")" "$work/$(basename "$entry")"
done
mkdir -p "$out"
xvfb_start
(cd "$work" && exec "$program" ${options[@]+"${options[@]}"}) >"$work/output.txt" 2>&1 &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || true
if [ -z "$window" ]; then
  echo "make_screenshots.sh: $game showed no window: $(tail -n 3 "$work/output.txt")" >&2
  exit 1
fi

# The window's picture, cut from the screen (a GL window reads back best so).
shoot() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$X y=$Y
  import -window root -crop "$size+$x+$y" +repage "$out/$1.png"
  [ "$(identify -format '%wx%h' "$out/$1.png")" = "$size" ] || {
    echo "make_screenshots.sh: $game's $1 shot is not $size" >&2
    exit 1
  }
}
sleep 4
shoot start
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --delay 100 "$start_key"
sleep 3
shoot play
echo "make_screenshots.sh: $out/start.png and $out/play.png"
