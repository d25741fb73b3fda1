# A unit NAME.cpp that speaks to Linux's window system (X11, GLX, SDL) may
# have its Windows stand-in beside it, NAME_windows.cpp. A Windows build takes
# the stand-ins in place of those units; any other build leaves them out.
function(platform_sources list_var)
    set(sources ${${list_var}})
    set(stand_ins ${sources})
    list(FILTER stand_ins INCLUDE REGEX "_windows\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
    if(WIN32)
        foreach(stand_in ${stand_ins})
            string(REGEX REPLACE "_windows\\.cpp$" ".cpp" unit ${stand_in})
            list(REMOVE_ITEM sources ${unit})
        endforeach()
        list(APPEND sources ${stand_ins})
    endif()
    set(${list_var} ${sources} PARENT_SCOPE)
endfunction()
