# Optional instrumented builds, each in a build tree of its own:
#   SANITIZE=address,undefined  every target built with AddressSanitizer and
#                               UndefinedBehaviorSanitizer (scripts/sanitize.sh)
#   FUZZ=ON                     clang only: the libFuzzer targets of tests/fuzz
#                               and the code they reach (scripts/fuzz.sh)
# Any report stops the program with a non-zero status, so a test that checks
# the status fails on it.
set(SANITIZE "" CACHE STRING "sanitizers every target is built with, e.g. address,undefined")
option(FUZZ "build the libFuzzer targets (clang)" OFF)

if(FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    # Our code is instrumented for coverage; the targets add libFuzzer's main.
    set(SANITIZE "address,undefined,fuzzer-no-link")
endif()

if(SANITIZE)
    add_compile_options(-fsanitize=${SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${SANITIZE})
endif()
