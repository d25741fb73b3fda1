# One place for the compiler's warnings. Every target of ours calls
# project_warnings(target); third-party headers come in as system headers so
# their warnings do not drown ours.
function(project_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor -Wcast-align
                                             -Wformat=2)
endfunction()
