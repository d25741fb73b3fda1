# Installing the games the Debian way, and one .deb per game.
#
#   <prefix>/games/<game>                 the command: a launcher that prepares
#                                         the player's working directory
#   <prefix>/lib/games/<game>/<game>      the program itself
#   <prefix>/share/games/<game>/          the read-only data
#   <prefix>/share/applications/<id>.desktop, the 64 and 256 px icons,
#   <prefix>/share/metainfo/<id>.metainfo.xml (AppStream, for software
#   centres), <prefix>/share/man/man6/<game>.6.gz, <prefix>/share/doc/<game>/
# where <id> is the game's reverse-DNS AppStream id, example.winter_games.<game>.
#
# `cmake --build build --target packages` builds build/packages/<game>_*.deb,
# and the screenshots the metainfo names into build/packaging/screenshots/.

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_BUILD_DIR ${CMAKE_BINARY_DIR}/packaging)
set(ICON_SIZES 64 256)

# The fonts come from Debian's font packages (tools/fonts/fonts.list): the
# installed game links to them and depends on their packages.
# Columns of a line: the file in the data, the package, the package's file.
file(STRINGS ${CMAKE_SOURCE_DIR}/tools/fonts/fonts.list font_lines REGEX "^[^#]")

set(APP_ID_PREFIX example.winter_games)

# The software centres' screenshots, made from the built games; laid out as
# the metainfo's <image> addresses name them (<game>/<version>/<shot>.png
# under https://winter-games.example/screenshots/), for the studio to publish.
set(SCREENSHOT_DIR ${PACKAGING_BUILD_DIR}/screenshots)
add_custom_target(screenshots)

