#!/usr/bin/env bash
# Players of other languages: the X keyboard layout is switched to German,
# French, Russian and US English, and a word is typed on the keys a player of
# that layout presses, as real key events given by key number (the physical
# key, whatever it makes): the layout alone turns them into the word's
# characters. "grün" under de, "été" under fr, "снег" under ru and "why?"
# (Shift for the question mark) under us: each completes, every character
# accepted in its turn. "grün" saved decomposed (u and a combining
# diaeresis, as macOS saves lists) plays as the composed word under de.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
command -v setxkbmap >/dev/null || { echo "SKIP: setxkbmap is missing (x11-xkb-utils)"; exit 77; }
typist_setup

# play LAYOUT WORD CHARACTERS KEYS... (key numbers, Shift+N for shifted)
play() {
    local layout="$1" word="$2" characters="$3"
    shift 3
    setxkbmap -display "$DISPLAY" "$layout" || fail "setxkbmap $layout"
    printf '%s\n' "$word" >"$SCRATCH/words"
    # slow enough that the word stays on screen while it is typed
    typist_start --speed 2
    wait_for_line 'key ' 10 || fail "$layout: the menu screen is not running"
    press_enter_until '^1 lines loaded!$' || fail "$layout: Enter did not start the game"
    local hit=0
    player_keys key --delay 80 "$@"
    wait_for_line '^HIT$' 5 && hit=1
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

# Key numbers of a PC keyboard under X (evdev): the German g r ü n, the
# French é t é (é on the key of 2), the Russian с н е г (on c y t u) and the
# American w h y and Shift with the key of the slash.
play de "grün" 4 42 27 34 57
play de "$(printf 'gru\314\210n')" 4 42 27 34 57
play fr "été" 3 11 28 11
play ru "снег" 4 54 29 28 30
play us "why?" 4 25 43 29 shift+61
echo "PASS"
