# The Windows build (scripts/windows.sh): both games cross-built with
# mingw-w64 (cmake/mingw-w64.cmake) against the static libraries that
# scripts/windows_libraries.sh put into WIN64_PREFIX.
if(NOT EXISTS ${WIN64_PREFIX}/BUILT)
    message(FATAL_ERROR "the Windows libraries are not built in '${WIN64_PREFIX}': run scripts/windows.sh")
endif()

# mingw-w64 declares the POSIX thread-safe calls the games use (localtime_r)
# only when asked for them, and names the lock-free getc its own way.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS=200112L getc_unlocked=_getc_nolock)

# Libraries in link order, each after those that need it.
function(win64_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;SYSTEM;DEFINES" ${ARGN})
    add_library(${name} INTERFACE)
    set(paths "")
    foreach(lib ${ARG_LIBS})
        list(APPEND paths ${WIN64_PREFIX}/lib/lib${lib}.a)
    endforeach()
    target_link_libraries(${name} INTERFACE ${paths} ${ARG_SYSTEM})
    target_include_directories(${name} SYSTEM INTERFACE ${WIN64_PREFIX}/include)
    target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
endfunction()

win64_library(win64_allegro
    LIBS allegro_acodec-static allegro_audio-static allegro_ttf-static allegro_font-static
         allegro_image-static allegro_primitives-static allegro-static
         freetype png16 dumb z
    SYSTEM opengl32 gdi32 winmm dsound ole32 shlwapi psapi uuid comdlg32 user32 kernel32
    DEFINES ALLEGRO_STATICLINK)
win64_library(win64_mpg123 LIBS mpg123 SYSTEM shlwapi)
win64_library(win64_raylib LIBS raylib SDL2
    SYSTEM opengl32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32
           dinput8 user32 kernel32)

# utf8proc's one C file (it includes its table), from Debian's source.
set(UTF8PROC_SOURCE_DIR "" CACHE PATH "utf8proc's source tree (Debian's source package)")
if(NOT EXISTS ${UTF8PROC_SOURCE_DIR}/utf8proc.c)
    message(FATAL_ERROR "utf8proc's source is not in \"${UTF8PROC_SOURCE_DIR}\": build with scripts/windows.sh")
endif()
add_library(win64_utf8proc STATIC ${UTF8PROC_SOURCE_DIR}/utf8proc.c)
target_include_directories(win64_utf8proc SYSTEM PUBLIC ${UTF8PROC_SOURCE_DIR})
target_compile_definitions(win64_utf8proc PUBLIC UTF8PROC_STATIC)

# nlohmann's JSON headers (polar's level files), from Debian's source.
set(JSON_SOURCE_DIR "" CACHE PATH "nlohmann-json's source tree (Debian's source package)")
if(NOT EXISTS ${JSON_SOURCE_DIR}/single_include/nlohmann/json.hpp)
    message(FATAL_ERROR "nlohmann-json's source is not in \"${JSON_SOURCE_DIR}\": build with scripts/windows.sh")
endif()
add_library(win64_json INTERFACE)
target_include_directories(win64_json SYSTEM INTERFACE ${JSON_SOURCE_DIR}/single_include)

# A game's exe: a windowed program (no console of its own), linked
# statically so that it needs no DLL that Windows does not ship, stripped,
# with its manifest, version and icon.
function(windows_game game title)
    set_target_properties(${game} PROPERTIES WIN32_EXECUTABLE ON)
    target_link_options(${game} PRIVATE -static -static-libgcc -static-libstdc++ -s)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${game}.rc)
    set(WINDOWS_GAME ${game})
    set(WINDOWS_TITLE ${title})
    # The icon is drawn from the game's art as the Linux icons are.
    set(WINDOWS_ICON ${CMAKE_CURRENT_BINARY_DIR}/${game}.ico)
    add_custom_command(OUTPUT ${WINDOWS_ICON}
        COMMAND ${CMAKE_SOURCE_DIR}/windows/make_ico.sh ${game} ${GAME_SOURCE_DATA_DIR} ${WINDOWS_ICON}
        DEPENDS ${CMAKE_SOURCE_DIR}/windows/make_ico.sh ${CMAKE_SOURCE_DIR}/tools/icons/make_icon.sh
        VERBATIM)
    add_custom_target(${game}_icon DEPENDS ${WINDOWS_ICON})
    add_dependencies(${game} ${game}_icon)
    configure_file(${CMAKE_SOURCE_DIR}/windows/game.rc.in ${rc} @ONLY)
    target_sources(${game} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES
        OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/windows/game.manifest;${WINDOWS_ICON}")
endfunction()