# One game. DATA_ENTRIES: what of data/ the game reads; FILE_OPTIONS: its
# options whose value is a file; WRITES: what it writes in its directory.
function(install_game game)
    cmake_parse_arguments(ARG "" "WRITES" "DATA_ENTRIES;FILE_OPTIONS" ${ARGN})
    set(app_id ${APP_ID_PREFIX}.${game})
    set(out ${PACKAGING_BUILD_DIR}/${game})
    file(MAKE_DIRECTORY ${out})

    install(TARGETS ${game} RUNTIME DESTINATION lib/games/${game} COMPONENT ${game})

    set(GAME ${game})
    set(GAME_WRITES "${ARG_WRITES}")
    set(LAUNCHER_TO_PROGRAM "../lib/games/${game}/${game}")
    set(LAUNCHER_TO_DATA "../share/games/${game}")
    string(REPLACE ";" " " FILE_OPTIONS "${ARG_FILE_OPTIONS}")
    configure_file(${PACKAGING_DIR}/launcher.sh.in ${out}/launcher @ONLY)
    install(PROGRAMS ${out}/launcher DESTINATION games RENAME ${game} COMPONENT ${game})

    # The data, except the fonts, which become links to Debian's.
    set(fonts "")
    set(font_packages "")
    foreach(line ${font_lines})
        string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
        list(GET fields 0 target)
        list(GET fields 1 package)
        list(GET fields 2 system_file)
        foreach(entry ${ARG_DATA_ENTRIES})
            if(target MATCHES "^${entry}/")
                list(APPEND fonts ${target})
                list(APPEND font_packages ${package})
                get_filename_component(subdir ${target} DIRECTORY)
                get_filename_component(name ${target} NAME)
                install(CODE "set(FONT_FOLDER share/games/${game}/${subdir})
                              set(FONT_NAME ${name})
                              set(FONT_FILE ${system_file})
                              include(${CMAKE_SOURCE_DIR}/cmake/InstallFontLink.cmake)"
                        COMPONENT ${game})
            endif()
        endforeach()
    endforeach()
    foreach(entry ${ARG_DATA_ENTRIES})
        set(path ${GAME_SOURCE_DATA_DIR}/${entry})
        if(IS_DIRECTORY ${path})
            set(excludes "")
            foreach(font ${fonts})
                get_filename_component(name ${font} NAME)
                list(APPEND excludes PATTERN ${name} EXCLUDE PATTERN ${name}.LICENSE.txt EXCLUDE)
            endforeach()
            install(DIRECTORY ${path} DESTINATION share/games/${game} COMPONENT ${game}
                    ${excludes})
        else()
            install(FILES ${path} DESTINATION share/games/${game} COMPONENT ${game})
        endif()
    endforeach()
    string(REPLACE ";" ", " font_depends "${font_packages}")
    set(FONT_DEPENDS_${game} "${font_depends}" PARENT_SCOPE)

    # The desktop entry and metainfo with their translations merged in from
    # po/packaging/ (Name[de]=..., <summary xml:lang="de">).
    set(translations ${CMAKE_SOURCE_DIR}/po/packaging)
    file(GLOB packaging_catalogues CONFIGURE_DEPENDS ${translations}/*.po)
    add_custom_command(OUTPUT ${out}/${app_id}.desktop ${out}/${app_id}.metainfo.xml
        COMMAND ${MSGFMT} --desktop --template=${PACKAGING_DIR}/${app_id}.desktop
                -d ${translations} -o ${out}/${app_id}.desktop
        COMMAND ${MSGFMT} --xml --template=${PACKAGING_DIR}/${app_id}.metainfo.xml
                -d ${translations} -o ${out}/${app_id}.metainfo.xml
        DEPENDS ${PACKAGING_DIR}/${app_id}.desktop ${PACKAGING_DIR}/${app_id}.metainfo.xml
                ${packaging_catalogues} ${translations}/LINGUAS
        COMMENT "Translating ${game}'s desktop entry and metainfo")
    add_custom_target(${game}_packaging_translations ALL
        DEPENDS ${out}/${app_id}.desktop ${out}/${app_id}.metainfo.xml)
    install(FILES ${out}/${app_id}.desktop DESTINATION share/applications COMPONENT ${game})
    install(FILES ${out}/${app_id}.metainfo.xml DESTINATION share/metainfo COMPONENT ${game})

    set(shots ${SCREENSHOT_DIR}/${game}/${PROJECT_VERSION})
    add_custom_command(OUTPUT ${shots}/start.png ${shots}/play.png
        COMMAND ${CMAKE_SOURCE_DIR}/tools/screenshots/make_screenshots.sh ${game}
                $<TARGET_FILE:${game}> ${GAME_DATA_DIR} ${shots}
        DEPENDS ${game} game_data ${CMAKE_SOURCE_DIR}/tools/screenshots/make_screenshots.sh
        COMMENT "Taking the screenshots of ${game} for its metainfo")
    add_custom_target(${game}_screenshots DEPENDS ${shots}/start.png ${shots}/play.png)
    add_dependencies(screenshots ${game}_screenshots)

    # Icons from the game's own art, manual page and changelog compressed as
    # Debian wants them (no time stamp, so the build is reproducible).
    set(outputs "")
    foreach(size ${ICON_SIZES})
        set(icon ${out}/icons/${size}/${game}.png)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/icons/${size}
            COMMAND ${CMAKE_SOURCE_DIR}/tools/icons/make_icon.sh ${game} ${GAME_SOURCE_DATA_DIR}
                    ${size} ${icon}
            DEPENDS ${CMAKE_SOURCE_DIR}/tools/icons/make_icon.sh
            COMMENT "Drawing the ${size} px icon of ${game}")
        list(APPEND outputs ${icon})
        install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps
                COMPONENT ${game})
    endforeach()
    add_custom_command(OUTPUT ${out}/${game}.6.gz
        COMMAND gzip -9n -c ${PACKAGING_DIR}/${game}.6 > ${out}/${game}.6.gz
        DEPENDS ${PACKAGING_DIR}/${game}.6)
    add_custom_command(OUTPUT ${out}/changelog.gz
        COMMAND gzip -9n -c ${PACKAGING_DIR}/changelog > ${out}/changelog.gz
        DEPENDS ${PACKAGING_DIR}/changelog)
    list(APPEND outputs ${out}/${game}.6.gz ${out}/changelog.gz)
    add_custom_target(${game}_install_files ALL DEPENDS ${outputs})
    install(FILES ${out}/${game}.6.gz DESTINATION share/man/man6 COMPONENT ${game})
    install(FILES ${out}/changelog.gz ${PACKAGING_DIR}/copyright
            DESTINATION share/doc/${game} COMPONENT ${game})
endfunction()

install_game(polar WRITES "GameLog.txt" DATA_ENTRIES gfx audio levels shader_vertex.glsl
             shader_lights.glsl shader_clear.glsl)
install_game(typist WRITES "nothing but what the player asks" DATA_ENTRIES res words texts
             FILE_OPTIONS --words --text)

# One .deb per game. Runtime dependencies come from dpkg-shlibdeps (the
# shared libraries the programs link: Allegro's for polar, SDL's and GL's
# for typist, whose raylib is linked in statically), plus the font packages.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL polar typist)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's files are staged with DESTDIR under the prefix /usr, so the
# install sees /usr as its prefix and makes the font links relative to it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_CONTACT "Winter games studio <studio@winter-games.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_POLAR_PACKAGE_NAME polar)
set(CPACK_DEBIAN_POLAR_PACKAGE_DEPENDS "${FONT_DEPENDS_polar}")
set(CPACK_DEBIAN_POLAR_DESCRIPTION "Christmas stealth game on the ice
Santa crosses a night-time level of ice floes, snow and open sea to feed
two stranded dolphins, found by radar. Six penguins with lights patrol the
ice: one that sees Santa or his footprints in the snow raises the alarm.")
set(CPACK_DEBIAN_TYPIST_PACKAGE_NAME typist)
# SDL opens the GL library only at run time, where dpkg-shlibdeps cannot see
# it. utf8proc (libutf8proc2), which composes the word lists, is linked, so
# dpkg-shlibdeps names it with its version; naming it here too would list it
# twice.
set(CPACK_DEBIAN_TYPIST_PACKAGE_DEPENDS "${FONT_DEPENDS_typist}, libgl1")
set(CPACK_DEBIAN_TYPIST_DESCRIPTION "typing game with sliding words
Zindle!: words slide across the window over a lava-lamp background; type
each one before it leaves. Every accepted key throws a shower of particles.
The speed of the words and the word list can be chosen.")
include(CPack)

add_custom_target(packages
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS polar typist polar_install_files typist_install_files game_data screenshots
            polar_packaging_translations typist_packaging_translations
    COMMENT "Building one .deb per game into ${CMAKE_BINARY_DIR}/packages")
