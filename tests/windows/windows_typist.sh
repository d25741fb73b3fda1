#!/usr/bin/env bash
# typist.exe from its unpacked zip, under Wine: the menu shows over its
# plasma; Enter starts a game with a one-word list; typing the word writes
# HIT to standard output (through the pipe Wine's program inherits); Escape
# ends the game and shows its results card; Escape again ends the program
# with 0; results.tsv beside the exe holds the game, and keys.tsv (rewritten
# beside and renamed over, under the file's lock) its keys. Then a text of
# the zip's own (--text texts\first_steps.txt) gives its first word, and
# texts.tsv beside the exe keeps the place after it. The game plays its sound
# all along, into ALSA's null device (no "no sound device" line). Last, the
# options (O) offer a list put in the dict folder beside typist.exe; a click
# chooses it, Escape leaves, and the game plays its words.
set -euo pipefail
. "$(dirname "$0")/wine.sh"
wine_test_setup
wine_session_start
game="$GAMES_DIR/typist"
rm -f "$game/results.tsv" "$game/pace.txt" "$game/keys.tsv" "$game/texts.tsv" "$game/settings.txt"
rm -rf "$game/dict"
printf 'zindle\n' >"$SCRATCH/one.txt"
chmod a+rx "$SCRATCH" && chmod a+r "$SCRATCH/one.txt"
# A game shorter than this is not recorded.
recorded_seconds=6


game_start "$game" typist.exe --words "Z:$SCRATCH/one.txt"
game_window 'Zindle!'
wait_for_line 'key ' 20 || fail "the menu screen is not running"
# The menu's plasma is up after its first frames.
sleep 2
colours=$(window_colours menu)
echo "menu: $colours colours"
[ "$colours" -gt 500 ] || fail "the menu shows only $colours colours"

# Each key is held until the game answers: raylib sees a key only when it is
# down as a frame begins, and Wine's frames under load can lie further apart
# than any fixed press.
hold_key_until() {
    local key=$1 pattern=$2 seconds=$3 answered=0
    player_keys keydown "$key"
    wait_for_line "$pattern" "$seconds" && answered=1
    xdotool keyup "$key"
    [ "$answered" -eq 1 ]
}
# Each letter of WORD held until the game counts it ("SIZE: LENGTH INDEX: N").
type_held() {
    local word=$1 i
    for i in $(seq 1 ${#word}); do
        hold_key_until "${word:i-1:1}" "^SIZE: ${#word} INDEX: $i\$" 10 ||
            fail "letter $i of $word (${word:i-1:1}) was not taken"
    done
}

hold_key_until Return '^1 lines loaded!$' 10 || fail "Enter did not start the game"
game_began=$SECONDS

type_held zindle
wait_for_line '^HIT$' 5 || fail "typing the word never scored"

sleep $((recorded_seconds - (SECONDS - game_began) > 0 ? recorded_seconds - (SECONDS - game_began) : 0))
player_keys key Escape
wait_for_line '^RESULT: ' 5 || fail "Escape did not end the game"
sleep 1
card=$(window_colours card)
echo "results card: $card colours; $(stdout_lines | grep '^RESULT: ')"
player_keys key Escape
game_wait 30 || fail "Escape on the results card did not end the program"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
if stdout_lines | grep 'no sound device'; then
    fail "typist.exe found no sound device under Wine (ALSA's null one is there)"
fi

cp "$game/results.tsv" "$SCRATCH/results.tsv" 2>/dev/null || fail "no results.tsv beside typist.exe"
lines=$(tr -d '\r' <"$game/results.tsv" | wc -l)
[ "$lines" -eq 2 ] || fail "results.tsv holds $lines lines, not the header and one game"
words=$(tr -d '\r' <"$game/results.tsv" | awk -F'\t' 'NR == 2 { print $5 }')
[ "$words" = 1 ] || fail "results.tsv records $words words, not 1: $(cat "$game/results.tsv")"
cp "$game/keys.tsv" "$SCRATCH/keys.tsv" 2>/dev/null || fail "no keys.tsv beside typist.exe"
[ ! -e "$game/keys.tsv.new" ] || fail "keys.tsv.new was left beside keys.tsv"
# z, i, n, d, l, e: one line each under the header, each typed right.
z_right=$(tr -d '\r' <"$game/keys.tsv" | awk -F'\t' '$1 == "U+007A" { print $2 }')
[ "$(tr -d '\r' <"$game/keys.tsv" | wc -l)" -eq 7 ] && [ "${z_right:-0}" -ge 1 ] ||
    fail "keys.tsv does not hold the word's six keys: $(cat "$game/keys.tsv")"

# --- a text of the zip's own ---------------------------------------------
game_start "$game" typist.exe --text 'texts\first_steps.txt'
game_window 'Zindle!'
wait_for_line '^TEXT: "first_steps.txt", 133 words, from word 1$' 20 ||
    fail "the text was not read: $(stdout_lines | grep -E 'TEXT|WARN' || true)"
wait_for_line 'key ' 20 || fail "the menu screen is not running (text)"
hold_key_until Return '^WORD: Rest$' 10 || fail "Enter did not start the text at its first word"
# Either case types a letter.
type_held rest
wait_for_line '^WORD: your$' 5 || fail "typing Rest did not bring the text's second word"
player_keys key Escape
wait_for_line '^MISSED: 0$' 5 || fail "Escape did not end the text's game"
sleep 1
player_keys key Escape
game_wait 30 || fail "Escape on the text's card did not end the program"
cp "$game/texts.tsv" "$SCRATCH/texts.tsv" 2>/dev/null || fail "no texts.tsv beside typist.exe"
place=$(tr -d '\r' <"$game/texts.tsv" | awk -F'\t' '$1 == "first_steps.txt" { print $3 }')
[ "$place" = 1 ] || fail "texts.tsv keeps word $place, not 1: $(cat "$game/texts.tsv")"

# --- a word list from the dict folder, chosen on the options -------------
mkdir "$game/dict"
printf 'frost\r\nember\r\n' >"$game/dict/winter"
[ "$(id -u)" -ne 0 ] || chown -R "$PLAYER_ID:$PLAYER_ID" "$game/dict"
: >"$SCRATCH/stdout.txt"
game_start "$game" typist.exe
game_window 'Zindle!'
wait_for_line 'key ' 20 || fail "the menu screen is not running (options)"
hold_key_until o 'TYPIST: options: word lists built-in, winter$' 10 ||
    fail "O did not offer the dict folder's list: $(stdout_lines | grep 'options' || true)"
# The second list's row; the button held past a frame or two.
player_keys mousemove --window "$WID" 300 337
sleep 0.3
xdotool mousedown 1
sleep 0.5
xdotool mouseup 1
player_keys key Escape
wait_for_line 'TYPIST: options saved: word list dict/winter' 10 ||
    fail "the click on the dict folder's list was not saved: $(tr -d '\r' <"$game/settings.txt" 2>/dev/null || true)"
hold_key_until Return '^POOL: ' 10 || fail "Enter did not start the game (options)"
pool=$(stdout_lines | grep -m 1 '^POOL: ' | sed 's/^POOL: //' | tr '\t' '\n' | sort -u | tr '\n' ' ')
[ "$pool" = "ember frost " ] || fail "the game's words are not the dict folder's list: $pool"
player_keys key Escape
wait_for_line '^RESULT: ' 5 || fail "Escape did not end the game (options)"
sleep 1
player_keys key Escape
game_wait 30 || fail "Escape on the card did not end the program (options)"
rm -rf "$game/dict"
echo "PASS"
