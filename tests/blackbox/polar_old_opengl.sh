#!/usr/bin/env bash
# The player's graphics driver is older than the one polar is written on.
# GLX hands out an address for every function name, so only the driver's
# version and extension string tell what it has:
#   OpenGL 4.2 without GL_ARB_copy_image: the level's tiles cannot be copied
#     and are drawn instead; the play screen looks as it does on a current
#     driver (before, it showed no level, only Santa, a house and snow).
#   OpenGL 2.1 without framebuffer objects: the scene cannot be drawn into an
#     image, so polar says so in its log and ends with status 95 (before, it
#     crashed on loading its first image).
set -euo pipefail
. "$HARNESS_DIR/polar.sh"
trap polar_session_stop EXIT
polar_session_start
OUT=$TEST_OUTPUT_DIR
mkdir -p "$OUT"

# Plays from the start screen until the picture has faded in, and prints the
# mean brightness of the window (0 to 1000).
play_screen_brightness() {
    local name=$1 shot mean
    shift
    polar_workdir "$OUT/$name"
    polar_start "$@"
    polar_await_window
    polar_play
    sleep 5
    shot=$OUT/$name.png
    import -window root -crop 1280x720+0+0 +repage "$shot"
    mean=$(convert "$shot" -format '%[fx:int(1000*mean)]' info:)
    polar_close "$WINDOW"
    polar_wait
    polar_expect_status 0
    echo "$mean"
}

current=$(play_screen_brightness current)
older=$(play_screen_brightness no_copy_image MESA_GL_VERSION_OVERRIDE=4.2 \
    MESA_EXTENSION_OVERRIDE=-GL_ARB_copy_image)
echo "play screen brightness: $current on a current driver, $older without GL_ARB_copy_image"
# Snow and penguins move between the two shots; the level is most of the
# picture, and without it the brightness falls to less than half.
[ "$older" -ge $((current * 9 / 10)) ] && [ "$older" -le $((current * 11 / 10)) ] ||
    fail "the play screen without GL_ARB_copy_image differs from a current driver's"

polar_workdir "$OUT/no_framebuffer_objects"
# Mesa warns that it keeps GL_EXT_framebuffer_object, yet leaves it out of
# the extension string, which is what the game reads.
polar_start MESA_GL_VERSION_OVERRIDE=2.1 \
    "MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object -GL_EXT_framebuffer_object"
polar_wait
tail -n 1 "$POLAR_DIR/GameLog.txt"
polar_expect_status 95
[ "$(tail -n 1 "$POLAR_DIR/GameLog.txt")" = "FATAL:  The graphics driver cannot draw into images: polar needs OpenGL 3.0 or GL_EXT_framebuffer_object" ] ||
    fail "the log does not end with the driver's fatal line"
echo "PASS"
