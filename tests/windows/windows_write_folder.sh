#!/usr/bin/env bash
# Where the games write on Windows: beside the exe when the player may write
# there, else in %APPDATA%\<game>\. Each game runs once from a copy of its
# folder the player cannot write (as under C:\Program Files) and once from
# one it can: polar's log (a run that ends at once for a missing tile sheet)
# and typist's remembered pace land in the one place each time, and nothing
# in the other.
set -euo pipefail
. "$(dirname "$0")/wine.sh"
OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
mkdir -p "$OUT"
SCRATCH=$(mktemp -d)
chmod a+rx "$SCRATCH"
trap 'wine_session_stop; cp "$SCRATCH"/*.txt "$OUT"/ 2>/dev/null || true
    chmod -R u+w "$SCRATCH"; rm -rf "$SCRATCH"' EXIT
wine_session_start
appdata=$(appdata_dir)

# The menu's frames so far: each prints "key" and the key it read.
menu_frames() { tr -d '\000\r' <"$SCRATCH/stdout.txt" | grep -o 'key ' | wc -l; }

# A copy of a game's folder: nobody but root may make a file in a "locked"
# one; an "open" one belongs to the player.
copy_game() {
    local game=$1 kind=$2 dir="$SCRATCH/$kind"
    mkdir -p "$dir"
    cp -r "$GAMES_DIR/$game" "$dir/"
    # What earlier tests wrote is not the game's.
    rm -f "$dir/$game/GameLog.txt" "$dir/$game/results.tsv" "$dir/$game/pace.txt"
    if [ "$kind" = open ] && [ "$(id -u)" -eq 0 ]; then
        chown -R "$PLAYER_ID:$PLAYER_ID" "$dir/$game"
    fi
    chmod 755 "$dir"
    if [ "$kind" = locked ]; then
        chmod 555 "$dir/$game"
    fi
    echo "$dir/$game"
}

# Fails unless FILE is in the one folder and not in the other.
expect_only_in() {
    local file=$1 where=$2 not=$3
    [ -f "$where/$file" ] || fail "$file is not in $where"
    [ ! -e "$not/$file" ] || fail "$file is in $not too"
}

for kind in locked open; do
    rm -rf "$appdata/polar" "$appdata/typist"

    game=$(copy_game polar "$kind")
    rm "$game/gfx/Tiles1.bmp"
    game_start "$game" polar.exe
    game_wait 60 || fail "polar ($kind folder) did not end"
    [ "$GAME_STATUS" -eq 211 ] || fail "polar ($kind folder): status $GAME_STATUS, expected 211"
    if [ "$kind" = locked ]; then
        expect_only_in GameLog.txt "$appdata/polar" "$game"
        cp "$appdata/polar/GameLog.txt" "$SCRATCH/GameLog-$kind.txt"
    else
        expect_only_in GameLog.txt "$game" "$appdata/polar"
        cp "$game/GameLog.txt" "$SCRATCH/GameLog-$kind.txt"
    fi
    grep -q '^FATAL:  Unable to load gfx/Tiles1.bmp' "$SCRATCH/GameLog-$kind.txt" ||
        fail "polar ($kind folder) logged: $(cat "$SCRATCH/GameLog-$kind.txt")"

    game=$(copy_game typist "$kind")
    game_start "$game" typist.exe
    game_window 'Zindle!'
    sleep 3
    # Left picks a slower pace than the first run's, which the game remembers
    # as a game starts. raylib sees a key only when it is down as a frame
    # begins, and Wine's frames can lie further apart than any fixed press,
    # so each key is held until the game has answered: Left until two more
    # menu frames have printed their "key" (the second began after Left went
    # down; the menu ends before the pace when Enter comes in the same
    # frame), Return until the game starts.
    frames=$(menu_frames)
    player_keys keydown Left
    for _ in $(seq 1 100); do
        [ "$(menu_frames)" -ge $((frames + 2)) ] && break
        sleep 0.1
    done
    xdotool keyup Left
    [ "$(menu_frames)" -ge $((frames + 2)) ] || fail "typist ($kind folder): the menu drew no frame"
    player_keys keydown Return
    for _ in $(seq 1 100); do
        tr -d '\000\r' <"$SCRATCH/stdout.txt" | grep -q '^PACE: ' && break
        sleep 0.1
    done
    xdotool keyup Return
    tr -d '\000\r' <"$SCRATCH/stdout.txt" | grep -q '^PACE: ' || fail "typist ($kind folder): no game started"
    "$HARNESS_BIN_DIR/close_window" "$WID"
    game_wait 30 || fail "typist ($kind folder) did not end"
    [ "$GAME_STATUS" -eq 0 ] || fail "typist ($kind folder): status $GAME_STATUS"
    if [ "$kind" = locked ]; then
        expect_only_in pace.txt "$appdata/typist" "$game"
    else
        expect_only_in pace.txt "$game" "$appdata/typist"
    fi
    echo "$kind folder: polar's log and typist's pace where they belong"
done
echo "PASS"
