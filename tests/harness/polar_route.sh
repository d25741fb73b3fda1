# Plays a route that polar_blackbox_helper planned into polar with real key
# presses timed by the game's own ticks: sourced by polar's black-box tests
# after polar.sh.
#
#   route_test WHAT ART    the start of a route test: fails it without the
#                          game's (committed) file ART, sets OUT, cleans up at exit,
#                          plans the route into $OUT/route.txt and prints it
#   helper ARGS...         polar_blackbox_helper, run in polar's folder
#   route_plan WHAT FILE   plans a route (seen | dolphin | game) into FILE and
#                          checks it against drifting starts and holds
#   route_polar_start      starts polar with its tick clock published
#   route_play FILE        chooses Play and replays the route; the screenshot
#                          of every "mark NAME" lands in $OUT/NAME.png. With
#                          ROUTE_KEYS=letters the arrows of the route are
#                          pressed as W A S D
#   route_watch FILE [TAIL]  records the route as a replay ($OUT/route.replay,
#                          TAIL ticks of standing after its end), plays it
#                          with polar --replay and takes the marks'
#                          screenshots at their ticks, pressing no key; the
#                          game ends by itself with the run (polar_wait)
#   route_watch_replay REPLAY MARKS  the same for a replay recorded already,
#                          the screenshots of MARKS' "mark NAME" lines taken
#                          at their ticks ("begin T" before a mark sets its tick)
#   route_mark_time NAME   when that mark was reached (seconds since 1970)
#   route_santa FILE       sets SANTA_X, SANTA_Y from the route's "santa" line
#   route_now, route_at T D, route_sleep_until T
#                          the wall clock, T + D seconds, sleeping until T
#   shot NAME              a screenshot of the window into $OUT/NAME.png
#   brightness FILE        the mean brightness of a picture, 0 to 1
#   mask_wrong SHOT EXPECTED   of the bright pixels of EXPECTED, how many SHOT
#                          shows otherwise, as "wrong compared"
#   row_yellow SHOT N      the menu's yellow pixels in the name of the level
#                          select's row N
#   expect_next_chosen SHOT WON   SHOT (with $OUT/expected_title.png beside it)
#                          is the level select after level WON was won: the
#                          start screen's title, the next level's row chosen
#   play_chosen_and_quit N RESULTS   on the level select: Space plays the
#                          chosen level N (its HUD shows), Escape leaves it
#                          and closing ends polar with 0; RESULTS' last
#                          line records a game of level N as quit

route_now() { date +%s.%N; }
route_at() { awk -v base="$1" -v d="$2" 'BEGIN { printf "%.3f", base + d }'; }
route_sleep_until() {
    sleep "$(awk -v t="$1" -v n="$(route_now)" 'BEGIN { d = t - n; printf "%.3f", (d > 0 ? d : 0) }')"
}

route_test() {
    local what=$1 art=$2
    if [ ! -e "$GAME_DATA_DIR/$art" ]; then
        echo "FAIL: $art is missing from $GAME_DATA_DIR" >&2
        exit 1
    fi
    OUT=${TEST_OUTPUT_DIR:-$(mktemp -d)}
    mkdir -p "$OUT"
    trap polar_session_stop EXIT
    polar_workdir "$OUT/run"
    route_plan "$what" "$OUT/route.txt"
    sed 's/^/route: /' "$OUT/route.txt"
}

