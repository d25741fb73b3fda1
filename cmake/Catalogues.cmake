# A game's translations: po/<game>/<game>.pot, the template of every marked
# text, and po/<game>/<language>.po, one catalogue per language.
#   <game>_catalogues  (built by default) compiles each catalogue with
#                      msgfmt --check into the build's data folder, as
#                      locale/<language>/LC_MESSAGES/<game>.mo, where the game
#                      finds it when run from the build; installed under
#                      <prefix>/share/locale/<language>/LC_MESSAGES/.
#   <game>_update_po   brings the template in step with the code and merges it
#                      into the catalogues (tools/po/update.sh).
# SOURCE_FOLDERS: the game's code, and any table of its data whose names a
# player reads (tools/po/extract.sh), relative to the checkout.
# The catalogue tests (tests/CMakeLists.txt) check the template against the
# code and every catalogue for untranslated and fuzzy texts.
find_program(MSGFMT msgfmt REQUIRED)
include(GNUInstallDirs)

# The texts of files outside the games (the desktop entries, the metainfo):
# only the template and update target; cmake/Install.cmake merges the
# catalogues into the files with msgfmt --desktop and --xml.
function(file_catalogues name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    add_custom_target(${name}_update_po
        COMMAND ${CMAKE_SOURCE_DIR}/tools/po/update.sh ${name} ${PROJECT_VERSION} ${ARG_SOURCES}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Updating po/${name}/ from ${ARG_SOURCES}")
    set(${name}_CATALOGUE_SOURCES ${ARG_SOURCES} PARENT_SCOPE)
endfunction()

function(game_catalogues game)
    cmake_parse_arguments(ARG "" "" "SOURCE_FOLDERS" ${ARGN})
    set(po_dir ${CMAKE_SOURCE_DIR}/po/${game})
    file(GLOB catalogues CONFIGURE_DEPENDS ${po_dir}/*.po)
    set(outputs "")
    foreach(catalogue ${catalogues})
        get_filename_component(language ${catalogue} NAME_WE)
        set(folder ${GAME_DATA_DIR}/locale/${language}/LC_MESSAGES)
        add_custom_command(OUTPUT ${folder}/${game}.mo
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${MSGFMT} --check -o ${folder}/${game}.mo ${catalogue}
            DEPENDS ${catalogue}
            COMMENT "Compiling ${game}'s ${language} catalogue")
        list(APPEND outputs ${folder}/${game}.mo)
        if(NOT WIN32)
            install(FILES ${folder}/${game}.mo
                    DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES
                    COMPONENT ${game})
        endif()
    endforeach()
    if(NOT WIN32)
        # The installed data's locale/ leads to the system's catalogues, so
        # the game finds them from its working directory as it finds its
        # art (the launcher links every entry of the data there).
        install(CODE "set(data \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/games/${game}\")
                      file(MAKE_DIRECTORY \"\${data}\")
                      file(REMOVE \"\${data}/locale\")
                      file(CREATE_LINK ../../locale \"\${data}/locale\" SYMBOLIC)
                      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${data}/locale\")"
                COMPONENT ${game})
    endif()
    add_custom_target(${game}_catalogues ALL DEPENDS ${outputs})
    add_dependencies(${game} ${game}_catalogues)

    add_custom_target(${game}_update_po
        COMMAND ${CMAKE_SOURCE_DIR}/tools/po/update.sh ${game} ${PROJECT_VERSION}
                ${ARG_SOURCE_FOLDERS}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Updating po/${game}/ from the texts marked in the code")
    # For the catalogue tests (tests/CMakeLists.txt).
    set(${game}_CATALOGUE_SOURCES ${ARG_SOURCE_FOLDERS} PARENT_SCOPE)
endfunction()
