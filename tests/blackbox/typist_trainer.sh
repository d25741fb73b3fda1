#!/usr/bin/env bash
# typist as a trainer, played as a player would. Two games on a list of one
# word, "qaq", missing each q once on purpose: the card names Q as the weak
# key, the progress screen (Tab on the card) shows a point for each game, and
# keys.tsv holds the misses. Then, on a list where q is rare (one word in
# 40), the pools of games in Weak keys mode (Up on the menu) hold q far more
# often than in All mode, counted from the games' POOL lines; the RESULT
# line names the key practised, and the choice is remembered.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
READ="$HARNESS_BIN_DIR/typist_card_read"
printf 'qaq\n' >"$SCRATCH/drill"
for w in alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike \
    november oscar papa romeo sierra tango uniform victor whiskey xray yankee zulu amber \
    berry cider dusk ember flint grove heron ivory jade kelp linen moss nectar; do
    printf '%s\n' "$w"
done >"$SCRATCH/rare"
printf 'quiz\n' >>"$SCRATCH/rare"  # q: 1 word of 40

# --- two games of misses on q --------------------------------------------
typist_start --words drill --speed 4
wait_for_line 'key ' 10 || fail "the menu screen is not running"
press_enter_until '^1 lines loaded!$' || fail "Enter did not start the game"

# z before each q is a wrong key while q is asked for: q 2 right, 2 wrong.
missed_word() {
    type_until_hit zqazq || fail "typing zqazq did not complete qaq"
}
play_game() {
    local n=$1 results started=$SECONDS
    for _ in 1 2 3 4 5 6; do missed_word; done
    # A game is recorded from 5 s on; six words can take less on a quiet
    # machine, so the game goes on to 7 s from here (it began before).
    while [ $((SECONDS - started)) -lt 7 ]; do sleep 0.2; done
    results=$(stdout_lines | grep -c '^RESULT: ' || true)
    player_keys key Escape
    for _ in $(seq 1 30); do
        [ "$(stdout_lines | grep -c '^RESULT: ' || true)" -gt "$results" ] && break
        sleep 0.1
    done
    [ "$(stdout_lines | grep -c '^RESULT: ' || true)" -eq "$n" ] || fail "game $n gave no RESULT"
}
play_game 1
key_press Return
wait_for_line '^PACE: .*' 3 || true
for _ in $(seq 1 30); do
    [ "$(stdout_lines | grep -c '^PACE: ')" -eq 2 ] && break
    sleep 0.1
done
[ "$(stdout_lines | grep -c '^PACE: ')" -eq 2 ] || fail "Enter on the card did not start game 2"
play_game 2
sleep 0.5
import -window "$WID" "$SCRATCH/card.png"
"$READ" weak "$SCRATCH/card.png" >"$SCRATCH/weak.txt" 2>"$SCRATCH/weak_read.txt" ||
    fail "the card's weak keys could not be read: $(cat "$SCRATCH/weak_read.txt")"
cat "$SCRATCH/weak.txt"
grep -qx 'weak_key Q' "$SCRATCH/weak.txt" || fail "the card does not name Q: $(cat "$SCRATCH/weak.txt")"
share=$(awk '$1 == "weak_share" { print $2 }' "$SCRATCH/weak.txt")
[ "$share" -ge 30 ] && [ "$share" -le 60 ] || fail "Q missed $share % (about half expected)"

# Tab: the progress screen, a point for each of the two games.
key_press Tab
wait_for_line '^PROGRESS: 2 games' 3 || fail "Tab on the card did not show the progress of 2 games"
sleep 0.5
import -window "$WID" "$SCRATCH/progress.png"
"$READ" progress "$SCRATCH/progress.png" >"$SCRATCH/progress.txt" 2>&1 ||
    fail "the progress screen could not be read"
grep -qx 'points 2' "$SCRATCH/progress.txt" || fail "chart: $(cat "$SCRATCH/progress.txt"), 2 games played"
# Escape goes back to the card, Escape there quits.
player_keys key Escape
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape on the progress screen quit the game"
player_keys key Escape
wait_exit 10 || fail "Escape on the card did not quit"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"

keys="$SCRATCH/keys.tsv"
[ -f "$keys" ] || fail "no keys.tsv beside results.tsv"
cp "$keys" "$OUT/" || true
head -n 1 "$keys" | grep -qx $'character\tright\twrong\ttimed\tmilliseconds' || fail "keys.tsv header"
IFS=$'\t' read -r _ q_right q_wrong _ _ < <(grep $'^U+0071\t' "$keys")
[ "$q_right" -ge 20 ] && [ "$q_wrong" -ge 20 ] || fail "q in keys.tsv: $q_right right, $q_wrong wrong"
tail -n +2 "$SCRATCH/results.tsv" | cut -f 11 | sort -u | grep -qx 'All' || fail "results.tsv mode"

# --- Weak keys against All on the rare list ----------------------------------
# Games ended at once (not recorded): each begins with a POOL line.
pools_of_games() {
    local games=$1 i
    for i in $(seq 1 "$games"); do
        for _ in $(seq 1 30); do
            [ "$(stdout_lines | grep -c '^POOL: ')" -ge "$i" ] && break
            sleep 0.1
        done
        player_keys key Escape
        for _ in $(seq 1 30); do
            [ "$(stdout_lines | grep -c '^RESULT: ')" -ge "$i" ] && break
            sleep 0.1
        done
        if [ "$i" -lt "$games" ]; then
            key_press Return
        fi
    done
    [ "$(stdout_lines | grep -c '^POOL: ')" -eq "$games" ] || fail "$games games gave no POOL lines"
    sleep 0.3
    player_keys key Escape
    wait_exit 10 || fail "Escape on the card did not quit"
}
q_words() {  # words of the POOL lines that hold a q
    stdout_lines | grep '^POOL: ' | sed 's/^POOL: //' | tr '\t' '\n' | grep -ci q || true
}

: >"$SCRATCH/stdout.txt"
typist_start --words rare --speed 4
wait_for_line 'key ' 10 || fail "the menu screen is not running (Weak keys)"
key_press Up
press_enter_until '^40 lines loaded!$' || fail "Enter did not start the Weak keys game"
pools_of_games 4
weak=$(q_words)
stdout_lines | grep '^RESULT: ' | head -n 1 | grep -q ', practised Q$' ||
    fail "the RESULT line does not name Q: $(stdout_lines | grep '^RESULT: ' | head -n 1)"
[ "$(cat "$SCRATCH/words_mode.txt")" = "Weak keys" ] || fail "words_mode.txt: $(cat "$SCRATCH/words_mode.txt")"
cp "$SCRATCH/stdout.txt" "$OUT/weak_stdout.txt" || true

: >"$SCRATCH/stdout.txt"
typist_start --words rare --speed 4
wait_for_line 'key ' 10 || fail "the menu screen is not running (All)"
key_press Down  # the remembered Weak keys back to All
press_enter_until '^40 lines loaded!$' || fail "Enter did not start the All game"
pools_of_games 4
all=$(q_words)
stdout_lines | grep '^RESULT: ' | grep -q 'practised' && fail "All mode names keys practised"
echo "pool words holding q in 4 games of 18: Weak keys $weak, All $all"
# Half of each pool at least in Weak keys; in All about 1 in 40.
[ "$weak" -ge 36 ] || fail "Weak keys: $weak of 72 pool words hold q"
[ "$all" -le 12 ] || fail "All: $all of 72 pool words hold q"
echo "PASS"
