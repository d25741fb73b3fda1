#!/usr/bin/env bash
# The AddressSanitizer + UndefinedBehaviorSanitizer build: builds, in a tree
# of its own, what the logic and render tests and two short black-box games
# need, and runs them there. Any report ends the program with a non-zero
# status and fails its test. Leaks are looked for in polar's logic tests, with
# two library leaks suppressed by tests/sanitizers/lsan.supp (each entry says
# why); below, why not elsewhere.
#
# Usage: scripts/sanitize.sh [BUILD_DIR]   (default build-asan; needs the
# raylib that scripts/setup.sh built in build/)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${1:-$repo/build-asan}")
raylib_prefix=${RAYLIB_PREFIX:-$repo/build/raylib-prefix}

# -O1 keeps the stack traces readable and the build and runs affordable.
cmake -S "$repo" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DSANITIZE=address,undefined -DRAYLIB_PREFIX="$raylib_prefix" >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target \
    polar_logic_tests typist_logic_tests polar_render_tests typist_render_tests \
    polar typist close_window typist_score_check game_data

supp=$repo/tests/sanitizers
# Memory errors and undefined behaviour end every program at the first report.
asan_common="abort_on_error=0:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
cd "$build_dir"
status=0
# Leaks are looked for where they can be told apart:
# - polar's logic tests: every leak is ours but for the two library leaks in
#   lsan.supp.
# - typist's logic tests make the game's records (dictionary, words, rain
#   pool, menu) as the game does, allocated once and never released, and
#   drop them between tests: every one would be reported.
# - Whatever opens a window (render tests, the games): at exit the GL driver,
#   GLX, X11 and D-Bus leave memory behind, part of it allocated inside the
#   driver module that is unloaded by then, so no suppression can name it.
#   bench/soak.sh watches the games' memory over an hour instead.
ASAN_OPTIONS="$asan_common:detect_leaks=1" \
    ctest --output-on-failure --timeout 600 -R '^polar_logic$' || status=1
ASAN_OPTIONS="$asan_common:detect_leaks=0" \
    ctest --output-on-failure --timeout 600 \
    -R '^(typist_logic|polar_render\..*|typist_render\..*|blackbox_polar_play_close|blackbox_typist_play)$' ||
    status=1
exit $status
