# Allegro 5 and the helpers come from Debian's packages through pkg-config.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ALLEGRO REQUIRED IMPORTED_TARGET
    allegro-5 allegro_image-5 allegro_font-5 allegro_ttf-5
    allegro_primitives-5 allegro_audio-5 allegro_acodec-5)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
# typist composes its word lists (NFC) and knows which characters no key types.
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
find_package(OpenGL REQUIRED COMPONENTS OpenGL GLX)
find_package(X11 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(GTest REQUIRED)
# The level files are Tiled maps in JSON.
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

# raylib is built from Debian's source package by scripts/fetch_raylib.sh into
# a prefix inside the build tree.
set(RAYLIB_PREFIX ${CMAKE_BINARY_DIR}/raylib-prefix CACHE PATH "where raylib is installed")
if(NOT EXISTS ${RAYLIB_PREFIX}/lib/libraylib.a)
    message(FATAL_ERROR "raylib is not built in ${RAYLIB_PREFIX}: run scripts/setup.sh")
endif()
add_library(raylib_static STATIC IMPORTED GLOBAL)
set_target_properties(raylib_static PROPERTIES
    IMPORTED_LOCATION ${RAYLIB_PREFIX}/lib/libraylib.a
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${RAYLIB_PREFIX}/include
    INTERFACE_INCLUDE_DIRECTORIES ${RAYLIB_PREFIX}/include
    INTERFACE_LINK_LIBRARIES "SDL2::SDL2;OpenGL::GL;m;dl;Threads::Threads")
