#!/usr/bin/env bash
# What Wine costs: each game's Windows build (from build/windows/, run from
# its unpacked zip under Wine) against its Linux build (build/), one after the
# other in the same run, both under one private Xvfb with Mesa's llvmpipe.
#   polar   frames a second drawn in play (Space on the start screen, the
#           fade-in left to pass), as Mesa's own frame counter reports them
#           (GALLIUM_HUD's fps, dumped once a second, the HUD itself hidden);
#   typist  the CPU share of one core during a game (Enter on the menu, the
#           word sliding by), from the process's own CPU time; under Wine
#           also with the wineserver's, which a Windows program needs beside
#           it. Its frames a second come along.
# Prints one line per game, build and round, then a table with Wine's figure
# as a share of Linux's (target: Wine's frames at 90 % or more of Linux's,
# and its CPU share at most 1 / 0.9 of Linux's).
# Usage: bench/windows_frame_rate.sh [SECONDS] [ROUNDS]
#        (after scripts/setup.sh and scripts/windows.sh)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
seconds=${1:-10}
rounds=${2:-1}
# Play has faded in (200 ticks) by then; a word is on its way.
settle_seconds=5
export HARNESS_DIR=$repo/tests/harness
. "$HARNESS_DIR/xvfb.sh"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export HOME=$work/home
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for game in polar typist; do
    [ -x "$build/$game/$game" ] || fail "no Linux build of $game in $build (scripts/setup.sh)"
    [ -f "$build/windows/$game-win64.zip" ] || fail "no $game-win64.zip in $build/windows (scripts/windows.sh)"
    unzip -q "$build/windows/$game-win64.zip" -d "$work/windows"
done
# The Linux builds read the very data of the zips.
mkdir -p "$HOME" "$work/linux"
cp -r "$work/windows/polar" "$work/windows/typist" "$work/linux/"
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"

xvfb_start
echo "making a Wine prefix" >&2
wineboot -i >/dev/null 2>&1
wineserver -w

# The window of the game's title, once it is mapped.
window_of() {
    local title=$1 id="" i
    for i in $(seq 1 600); do
        id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window titled $title"
    echo "$id"
}

press() {
    local window=$1 key=$2 i
    for i in $(seq 1 30); do
        xdotool windowfocus "$window" 2>/dev/null || true
        [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$window" ] && break
        sleep 0.1
    done
    xdotool keydown "$key"
    sleep 0.1
    xdotool keyup "$key"
}

# CPU seconds (user and system) a process has used.
cpu_of() { awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# One session: prints "FRAMES_PER_S CPU_SHARE CPU_SHARE_WITH_WINESERVER".
measure() {
    local game=$1 build_kind=$2 title key dir hud pid window c0 c1 s0 s1 server
    case $game in
        polar) title=polar key=space ;;
        typist) title='Zindle!' key=Return ;;
    esac
    dir=$work/$build_kind/$game
    hud=$work/hud-$game-$build_kind
    rm -rf "$hud"
    mkdir -p "$hud"
    export GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=1 GALLIUM_HUD_DUMP_DIR=$hud
    if [ "$build_kind" = linux ]; then
        (cd "$dir" && exec "$build/$game/$game") >"$work/out.txt" 2>&1 &
    else
        (cd "$dir" && exec wine "$game.exe") >"$work/out.txt" 2>&1 &
    fi
    game_pid=$!
    unset GALLIUM_HUD GALLIUM_HUD_VISIBLE GALLIUM_HUD_PERIOD GALLIUM_HUD_DUMP_DIR
    window=$(window_of "$title")
    sleep 2
    press "$window" "$key"
    sleep "$settle_seconds"
    # Under Wine the game runs in a process of Wine's own making.
    pid=$game_pid
    if [ "$build_kind" = windows ]; then
        pid=$(pgrep -f "$game.exe" | grep -v "^$game_pid\$" | tail -n 1 || echo "$game_pid")
    fi
    server=$(pgrep -x wineserver | head -n 1 || true)
    local frames_before
    frames_before=$(wc -l <"$hud/fps" 2>/dev/null || echo 0)
    c0=$(cpu_of "$pid")
    s0=$([ -n "$server" ] && cpu_of "$server" || echo 0)
    sleep "$seconds"
    c1=$(cpu_of "$pid")
    s1=$([ -n "$server" ] && cpu_of "$server" || echo 0)
    kill "$game_pid" 2>/dev/null || true
    [ "$build_kind" = windows ] && wineserver -k 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    tail -n +"$((frames_before + 1))" "$hud/fps" | head -n "$seconds" |
        awk -v c0="$c0" -v c1="$c1" -v s0="$s0" -v s1="$s1" -v t="$seconds" \
            '{ sum += $1; n++ } END {
                 printf "%.1f %.0f %.0f\n", n ? sum / n : 0, 100 * (c1 - c0) / t, 100 * (c1 - c0 + s1 - s0) / t }'
}

echo "load before: $(uptime)" >&2
results=()
for round in $(seq 1 "$rounds"); do
    for game in polar typist; do
        for kind in linux windows; do
            figures=$(measure "$game" "$kind")
            echo "$game $kind round $round: frames/s, cpu % of a core, with wineserver: $figures" >&2
            results+=("$game $kind $round $figures")
        done
    done
done
echo "load after:  $(uptime)" >&2

printf '%-7s %5s %14s %14s %10s %12s %12s %14s\n' game round "linux frames/s" "wine frames/s" "wine/linux" \
    "linux cpu %" "wine cpu %" "+wineserver %"
for game in polar typist; do
    for round in $(seq 1 "$rounds"); do
        read -r lf lc < <(printf '%s\n' "${results[@]}" | awk -v g="$game" -v r="$round" \
            '$1 == g && $2 == "linux" && $3 == r { print $4, $5 }')
        read -r wf wc ws < <(printf '%s\n' "${results[@]}" | awk -v g="$game" -v r="$round" \
            '$1 == g && $2 == "windows" && $3 == r { print $4, $5, $6 }')
        awk -v g="$game" -v r="$round" -v lf="$lf" -v wf="$wf" -v lc="$lc" -v wc="$wc" -v ws="$ws" 'BEGIN {
            printf "%-7s %5d %14.1f %14.1f %9.0f%% %11.0f%% %11.0f%% %13.0f%%\n",
                g, r, lf, wf, (lf > 0 ? 100 * wf / lf : 0), lc, wc, ws }'
    done
done
