#!/usr/bin/env bash
# What a player downloads: each zip is at most 10 MB and unpacks to one
# folder with the exe, README.txt, LICENSE.txt, the licences of the
# libraries linked in and the game's data with its fonts and their licences,
# and its catalogues (locale/<language>/LC_MESSAGES/<game>.mo).
# Each exe is a windowed program (no console of its own) that imports only
# DLLs every Windows has: no runtime or library DLL has to come along.
set -euo pipefail
. "$(dirname "$0")/wine.sh"
max_bytes=$((10 * 1024 * 1024))
# Windows' own DLLs the games may import, in lower case.
system_dlls=" kernel32.dll user32.dll gdi32.dll opengl32.dll winmm.dll dsound.dll ole32.dll
 oleaut32.dll shlwapi.dll psapi.dll msvcrt.dll shell32.dll advapi32.dll imm32.dll version.dll
 setupapi.dll dinput8.dll comdlg32.dll shcore.dll cfgmgr32.dll hid.dll "
# Per game: the files its folder must hold (beside the exe).
declare -A wanted=(
  [polar]="README.txt LICENSE.txt licenses/allegro.txt licenses/freetype.txt licenses/libpng.txt
    licenses/zlib.txt licenses/mpg123.txt licenses/dumb.txt licenses/mingw-w64.txt
    licenses/nlohmann-json.txt levels/01_ice_map.tmj levels/campaign.tsv gfx/Tiles1.bmp
    gfx/title.png gfx/manaspc.ttf gfx/manaspc.ttf.LICENSE.txt
    audio/xmas_93.mod audio/lose.mp3 shader_vertex.glsl shader_lights.glsl shader_clear.glsl
    locale/de/LC_MESSAGES/polar.mo locale/fr/LC_MESSAGES/polar.mo locale/es/LC_MESSAGES/polar.mo
    locale/ru/LC_MESSAGES/polar.mo locale/pt_BR/LC_MESSAGES/polar.mo"
  [typist]="README.txt LICENSE.txt licenses/raylib.txt licenses/sdl.txt licenses/utf8proc.txt licenses/mingw-w64.txt
    res/hippie.ttf res/hippie.ttf.LICENSE.txt res/fallback.ttf res/fallback.ttf.LICENSE.txt
    res/title.png res/kz.png res/lava.mod res/click.wav res/tick.wav res/chime.wav res/escape.wav
    res/fanfare.wav words")

system_dlls=" $(echo $system_dlls) "
for game in polar typist; do
  zip="$BUILD_DIR/windows/$game-win64.zip"
  bytes=$(stat -c %s "$zip")
  [ "$bytes" -le "$max_bytes" ] || fail "$zip is $bytes bytes, above $max_bytes"
  tops=$(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u)
  [ "$tops" = "$game" ] || fail "$zip does not unpack to one folder $game/: $tops"
  for file in $game.exe ${wanted[$game]}; do
    [ -s "$GAMES_DIR/$game/$file" ] || fail "$game's folder lacks $file"
  done
  grep -q $'\r$' "$GAMES_DIR/$game/README.txt" || fail "$game's README.txt has no Windows line ends"
  if [ "$game" = polar ]; then
    # The whole campaign: every level its table names.
    while IFS=$'\t' read -r file _; do
      file=${file%$'\r'}
      [ -n "$file" ] || continue
      [ -s "$GAMES_DIR/polar/levels/$file" ] || fail "polar's folder lacks the campaign's levels/$file"
    done < <(tail -n +2 "$GAMES_DIR/polar/levels/campaign.tsv")
    cmp -s "$GAMES_DIR/polar/levels/campaign.tsv" "$BUILD_DIR/data/levels/campaign.tsv" ||
      fail "polar's folder has another campaign table than the build's data"
  fi

  exe="$GAMES_DIR/$game/$game.exe"
  headers=$(x86_64-w64-mingw32-objdump -p "$exe")
  grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" ||
    fail "$game.exe is not a windowed program: $(grep '^Subsystem' <<<"$headers")"
  while read -r dll; do
    [[ "$system_dlls" == *" ${dll,,} "* ]] || fail "$game.exe imports $dll, which Windows does not ship"
  done < <(awk '/DLL Name:/ { print $3 }' <<<"$headers")
  echo "$game: $bytes bytes, exe $(stat -c %s "$exe") bytes, imports" \
    "$(awk '/DLL Name:/ { printf "%s ", $3 }' <<<"$headers")"
done
echo "PASS"
