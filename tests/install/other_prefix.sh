#!/usr/bin/env bash
# Installs under prefixes other than /usr into scratch stages (DESTDIR): the
# fonts' links must lead to the font packages' files, relative within /usr
# (so they hold in the stage too) and absolute from elsewhere; both games
# started from the /usr/local commands show their windows and end with 0 when
# closed, and after that install is removed, the /opt commands' games find all
# their data through the same data home (the old links replaced).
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

# The games from the /usr/local commands, with a data home of their own;
# then that install is removed and the games are installed under /opt: the
# same data home's links now lead to the /opt install's data, and both games
# find all of it.
export XDG_DATA_HOME=$scratch/xdg
xvfb_start

# play GAME COMMAND TITLE: starts the installed command, closes its window
# and expects status 0.
play() {
  local game=$1 command=$2 title=$3 status=""
  (cd "$scratch" && exec "$command" >"$scratch/$game.out" 2>&1) &
  GAME_PID=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] || fail "$game from $command shows no window: $(cat "$scratch/$game.out")"
  sleep 2
  if [ "$game" = typist ]; then
    # On typist's menu the close box starts the game; the next one quits.
    "$harness_bin/close_window" "$window"
    for _ in $(seq 1 100); do
      tr -d '\000' <"$scratch/$game.out" | grep -q ' lines loaded!$' && break
      sleep 0.1
    done
  fi
  "$harness_bin/close_window" "$window"
  for _ in $(seq 1 300); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then
      status=0
      wait "$GAME_PID" || status=$?
      GAME_PID=""
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "$game from $command did not end after its window was closed"
  if [ "$game" = polar ]; then
    log=$XDG_DATA_HOME/polar/GameLog.txt
    [ "$status" -eq 0 ] || fail "polar from $command ended with status $status: $(tail -n 1 "$log" 2>/dev/null)"
    grep -qx 'Log:  PenguinSystem deleted succussfully' "$log" || fail "the log lacks its last line"
  else
    [ "$status" -eq 0 ] || fail "$game from $command ended with status $status: $(tail -n 3 "$scratch/$game.out")"
    ! tr -d '\000' <"$scratch/$game.out" | grep -E 'Failed to (open|load)|could not be opened' ||
      fail "$game from $command could not read all its data"
  fi
  echo "PASS: $game from $command ran and ended with 0"
}

# Every entry of the prefix's data is linked from the data home and leads there.
check_links() {
  local game=$1 prefix_data=$2 entry
  for entry in "$prefix_data"/*; do
    link=$XDG_DATA_HOME/$game/${entry##*/}
    [ "$(readlink "$link")" = "$entry" ] ||
      fail "$game: ${entry##*/} links $(readlink "$link" || echo nothing), not $entry"
    [ -e "$link" ] || fail "$game: ${entry##*/} dangles"
  done
}

for game_title in polar:polar 'typist:Zindle!'; do
  game=${game_title%%:*}
  play "$game" "$scratch/stage_usr_local/usr/local/games/$game" "${game_title#*:}"
done
rm -rf "$scratch/stage_usr_local"
for game_title in polar:polar 'typist:Zindle!'; do
  game=${game_title%%:*}
  play "$game" "$scratch/stage_opt_winter-games/opt/winter-games/games/$game" "${game_title#*:}"
  check_links "$game" "$scratch/stage_opt_winter-games/opt/winter-games/share/games/$game"
done
echo "PASS: after the /usr/local install was removed, the /opt install's games found all their data"
