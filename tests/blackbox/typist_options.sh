#!/usr/bin/env bash
# The options screen with the mouse: a click on the menu's "O: options"
# opens it, a click on an installed list (Debian's ngerman, from wngerman)
# chooses it, a click lowers the volume and a click on Back leaves; the game that follows draws its
# words from that list, and so does the next run's, from settings.txt.
# --words still overrides it for its run. With the keys: O opens the
# options, Enter on "Full screen" switches the window to the screen's size,
# and the next run starts full screen.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
list=/usr/share/dict/ngerman
[ -f "$list" ] || fail "$list is missing: install wngerman (scripts/packages.txt)"
typist_setup
printf 'lemon\nmelon\n' >"$SCRATCH/words"

# click X Y: the left button held at X,Y of the 800 x 600 window for a
# tenth of a second (a frame sees the button down only as it begins).
click() {
    player_keys mousemove --window "$WID" "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.12
    xdotool mouseup 1
}

# pool_from FILE: every word of the game's POOL line is a line of FILE.
pool_from() {
    local pool
    pool=$(stdout_lines | grep -m 1 '^POOL: ' | sed 's/^POOL: //')
    [ -n "$pool" ] || return 1
    tr '\t' '\n' <<<"$pool" | while IFS= read -r word; do
        grep -Fqx -- "$word" "$1" || { echo "\"$word\" is not in $1" >&2; exit 1; }
    done
}

typist_start --speed 1
wait_for_line 'key ' 10 || fail "the menu screen is not running"
# "O: options" ends the third hint line, at the window's right edge.
click 785 66
wait_for_line 'TYPIST: options: word lists ' 5 || fail "a click on \"O: options\" did not open the options"
offered=$(stdout_lines | grep -m 1 'TYPIST: options: word lists ' | sed 's/.*word lists //')
echo "offered: $offered"
index=$(tr ',' '\n' <<<"$offered" | sed 's/^ //' | grep -nx ngerman | cut -d: -f1)
[ -n "$index" ] || fail "ngerman is not offered: $offered"
# The lists' rows start at y 292, 30 pixels each, the built-in one first;
# Back is under the six rows shown.
[ "$index" -le 6 ] || fail "ngerman is below the rows shown"
click 300 $((292 + (index - 1) * 30 + 15))
# The Volume row (the third, from y 78): a click left of its value's middle
# is quieter, as - on the menu.
click 400 153
click 120 495
wait_for_line 'TYPIST: options saved: word list /usr/share/dict/ngerman' 5 ||
    fail "the chosen list was not saved"
grep -qx 'word_list=/usr/share/dict/ngerman' "$SCRATCH/settings.txt" ||
    fail "settings.txt does not name the list: $(cat "$SCRATCH/settings.txt")"
grep -qx 'volume=90' "$SCRATCH/settings.txt" ||
    fail "the click on Volume did not lower it: $(cat "$SCRATCH/settings.txt")"
press_enter_until '^POOL: ' || fail "Enter did not start the game"
pool_from "$list" || fail "the game's words are not ngerman's"
stdout_lines | grep -m 1 '^POOL: '
typist_kill

# The next run remembers it; --words overrides it for its run.
typist_start --speed 1
wait_for_line 'key ' 10 || fail "the second run's menu is not running"
press_enter_until '^POOL: ' || fail "Enter did not start the second run's game"
pool_from "$list" || fail "the second run's words are not ngerman's"
typist_kill
typist_start --speed 1 --words words
wait_for_line 'key ' 10 || fail "the --words run's menu is not running"
press_enter_until '^POOL: ' || fail "Enter did not start the --words run's game"
pool_from "$SCRATCH/words" || fail "--words did not override the chosen list"
typist_kill

screen_size=$(xdotool getdisplaygeometry | tr " " x)
: >"$SCRATCH/stdout.txt"
typist_start --speed 1
wait_for_line 'key ' 10 || fail "the full screen run's menu is not running"
key_press o
wait_for_line 'TYPIST: options: word lists ' 5 || fail "O did not open the options"
key_press Return  # the first row: Full screen
await_geometry "$screen_size"
key_press Escape
wait_for_line 'TYPIST: options saved: .*full screen on' 5 || fail "full screen was not saved"
grep -qx 'full_screen=1' "$SCRATCH/settings.txt" || fail "settings.txt has no full_screen=1"
typist_kill
typist_start --speed 1
await_geometry "$screen_size"
typist_kill
echo "PASS: the list chosen with the mouse is the next games' list, --words overrides it, full screen is remembered"
