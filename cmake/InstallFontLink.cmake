# Run at install time, for one font of one game: links FONT_NAME in the
# installed data folder FONT_FOLDER (relative to the prefix) to the font
# package's file FONT_FILE. The prefix is known only now: `cmake --install
# --prefix` may name another than the one the build was configured with.
# The link is relative when the prefix and the font share their top-level
# directory (/usr, /usr/local), as Debian wants links within one, so it also
# holds in a DESTDIR stage; absolute otherwise (/opt, a home directory).
set(folder "${CMAKE_INSTALL_PREFIX}/${FONT_FOLDER}")
string(REGEX MATCH "^/[^/]*" folder_top "${folder}")
string(REGEX MATCH "^/[^/]*" font_top "${FONT_FILE}")
if(folder_top STREQUAL font_top)
    file(RELATIVE_PATH link_text "${folder}" "${FONT_FILE}")
else()
    set(link_text "${FONT_FILE}")
endif()
set(link "$ENV{DESTDIR}${folder}/${FONT_NAME}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${folder}")
file(REMOVE "${link}")
message(STATUS "Installing: ${link} -> ${link_text}")
file(CREATE_LINK "${link_text}" "${link}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
