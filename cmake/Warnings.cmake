# Project code builds warning-free in every configuration; third-party headers are included as
# system headers. Warnings stop the build only where TOFFIL_WERROR is on: scripts/test's builds
# and the debug, asan and fuzz presets. The release a player builds with scripts/run leaves it
# off, so a warning that a newer compiler adds does not stop the game from building.
# GCC 12 at -O3 reports false overlaps (-Wrestrict, GCC bug 105329) inside std::string when a
# string literal is joined to a temporary string: a one-character literal is written as a char
# there, which takes another path in the library.
function(toffil_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${TOFFIL_WERROR}>:-Werror>)
endfunction()

# Collects the .cpp files below the given folders (relative to the source root).
function(toffil_glob_sources out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
