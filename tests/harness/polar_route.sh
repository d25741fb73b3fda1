# Replays a route that polar_blackbox_helper planned, with real key presses,
# against the clock: sourced by polar's black-box tests after polar.sh.
#
#   route_plan WHAT FILE   plans a route (seen | dolphin | game) into FILE and
#                          checks it against drifting starts and holds
#   route_begin            the clock starts: Play has just been chosen
#   route_replay FILE FN   replays the route; at every "mark NAME" line calls
#                          FN NAME, and on "santa X Y" sets SANTA_X, SANTA_Y
#   shot NAME              a screenshot of the window into $OUT/NAME.png
#   brightness FILE        the mean brightness of a picture, 0 to 1
#   mask_wrong SHOT EXPECTED   of the bright pixels of EXPECTED, how many SHOT
#                          shows otherwise, as "wrong compared"

ROUTE_TICK_RATE=59.64   # ticks a second
ROUTE_START_DELAY=4.0   # seconds from Play to the first key: the fade-in is over

route_now() { date +%s.%N; }
route_at() { awk -v base="$1" -v d="$2" 'BEGIN { printf "%.3f", base + d }'; }
route_sleep_until() {
    sleep "$(awk -v t="$1" -v n="$(route_now)" 'BEGIN { d = t - n; printf "%.3f", (d > 0 ? d : 0) }')"
}
route_seconds() { awk -v t="$1" -v r="$ROUTE_TICK_RATE" 'BEGIN { printf "%.4f", t / r }'; }

route_plan() {
    local what=$1 file=$2
    (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" plan "$what") >"$file" ||
        fail "no $what route found on the built-in level"
    (cd "$POLAR_DIR" && "$HARNESS_BIN_DIR/polar_blackbox_helper" check "$what" "$file") ||
        fail "the $what route does not survive a drifting start or drifting holds"
}

route_begin() {
    ROUTE_CLOCK=$(route_at "$(route_now)" "$ROUTE_START_DELAY")
    route_sleep_until "$ROUTE_CLOCK"
}

# Every key is pressed and released at its planned time counted from the
# start, so the delays of single xdotool calls do not add up.
route_replay() {
    local file=$1 on_mark=$2 word a b key
    while read -r word a b; do
        case $word in
            hold)
                key=$a
                xdotool keydown "$key"
                ROUTE_CLOCK=$(route_at "$ROUTE_CLOCK" "$(route_seconds "$b")")
                route_sleep_until "$ROUTE_CLOCK"
                xdotool keyup "$key"
                ;;
            wait)
                ROUTE_CLOCK=$(route_at "$ROUTE_CLOCK" "$(route_seconds "$a")")
                route_sleep_until "$ROUTE_CLOCK"
                ;;
            mark) "$on_mark" "$a" ;;
            santa)
                SANTA_X=$a
                SANTA_Y=$b
                ;;
        esac
    done <"$file"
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
