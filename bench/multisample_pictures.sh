#!/usr/bin/env bash
# What multisampling changes in the picture: the same frame of each game
# drawn with four samples and without, under a private Xvfb (Mesa's
# llvmpipe), side by side, with a difference image (white where any channel
# differs) and the figures: pixels that differ, those that differ by more
# than a tenth, and the PSNR. Frames: polar in play with heavy snow and an
# alarm's message over a half-faded picture (bench/polar_frame_passes), the
# typist menu and a game with particles flying (bench/typist_frame_picture).
# Usage: bench/multisample_pictures.sh [OUT_DIR]   (after building into build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$repo/build/multisample-pictures}")
mkdir -p "$out"
export GAME_DATA_DIR=${GAME_DATA_DIR:-$repo/build/data}
export HARNESS_DIR=${HARNESS_DIR:-$repo/tests/harness}
. "$HARNESS_DIR/polar.sh"
. "$HARNESS_DIR/xvfb.sh"
trap xvfb_stop EXIT
xvfb_start
work=$(mktemp -d)
polar_workdir "$work/polar" >/dev/null
mkdir -p "$work/typist"
ln -s "$GAME_DATA_DIR/res" "$work/typist/res"
ln -s "$GAME_DATA_DIR/words" "$work/typist/words"

compare_pair() {
    local name=$1 a=$out/$1_4.png b=$out/$1_off.png
    convert "$a" "$b" +append "$out/${name}_side_by_side.png"
    convert "$a" "$b" -compose difference -composite -threshold 0 "$out/${name}_difference.png"
    printf '%-12s %9s of %d px differ, %7s by more than 10 %%, PSNR %s dB\n' "$name" \
        "$(compare -metric AE "$a" "$b" /dev/null 2>&1 || true)" \
        "$(identify -format '%[fx:w*h]' "$a")" \
        "$(compare -metric AE -fuzz 10% "$a" "$b" /dev/null 2>&1 || true)" \
        "$(compare -metric PSNR "$a" "$b" /dev/null 2>&1 || true)"
}

for samples in 4 off; do
    (cd "$work/polar" && "$repo/build/bench/polar_frame_passes" "$samples" alarm 1 \
        "$out/polar_alarm_$samples.png" >/dev/null)
    (cd "$work/polar" && "$repo/build/bench/polar_frame_passes" "$samples" play 1 \
        "$out/polar_play_$samples.png" >/dev/null)
    for screen in menu game; do
        (cd "$work/typist" && "$repo/build/bench/typist_frame_picture" "$samples" "$screen" 90 \
            "$out/typist_${screen}_$samples.png" >/dev/null 2>&1)
    done
done
rm -rf "$work"
for name in polar_play polar_alarm typist_menu typist_game; do
    compare_pair "$name"
done
echo "pictures in $out"
