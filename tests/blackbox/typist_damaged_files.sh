#!/usr/bin/env bash
# typist with each of its files missing or damaged, and with hostile word
# lists: every case gives the designed fallback (the library's built-in font,
# an empty texture, the built-in word list with its warning), the menu and the
# game run, words cross the window, and a close ends the game with status 0.
# The list of two million lines also reports the start-up time and the peak
# memory it costs.
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup

# The scratch folder holds a real copy of res/, so files can be damaged.
rm -f "$SCRATCH/res"
cp -rL "$GAME_DATA_DIR/res" "$SCRATCH/res"
pristine=$OUT/res.pristine
rm -rf "$pristine" && cp -r "$SCRATCH/res" "$pristine"
chmod 755 "$SCRATCH"

# One hostile word list of each kind, made in the scratch folder as "words".
make_words() {
    rm -rf "$SCRATCH/words"
    case $1 in
        none) ;;
        shipped) cp "$GAME_DATA_DIR/words" "$SCRATCH/words" ;;
        random) head -c 65536 /dev/urandom | tr '\001' '\000' >"$SCRATCH/words" ;;
        long) { head -c $((10 * 1024 * 1024)) /dev/zero | tr '\0' 'x'; echo; } >"$SCRATCH/words" ;;
        two_million) seq -f 'w%.0f' 1 2000000 >"$SCRATCH/words" ;;
        folder) mkdir "$SCRATCH/words" ;;
        unreadable) cp "$GAME_DATA_DIR/words" "$SCRATCH/words" && chmod 000 "$SCRATCH/words" ;;
    esac
}

# Columns: res file (or -) | its damage (missing, half, zero) | word list |
# the line the game must print (a regular expression) | the machine (root;
# nobody: a plain user, since root reads every file; read-only: the whole
# folder read-only, run by a plain user; no-home: HOME unset).
cases='
res/hippie.ttf|missing|shipped|lines loaded!|root
res/hippie.ttf|half|shipped|lines loaded!|root
res/title.png|missing|shipped|lines loaded!|root
res/title.png|zero|shipped|lines loaded!|root
res/kz.png|missing|shipped|lines loaded!|root
res/kz.png|half|shipped|lines loaded!|root
-|-|random|lines loaded!|root
-|-|long|^1 lines loaded!$|root
-|-|two_million|^2000000 lines loaded!$|root
-|-|folder|\[WARN\] : TYPIST: word list "words" could not be opened, playing with the built-in list|root
-|-|unreadable|\[WARN\] : TYPIST: word list "words" could not be opened, playing with the built-in list|nobody
-|-|shipped|lines loaded!|read-only
-|-|shipped|lines loaded!|no-home
'

failures=0
while IFS='|' read -r file damage words expected user; do
    [ -n "$file" ] || continue
    name="$file $damage, words: $words"
    rm -rf "$SCRATCH/res" && cp -r "$pristine" "$SCRATCH/res"
    case $damage in
        missing) rm -f "$SCRATCH/$file" ;;
        half) truncate -s $(($(stat -c %s "$SCRATCH/$file") / 2)) "$SCRATCH/$file" ;;
        zero) truncate -s 0 "$SCRATCH/$file" ;;
    esac
    make_words "$words"
    chmod -R a+rX "$SCRATCH/res"
    : >"$SCRATCH/stdout.txt"
    chmod 755 "$SCRATCH"
    TYPIST_AS=""
    case $user in
        nobody | read-only)
            # The folder, the window and the output stay reachable for that user.
            chmod 777 "$SCRATCH"
            chmod 666 "$SCRATCH/stdout.txt" "$SCRATCH/stderr.txt" 2>/dev/null || true
            TYPIST_AS="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
            if [ "$user" = read-only ]; then
                chmod -R a-w "$SCRATCH/res" "$SCRATCH/words"
                chmod 555 "$SCRATCH"
            fi
            ;;
        no-home) TYPIST_AS="env -u HOME" ;;
    esac
    typist_start
    if ! wait_for_line 'key ' 20; then
        echo "FAIL: $name: the menu screen is not running" >&2
        failures=$((failures + 1))
        typist_kill
        continue
    fi
    entered=$(date +%s.%N)
    if ! press_enter_until "$expected"; then
        wait_for_line "$expected" 60 || true
    fi
    if ! stdout_lines | grep -Eq -- "$expected"; then
        echo "FAIL: $name: no line matching $expected" >&2
        stdout_lines | grep -av '^key' | tail -n 5 >&2 || true
        failures=$((failures + 1))
        typist_kill
        continue
    fi
    loaded=$(date +%s.%N)
    # The game is running once its first words escape (or score) and the
    # frames go on. Random bytes may leave nothing but blank lines to type,
    # and a blank word scores in its first frame instead of escaping.
    wait_for_line '^(FIM|HIT)$' 60 || true
    peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$GAME_PID/status" 2>/dev/null || echo "?")
    if ! kill -0 "$GAME_PID" 2>/dev/null || ! stdout_lines | grep -Eq '^(FIM|HIT)$'; then
        echo "FAIL: $name: the game did not run on" >&2
        failures=$((failures + 1))
        typist_kill
        continue
    fi
    typist_close
    if ! wait_exit 20 || [ "$GAME_STATUS" -ne 0 ]; then
        echo "FAIL: $name: no clean end on close (status ${GAME_STATUS:-none})" >&2
        failures=$((failures + 1))
        typist_kill
        continue
    fi
    printf 'ok: %-40s from Enter to the word list %.1f s, peak resident %s KiB\n' \
        "$name" "$(echo "$loaded - $entered" | bc -l)" "$peak"
done <<<"$cases"

[ "$failures" -eq 0 ] || fail "$failures cases failed"
echo "PASS"
