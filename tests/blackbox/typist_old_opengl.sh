#!/usr/bin/env bash
# The player's graphics driver is older than the one typist is written on.
# raylib draws through an OpenGL 3.3 core context:
#   OpenGL 4.2 without GL_ARB_copy_image: typist needs neither, so the menu
#     and the game show as on a current driver, in a window and full screen.
#   OpenGL 2.1: raylib gets no context. typist says which version it needs
#     and which the driver offers, and ends with status 3 of its own (before,
#     raylib's own fatal line ended it with status 1, which means no display).
set -euo pipefail
. "$(dirname "$0")/typist_common.inc"
typist_setup
printf 'frost\nember\n' >"$SCRATCH/words"

mean() {
    convert "$1" -crop "$2" +repage -format '%[fx:int(255*mean)]' info:
}

TYPIST_AS="env MESA_GL_VERSION_OVERRIDE=4.2 MESA_EXTENSION_OVERRIDE=-GL_ARB_copy_image" typist_start
wait_for_line 'key ' 10 || fail "the menu screen is not running without GL_ARB_copy_image"
sleep 1
import -window "$WID" "$OUT/menu_no_copy_image.png"
[ "$(mean "$OUT/menu_no_copy_image.png" 800x600+0+0)" -gt 40 ] || fail "no menu drawn"
# Full screen scales the canvas onto the window with a framebuffer blit.
player_keys key F11
for attempt in $(seq 1 10); do
    sleep 1
    import -window root "$OUT/fullscreen_no_copy_image.png"
    inside=$(mean "$OUT/fullscreen_no_copy_image.png" 1440x1080+240+0)
    [ "$inside" -gt 40 ] && break
done
echo "full-screen picture mean $inside"
[ "$inside" -gt 40 ] || fail "no picture in full screen without GL_ARB_copy_image"
press_enter_until '^2 lines loaded!$' || fail "Enter did not start the game"
typist_close
wait_exit 10 || fail "the game did not end when its window was closed"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS, expected 0"

status=0
(cd "$SCRATCH" && exec env MESA_GL_VERSION_OVERRIDE=2.1 timeout 30 "$TYPIST_BIN") \
    >"$OUT/old_stdout.txt" 2>"$OUT/old_stderr.txt" || status=$?
cat "$OUT/old_stderr.txt"
[ "$status" -eq 3 ] || fail "under OpenGL 2.1: exit status $status, expected 3"
grep -Eqx 'FATAL: typist needs OpenGL 3\.3; the graphics driver offers 2\.1 .*' "$OUT/old_stderr.txt" ||
    fail "under OpenGL 2.1: no line naming the version needed and the one offered"
echo "PASS"
