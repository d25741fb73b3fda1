# A game's page speaks the player's language too: its own words
# (<game>/web/page_words.js, read through lang/page_text.js) go beside the
# page with their translations, written from the game's catalogues
# (tools/po/page_translations.py). Sets PAGE_WORDS_FILES, the three files
# written into WEB_OUTPUT_DIR, for the caller's target to depend on.
function(web_page_words game)
    set(catalogues ${ARGN})
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(words ${REPO_DIR}/${game}/web/page_words.js)
    set(files ${WEB_OUTPUT_DIR}/page_translations.js ${WEB_OUTPUT_DIR}/page_text.js
              ${WEB_OUTPUT_DIR}/page_words.js)
    add_custom_command(
        OUTPUT ${files}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_OUTPUT_DIR}
        COMMAND ${Python3_EXECUTABLE} ${REPO_DIR}/tools/po/page_translations.py
                ${WEB_OUTPUT_DIR}/page_translations.js ${game}/web/page_words.js ${catalogues}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${REPO_DIR}/lang/page_text.js ${words}
                ${WEB_OUTPUT_DIR}/
        DEPENDS ${catalogues} ${REPO_DIR}/lang/page_text.js ${words}
                ${REPO_DIR}/tools/po/page_translations.py)
    set(PAGE_WORDS_FILES ${files} PARENT_SCOPE)
endfunction()
