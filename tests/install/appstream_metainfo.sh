#!/usr/bin/env bash
# Each game's AppStream metainfo as software centres read it: appstreamcli
# finds no error or warning (its notes are printed); the id is the desktop
# entry's file name and the entry it launches; it provides the game's command,
# names the project's version as a release, and its screenshots' addresses
# follow the layout the screenshot tool writes, at the sizes the tool makes.
# The tool itself runs on the built games: two shots each, at the window's
# size, neither a blank screen, and the game's screen changed between them.
#
# Usage: appstream_metainfo.sh REPO VERSION POLAR TYPIST DATA_DIR
set -euo pipefail
repo=$1 version=$2 data=$5
declare -A program=([polar]=$3 [typist]=$4)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

address=https://winter-games.example/screenshots
for game in polar typist; do
  id=example.winter_games.$game
  metainfo=$repo/packaging/$id.metainfo.xml
  [ -f "$repo/packaging/$id.desktop" ] || fail "no desktop entry named $id.desktop"
  appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/validate.txt" 2>&1 ||
    { cat "$scratch/validate.txt" >&2; fail "appstreamcli finds faults in $metainfo"; }
  if grep -E '^[EW]:' "$scratch/validate.txt"; then
    fail "appstreamcli warns about $metainfo"
  fi
  sed -n 's/^/  note: /p' "$scratch/validate.txt" | grep '[IP]:' || true
  field() { xmllint --xpath "string($1)" "$metainfo"; }
  [ "$(field /component/id)" = "$id" ] || fail "$metainfo: id $(field /component/id)"
  [ "$(field '/component/launchable[@type="desktop-id"]')" = "$id.desktop" ] ||
    fail "$metainfo launches $(field /component/launchable)"
  [ "$(field /component/provides/binary)" = "$game" ] || fail "$metainfo provides no $game"
  [ "$(field '/component/releases/release[1]/@version')" = "$version" ] ||
    fail "$metainfo: newest release $(field '/component/releases/release[1]/@version'), not $version"
  [ "$(field 'count(/component/content_rating[@type="oars-1.1"])')" = 1 ] ||
    fail "$metainfo has no OARS rating"

  # The shots as the tool makes them, against what the metainfo says of them.
  "$repo/tools/screenshots/make_screenshots.sh" "$game" "${program[$game]}" "$data" \
    "$scratch/shots/$game/$version" >/dev/null
  count=$(field 'count(/component/screenshots/screenshot/image)')
  [ "$count" -ge 1 ] || fail "$metainfo has no screenshot"
  for i in $(seq 1 "$count"); do
    image="/component/screenshots/screenshot[$i]/image"
    url=$(field "$image")
    shot=$scratch/shots/${url#"$address"/}
    [[ $url == "$address/$game/$version/"*.png ]] && [ -f "$shot" ] ||
      fail "$metainfo: $url is not where the tool's shots are published"
    [ "$(identify -format '%wx%h' "$shot")" = "$(field "$image/@width")x$(field "$image/@height")" ] ||
      fail "$url: the shot is $(identify -format '%wx%h' "$shot")"
    [ "$(identify -format '%k' "$shot")" -gt 50 ] || fail "$url: the shot is all but blank"
  done
  difference=$(compare -metric AE "$scratch/shots/$game/$version/start.png" \
    "$scratch/shots/$game/$version/play.png" /dev/null 2>&1 || true)
  [ "${difference%% *}" -gt 10000 ] 2>/dev/null || fail "$game: the start and play shots differ by $difference pixels"
  echo "PASS: $metainfo; $count shots, start and play $difference pixels apart"
done