helper() { (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" "$@"); }

route_plan() {
    local what=$1 file=$2
    (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" plan "$what") >"$file" ||
        fail "no $what route found on the built-in level"
    (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" check "$what" "$file") ||
        fail "the $what route does not survive a drifting start or drifting holds"
}

route_polar_start() {
    ROUTE_CLOCK_FILE=$POLAR_DIR/tick_clock
    polar_start LD_PRELOAD="$HARNESS_BIN_DIR/tick_clock.so" TICK_CLOCK_FILE="$ROUTE_CLOCK_FILE"
}

route_play() {
    local file=$1 shots bmp
    if [ "${ROUTE_KEYS:-arrows}" = letters ]; then
        sed -E 's/^(hold|seek) Left /\1 a /; s/^(hold|seek) Right /\1 d /;
                s/^(hold|seek) Up /\1 w /; s/^(hold|seek) Down /\1 s /' "$file" >"$file.letters"
        grep -qE '^(hold|seek) [adws] ' "$file.letters" || fail "no letters in the route"
        file=$file.letters
    fi
    shots=$(mktemp -d)
    "$HARNESS_BIN_DIR/key_player" "$WINDOW" "$ROUTE_CLOCK_FILE" "$shots" "$file" \
        >"$OUT/replay.txt" 2>"$OUT/replay_log.txt" ||
        { cat "$OUT/replay_log.txt" >&2; rm -rf "$shots"; fail "the route could not be played"; }
    cat "$OUT/replay_log.txt"
    for bmp in "$shots"/*.bmp; do
        [ -e "$bmp" ] || continue
        convert "$bmp" "$OUT/$(basename "$bmp" .bmp).png"
    done
    rm -rf "$shots"
}

route_watch() {
    local file=$1 tail=${2:-0}
    helper record "$file" "$OUT/route.replay" "$tail" >"$OUT/record.txt" ||
        fail "the route cannot be recorded as a replay"
    sed 's/^/record: /' "$OUT/record.txt"
    route_watch_replay "$OUT/route.replay" "$file"
}

route_watch_replay() {
    local replay=$1 marks=$2 shots bmp
    ROUTE_CLOCK_FILE=$POLAR_DIR/tick_clock
    POLAR_ARGS="--replay $replay" polar_start \
        LD_PRELOAD="$HARNESS_BIN_DIR/tick_clock.so" TICK_CLOCK_FILE="$ROUTE_CLOCK_FILE"
    polar_await_window
    shots=$(mktemp -d)
    "$HARNESS_BIN_DIR/key_player" "$WINDOW" "$ROUTE_CLOCK_FILE" "$shots" "$marks" --replay \
        >"$OUT/replay.txt" 2>"$OUT/replay_log.txt" ||
        { cat "$OUT/replay_log.txt" >&2; rm -rf "$shots"; fail "the run could not be watched"; }
    for bmp in "$shots"/*.bmp; do
        [ -e "$bmp" ] || continue
        convert "$bmp" "$OUT/$(basename "$bmp" .bmp).png"
    done
    rm -rf "$shots"
}

route_mark_time() { awk -v m="$1" '$1 == "mark" && $2 == m { print $3 }' "$OUT/replay.txt"; }

route_santa() {
    read -r _ SANTA_X SANTA_Y < <(grep '^santa ' "$1" | head -n 1)
}

shot() { import -window "$WINDOW" "$OUT/$1.png"; }
brightness() { identify -format '%[fx:mean]' "$1"; }
mask_wrong() { "$HARNESS_BIN_DIR/polar_blackbox_helper" maskdiff "$1" "$2"; }
# True when under 2 % of the compared pixels are wrong (and some were compared).
mask_matches() {
    local wrong compared
    read -r wrong compared < <(mask_wrong "$1" "$2")
    [ "$compared" -gt 50 ] && [ $((wrong * 50)) -lt "$compared" ]
}

# Menu yellow pixels in a level row's name (row N from y 390 + 36 (N - 1)).
row_yellow() {
    convert "$1" -crop "460x34+240+$((390 + 36 * ($2 - 1)))" txt:- | grep -ci ' #FFFA64 ' || true
}

expect_next_chosen() {
    local shot=$1 won=$2 was next
    mask_matches "$shot" "$OUT/expected_title.png" ||
        fail "the game did not return to the level select after the victory"
    was=$(row_yellow "$shot" "$won")
    next=$(row_yellow "$shot" $((won + 1)))
    echo "level select after the win: $was yellow pixels on level $won, $next on level $((won + 1))"
    [ "$next" -gt 100 ] && [ "$was" -eq 0 ] ||
        fail "the level select after the win does not have level $((won + 1)) chosen"
}

play_chosen_and_quit() {
    local level=$1 results=$2 counters outcome played
    xdotool key --window "$WINDOW" space
    sleep 4.5
    counters=$(screen_count_lit 180x40+1100+25)
    [ "$counters" -gt 30 ] || fail "Space on level $level does not play it (no HUD, $counters px)"
    xdotool key --window "$WINDOW" Escape
    sleep 1
    polar_close "$WINDOW"
    polar_wait
    polar_expect_status 0
    IFS=$'\t' read -r _ outcome _ _ _ _ played < <(tail -n 1 "$results")
    [ "$outcome $played" = "quit $level" ] ||
        fail "the game left on level $level is recorded as \"$outcome $played\""
}
