#!/usr/bin/env bash
# Players of other languages: the X keyboard layout is switched to German,
# French, Russian and US English, and a word is typed with the keys of that
# layout, as real key events. "grün" under de, "été" under fr, "снег" under
# ru and "why?" (Shift for the question mark) under us: each completes, every
# character accepted in its turn.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
command -v setxkbmap >/dev/null || { echo "SKIP: setxkbmap is missing (x11-xkb-utils)"; exit 77; }
typist_setup

# play LAYOUT WORD CHARACTERS KEYSYM...
play() {
    local layout="$1" word="$2" characters="$3"
    shift 3
    setxkbmap -display "$DISPLAY" "$layout" || fail "setxkbmap $layout"
    setxkbmap -display "$DISPLAY" -query | grep -Eq "^layout: +$layout\$" ||
        fail "the layout is not $layout"
    # The keys must be the layout's own, not a spare key xdotool would remap.
    local keysym keymap
    keymap=$(xkbcomp -xkb "$DISPLAY" - 2>/dev/null)
    for keysym in "$@"; do
        grep -qw -- "$keysym" <<<"$keymap" || fail "$layout has no key for $keysym"
    done
    printf '%s\n' "$word" >"$SCRATCH/words"
    # slow enough that the word stays on screen while it is typed
    typist_start --speed 2
    wait_for_line 'key ' 10 || fail "$layout: the menu screen is not running"
    press_enter_until '^1 lines loaded!$' || fail "$layout: Enter did not start the game"
    local hit=0 try
    for try in 1 2 3; do
        player_keys key --delay 80 "$@"
        if wait_for_line '^HIT$' 3; then
            hit=1
            break
        fi
    done
    stdout_lines >"$SCRATCH/stdout_$layout.txt"
    [ "$hit" -eq 1 ] ||
        fail "$layout: typing $word never scored: $(grep -E '^(SIZE|FIM)' "$SCRATCH/stdout_$layout.txt" | tail -n 6 | tr '\n' '|')"
    # each character in its turn, the last one completing the word
    local expected="" i
    for i in $(seq 1 "$characters"); do
        expected+="SIZE: $characters INDEX: $i|"
    done
    expected+="HIT|"
    grep -E '^(SIZE: |HIT$)' "$SCRATCH/stdout_$layout.txt" | tr '\n' '|' >"$SCRATCH/rules_$layout.txt"
    grep -qF "$expected" "$SCRATCH/rules_$layout.txt" ||
        fail "$layout: no run $expected in $(cat "$SCRATCH/rules_$layout.txt")"
    typist_close
    wait_exit 10 || fail "$layout: the game did not end on close"
    [ "$GAME_STATUS" -eq 0 ] || fail "$layout: exit status $GAME_STATUS"
    echo "$layout: $word completed"
}

play de "grün" 4 g r udiaeresis n
play fr "été" 3 eacute t eacute
play ru "снег" 4 Cyrillic_es Cyrillic_en Cyrillic_ie Cyrillic_ghe
play us "why?" 4 w h y question
echo "PASS"
