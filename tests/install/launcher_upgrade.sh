#!/usr/bin/env bash
# The installed command's launcher (packaging/launcher.sh.in, as the build
# configured it for typist) over the life of an install, with a stand-in
# program so that no window is needed:
#   - two first starts at once, round after round with a fresh data home:
#     both run, in the same directory, which links every installed entry;
#   - the player's own files and links in that directory, dangling ones too,
#     and a link of their own under an entry's name (their word list), stay;
#   - an upgrade that drops one entry and adds another: its link goes, the
#     new one comes, the player's things stay, and two starts side by side
#     both run.
#
# Usage: launcher_upgrade.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root=$scratch/root
data=$root/usr/share/games/typist
install -D -m 755 "$build/packaging/typist/launcher" "$root/usr/games/typist"
install -D -m 755 /dev/stdin "$root/usr/lib/games/typist/typist" <<'PROGRAM'
#!/usr/bin/env bash
# Stands in for the game: says where it runs and stays a moment, so that two
# starts overlap.
echo "ran in $PWD"
sleep 0.2
PROGRAM
mkdir -p "$data/res"
echo "installed words" >"$data/words"
# Many entries, so that two starts link the same names at the same time.
for i in $(seq -w 1 8); do
  echo "$i" >"$data/entry$i.glsl"
done
echo old >"$data/dropped.glsl"

# Two starts at once under one data home; both must end with 0 having run.
start_two() {
  local home=$1 out=$scratch/out
  XDG_DATA_HOME=$home "$root/usr/games/typist" >"$out.a" 2>&1 &
  local a=$!
  XDG_DATA_HOME=$home "$root/usr/games/typist" >"$out.b" 2>&1 &
  local b=$!
  local status_a=0 status_b=0
  wait "$a" || status_a=$?
  wait "$b" || status_b=$?
  for run in a:$status_a b:$status_b; do
    [ "${run#*:}" -eq 0 ] || fail "a start ended with ${run#*:}: $(cat "$out.${run%%:*}")"
    grep -qx "ran in $home/typist" "$out.${run%%:*}" ||
      fail "a start did not run the game in $home/typist: $(cat "$out.${run%%:*}")"
  done
}

# Every installed entry is linked, and nothing half-made is left behind.
check_links() {
  local work=$1 entry
  for entry in "$data"/*; do
    [ "$(readlink "$work/$(basename "$entry")")" = "$entry" ] ||
      [ "$(basename "$entry")" = words ] ||
      fail "$work/$(basename "$entry") does not link $entry"
  done
  [ -z "$(find "$work" -maxdepth 1 -name '.*' ! -name . -print -quit)" ] ||
    fail "a start left $(find "$work" -maxdepth 1 -name '.*' ! -name . | head -1)"
}

rounds=5
for round in $(seq 1 "$rounds"); do
  home="$scratch/round$round/data home"
  start_two "$home"
  check_links "$home/typist"
  [ "$(readlink "$home/typist/words")" = "$data/words" ] || fail "round $round: words not linked"
done
echo "PASS: $rounds rounds of two first starts at once"

# The player's own things in the directory of the last round.
work=$home/typist
echo "my list" >"$scratch/my words"
ln -sfn "$scratch/my words" "$work/words"
echo "my notes" >"$work/notes.txt"
ln -s "$scratch/moved away" "$work/old list"
ln -s "$scratch" "$work/shortcut"
mkdir "$work/entry01.glsl.d"
XDG_DATA_HOME=$home "$root/usr/games/typist" >"$scratch/out.one" 2>&1 ||
  fail "a start with the player's things: $(cat "$scratch/out.one")"
check_player_things() {
  [ "$(readlink "$work/words")" = "$scratch/my words" ] ||
    fail "$1: the player's own word list link became $(readlink "$work/words")"
  [ "$(cat "$work/notes.txt")" = "my notes" ] || fail "$1: the player's file changed"
  [ "$(readlink "$work/old list")" = "$scratch/moved away" ] ||
    fail "$1: the player's dangling link went"
  [ "$(readlink "$work/shortcut")" = "$scratch" ] || fail "$1: the player's link changed"
  [ -d "$work/entry01.glsl.d" ] || fail "$1: the player's folder went"
}
check_player_things "a later start"
echo "PASS: the player's files and links stay"

# An upgrade: one entry dropped, one added.
rm "$data/dropped.glsl"
echo new >"$data/added.glsl"
start_two "$home"
[ ! -e "$work/dropped.glsl" ] && [ ! -L "$work/dropped.glsl" ] ||
  fail "the dropped entry's link is still there"
[ "$(readlink "$work/added.glsl")" = "$data/added.glsl" ] || fail "the added entry is not linked"
check_links "$work"
check_player_things "after the upgrade"
echo "PASS: the upgrade drops and adds links, keeps the player's things; two starts both ran"
