#!/usr/bin/env bash
# scripts/play.sh as a player runs it from a checkout: the options after the
# game's name reach the game (a word list named relative to where the player
# stands still means that file), the run folder links the build's data, and
# no game log is linked into it, not even when the data or an older run
# folder holds one. A stand-in program records what it was given; the
# build tree is one of the test's own, so nothing is built.
#
# Usage: play_script.sh REPO
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

build=$scratch/build
mkdir -p "$build/data/gfx" "$build/polar" "$build/typist" "$build/run/polar" "$scratch/player"
echo art >"$build/data/gfx/title.png"
echo "an old log" >"$build/data/GameLog.txt"
echo "frost" >"$scratch/player/my words"
# An older play.sh linked a log from the data into the run folder.
ln -s "$build/data/GameLog.txt" "$build/run/polar/GameLog.txt"
for game in polar typist; do
  cat >"$build/$game/$game" <<'PROGRAM'
#!/usr/bin/env bash
pwd >"$(basename "$0").where"
printf '%s\n' "$@" >"$(basename "$0").arguments"
echo "written by the game" >GameLog.txt
PROGRAM
  chmod +x "$build/$game/$game"
done

# Columns: the game, its options (one a field, | between fields), the
# arguments the game must see.
cases="polar|--fullscreen|--fullscreen
polar|--multisample|off|--fullscreen=x|--multisample off --fullscreen=x
typist|--words|my words|--speed|8|--words $scratch/player/my words --speed 8
typist|--words=my words|--words=$scratch/player/my words
typist|--words=/abs/list|--words=/abs/list
polar||"
while IFS='|' read -r -a fields; do
  game=${fields[0]}
  expected=${fields[${#fields[@]} - 1]}
  options=("${fields[@]:1:${#fields[@]}-2}")
  (cd "$scratch/player" &&
    BUILD_DIR="$build" PLAY_SETUP=true "$repo/scripts/play.sh" "$game" ${options[@]+"${options[@]}"}) ||
    fail "play.sh $game ${options[*]-} ended with status $?"
  run=$build/run/$game
  [ "$(cat "$run/$game.where")" = "$run" ] || fail "$game did not run in $run"
  got=$(paste -sd' ' "$run/$game.arguments")
  [ "$got" = "$expected" ] || fail "play.sh $game ${options[*]-}: the game got '$got', expected '$expected'"
  [ "$(readlink "$run/gfx")" = "$build/data/gfx" ] || fail "$run does not link the build's data"
  [ ! -L "$run/GameLog.txt" ] || fail "$run links a game log: $(readlink "$run/GameLog.txt")"
  echo "PASS: play.sh $game ${options[*]-} -> '$got'"
done <<<"$cases"
[ "$(cat "$build/data/GameLog.txt")" = "an old log" ] || fail "a game wrote into the data's log"
